#include "ui/challenge_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>

#include "challenge/challenge_problems.h"
#include "display/drawing_surface.h"
#include "model/number_text.h"
#include "ui/japanese_font.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"
#include "ui/window_placement.h"

namespace tekora {

namespace {

// Design colours (toQColor).
constexpr ColorCode kWindowBack = 0xFFC0C0;  // pale blue
constexpr ColorCode kValueBack = 0xFFFFC0;   // pale cyan
constexpr ColorCode kGradeFore = 0x0000C0;   // dark red

// The window's default font; "small" labels keep it, the others are larger.
constexpr double kSmallPoints = 9;
constexpr double kLargePoints = 11.25;

}  // namespace

ChallengeWindow::ChallengeWindow(challenge::Session& session, Settings& settings,
                                 MessageService& messages, QWidget* parent)
    : QMainWindow(parent, Qt::Window), session_(session), settings_(settings), messages_(messages) {
    setObjectName(QStringLiteral("ChallengeWindow"));
    setWindowTitle(tr("チャレンジモード"));
    setFont(japaneseFont(kSmallPoints));

    clearLevelAction_ = menuBar()->addAction(tr("レベルのクリア"));
    clearLevelAction_->setObjectName(QStringLiteral("clearLevelAction"));
    connect(clearLevelAction_, &QAction::triggered, this, &ChallengeWindow::resetLevel);

    buildControls();

    // Opening, in order: the place, the chooser's fifteen items, the grade
    // label for the level, the diagnostic label, the master item, the selection.
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kChallengeLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kChallengeTop)));
    adjustSize();
    move(placeOnScreen(QRect(saved, frameGeometry().size())));

    {
        const QSignalBlocker quiet(problemChooser_);
        for (int index = 0; index < challenge::kProblemCount; ++index) {
            problemChooser_->addItem(challengeText(challenge::chooserItemText(index)));
        }
    }
    const int level = session_.level;
    // The grade of the problem the level poses.
    const std::array<QString, challenge::kGradeCount> grades{tr("初級"), tr("中級"), tr("上級")};
    setCaption(gradeLabel_, grades[static_cast<std::size_t>(challenge::gradeOf(level))]);
    setCaption(diagnosticLabel_, challengeText(challenge::levelDiagnostic(level)));
    offerMaster(level == challenge::kMasterLevel);
    // Every pick of the player runs the handler, also of the item already
    // shown: a refused level is refused again, and the problem on screen is
    // posed afresh. (A change of the index alone would miss both.)
    connect(problemChooser_, &QComboBox::activated, this, &ChallengeWindow::chooserSelected);
    // The system's selection runs it too: the problem becomes the level
    // and the signal is raised, which the run clears before it waits.
    choose(std::clamp(level, 0, challenge::kMasterLevel));
}

ChallengeWindow::~ChallengeWindow() {
    // Nothing the owner holds may be touched while the controls go.
    problemChooser_->blockSignals(true);
}

void ChallengeWindow::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    client_->setAutoFillBackground(true);
    {
        QPalette palette = client_->palette();
        palette.setColor(QPalette::Window, toQColor(kWindowBack));
        client_->setPalette(palette);
    }
    setCentralWidget(client_);

    // A label at its place: caption, font, and for values the pale back colour.
    const auto label = [this](const char* name, const QString& caption, int left, int top,
                              double points, bool value) {
        auto* l = new QLabel(client_);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(japaneseFont(points));
        l->move(twipsToPixels(left), twipsToPixels(top));
        if (value) {
            l->setAutoFillBackground(true);
            QPalette palette = l->palette();
            palette.setColor(QPalette::Window, toQColor(kValueBack));
            palette.setColor(QPalette::WindowText, Qt::black);
            l->setPalette(palette);
        }
        setCaption(l, caption);
        return l;
    };

    gradeLabel_ = label("gradeLabel", tr("初級"), 720, 600, kLargePoints, true);
    {
        QPalette palette = gradeLabel_->palette();
        palette.setColor(QPalette::WindowText, toQColor(kGradeFore));
        gradeLabel_->setPalette(palette);
    }
    problemNumberLabel_ =
        label("problemNumberLabel", QStringLiteral("No."), 1320, 600, kLargePoints, false);
    problemCaption_ = label("problemCaption", tr("問題"), 600, 1200, kLargePoints, false);
    // "monndai" (problem) and "L5" hold the problem's text and allowance until
    // one is posed. The run poses one before the window is first painted, so
    // a player never sees them, but a window made without a run shows them;
    // they are no words of the window, so they are not translated.
    problemLabel_ =
        label("problemLabel", QStringLiteral("monndai"), 1440, 1200, kLargePoints, true);
    moveLimitCaption_ = label("moveLimitCaption", tr("手数"), 600, 2040, kLargePoints, false);
    moveLimitLabel_ = label("moveLimitLabel", QStringLiteral("L5"), 1440, 2040, kLargePoints, true);
    moveLimitSuffix_ = label("moveLimitSuffix", tr("手以下で"), 1800, 2040, kLargePoints, false);
    enteredCaption_ = label("enteredCaption", tr("入力した式"), 600, 2760, kSmallPoints, false);
    enteredLabel_ = label("enteredLabel", tr("式"), 1680, 2760, kSmallPoints, false);
    levelCaption_ = label("levelCaption", tr("現在のレベル"), 5280, 360, kLargePoints, false);
    levelLabel_ = label("levelLabel", QStringLiteral("No."), 6720, 360, kLargePoints, true);
    chooserCaption_ = label("chooserCaption", tr("No. 選択"), 5760, 2160, kSmallPoints, false);
    // Its caption, the level, is set as soon as the controls stand.
    diagnosticLabel_ = label("diagnosticLabel", QString(), 720, 4920, kSmallPoints, false);

    problemChooser_ = new QComboBox(client_);
    problemChooser_->setObjectName(QStringLiteral("problemChooser"));
    problemChooser_->setGeometry(twipsRect(6480, 2100, 1215, 300));
    problemChooser_->setFont(japaneseFont(kLargePoints));

    const auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, client_);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(japaneseFont(kLargePoints));
        b->setGeometry(twipsRect(left, 3360, 1095, 495));
        return b;
    };
    judgeButton_ = button("judgeButton", tr("判定する"), 2400);
    retryButton_ = button("retryButton", tr("やり直す"), 4080);
    quitButton_ = button("quitButton", tr("やめる"), 5880);
    connect(judgeButton_, &QPushButton::clicked, this,
            [this] { session_.signal = ChallengeSignal::Judge; });
    connect(retryButton_, &QPushButton::clicked, this,
            [this] { session_.signal = ChallengeSignal::Retry; });
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
}

void ChallengeWindow::setCaption(QLabel* label, const QString& caption) {
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    label->setText(shown);
    label->adjustSize();
}

void ChallengeWindow::offerMaster(bool offered) {
    const QSignalBlocker quiet(problemChooser_);
    const bool present = problemChooser_->count() > challenge::kProblemCount;
    if (offered && !present) problemChooser_->addItem(challengeText(challenge::kMasterItem));
    if (!offered && present) {
        while (problemChooser_->count() > challenge::kProblemCount) {
            problemChooser_->removeItem(challenge::kProblemCount);
        }
    }
}

void ChallengeWindow::choose(int index) {
    selectQuietly(index);
    chooserSelected(index);
}

void ChallengeWindow::selectQuietly(int index) {
    const QSignalBlocker quiet(problemChooser_);
    problemChooser_->setCurrentIndex(index);
}

void ChallengeWindow::chooserSelected(int index) {
    if (index < 0) return;
    if (index > session_.level) {
        messages_.tell(challengeText(challenge::kNotYetChoosable),
                       challengeText(challenge::kCaption));
        return;
    }
    session_.problem = index;
    session_.signal = ChallengeSignal::Retry;
}

// After the reset the next attempt poses problem 1: the player starts over
// rather than being refused the problem that was on screen.
void ChallengeWindow::resetLevel() {
    if (messages_.ask(challengeText(challenge::kResetQuestion), challengeText(challenge::kCaption),
                      MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    session_.level = 0;
    session_.problem = 0;
    offerMaster(false);
    session_.signal = ChallengeSignal::Retry;
}

void ChallengeWindow::storePosition() {
    settings_.setNumber(settings_line::kChallengeLeft, pixelsToTwips(pos().x()));
    settings_.setNumber(settings_line::kChallengeTop, pixelsToTwips(pos().y()));
}

void ChallengeWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (closedOnce_) return;
    closedOnce_ = true;
    storePosition();
    if (closed_) closed_();
}

}  // namespace tekora
