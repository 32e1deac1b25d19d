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

Puzzlefm::Puzzlefm(AppFlags& flags, Settings& settings, MessageService& messages, QWidget* parent)
    : QMainWindow(parent, Qt::Window), flags_(flags), settings_(settings), messages_(messages) {
    setObjectName(QStringLiteral("Puzzlefm"));
    setWindowTitle(tr("チャレンジモード"));
    setFont(japaneseFont(kSmallPoints));

    mnuCLR_ = menuBar()->addAction(tr("レベルのクリア"));
    mnuCLR_->setObjectName(QStringLiteral("mnuCLR"));
    connect(mnuCLR_, &QAction::triggered, this, &Puzzlefm::resetLevel);

    buildControls();

    // Opening, in order: the place, the chooser's fifteen items, the grade
    // label for the level, the diagnostic label, the master item, the selection.
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kChallengeLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kChallengeTop)));
    adjustSize();
    move(placeOnScreen(QRect(saved, frameGeometry().size())));

    {
        const QSignalBlocker quiet(Combo1_);
        for (int index = 0; index < challenge::kProblemCount; ++index) {
            Combo1_->addItem(challengeText(challenge::chooserItemText(index)));
        }
    }
    const int level = flags_.challengeLevel;
    if (level > 9) {
        setCaption(Label4_, tr("上級"));
    } else if (level > 4) {
        setCaption(Label4_, tr("中級"));
    }
    setCaption(Label7_, challengeText(challenge::levelDiagnostic(level)));
    offerMaster(level == challenge::kMasterLevel);
    // Every pick of the player runs the handler, also of the item already
    // shown: a refused level is refused again, and the problem on screen is
    // posed afresh. (A change of the index alone would miss both.)
    connect(Combo1_, &QComboBox::activated, this, &Puzzlefm::chooserSelected);
    // The system's selection runs it too: challengeProblem becomes the level
    // and the signal is raised, which the run clears before it waits.
    choose(std::clamp(level, 0, static_cast<int>(challenge::kMasterLevel)));
}

Puzzlefm::~Puzzlefm() {
    // Nothing the owner holds may be touched while the controls go.
    Combo1_->blockSignals(true);
}

void Puzzlefm::buildControls() {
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

    Label4_ = label("Label4", tr("初級"), 720, 600, kLargePoints, true);
    {
        QPalette palette = Label4_->palette();
        palette.setColor(QPalette::WindowText, toQColor(kGradeFore));
        Label4_->setPalette(palette);
    }
    lblNo_ = label("lblNo", QStringLiteral("No."), 1320, 600, kLargePoints, false);
    Label2_ = label("Label2", tr("問題"), 600, 1200, kLargePoints, false);
    lblTOI_ = label("lblTOI", QStringLiteral("monndai"), 1440, 1200, kLargePoints, true);
    Label1_ = label("Label1", tr("手数"), 600, 2040, kLargePoints, false);
    Label5_ = label("Label5", QStringLiteral("L5"), 1440, 2040, kLargePoints, true);
    Label6_ = label("Label6", tr("手以下で"), 1800, 2040, kLargePoints, false);
    Label3_ = label("Label3", tr("入力した式"), 600, 2760, kSmallPoints, false);
    lblNyuryok_ = label("lblNyuryok", tr("式"), 1680, 2760, kSmallPoints, false);
    Label10_ = label("Label10", tr("現在のレベル"), 5280, 360, kLargePoints, false);
    lblLV_ = label("lblLV", QStringLiteral("No."), 6720, 360, kLargePoints, true);
    Label9_ = label("Label9", tr("No. 選択"), 5760, 2160, kSmallPoints, false);
    Label7_ = label("Label7", QStringLiteral("Label7"), 720, 4920, kSmallPoints, false);

    Combo1_ = new QComboBox(client_);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setGeometry(twipsRect(6480, 2100, 1215, 300));
    Combo1_->setFont(japaneseFont(kLargePoints));

    const auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, client_);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(japaneseFont(kLargePoints));
        b->setGeometry(twipsRect(left, 3360, 1095, 495));
        return b;
    };
    Command1_ = button("Command1", tr("判定する"), 2400);
    Command2_ = button("Command2", tr("やり直す"), 4080);
    Command3_ = button("Command3", tr("やめる"), 5880);
    connect(Command1_, &QPushButton::clicked, this, [this] { flags_.challengeSignal = -1; });
    connect(Command2_, &QPushButton::clicked, this, [this] { flags_.challengeSignal = 1; });
    connect(Command3_, &QPushButton::clicked, this, &QWidget::close);
}

void Puzzlefm::setCaption(QLabel* label, const QString& caption) {
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    label->setText(shown);
    label->adjustSize();
}

void Puzzlefm::offerMaster(bool offered) {
    const QSignalBlocker quiet(Combo1_);
    const bool present = Combo1_->count() > challenge::kProblemCount;
    if (offered && !present) Combo1_->addItem(challengeText(challenge::kMasterItem));
    if (!offered && present) {
        while (Combo1_->count() > challenge::kProblemCount) {
            Combo1_->removeItem(challenge::kProblemCount);
        }
    }
}

void Puzzlefm::choose(int index) {
    selectQuietly(index);
    chooserSelected(index);
}

void Puzzlefm::selectQuietly(int index) {
    const QSignalBlocker quiet(Combo1_);
    Combo1_->setCurrentIndex(index);
}

void Puzzlefm::chooserSelected(int index) {
    if (index < 0) return;
    if (index > flags_.challengeLevel) {
        if (flags_.msgResult == 2) flags_.msgResult = 0;  // a notice: OK only
        messages_.ShowMessg(challengeText(challenge::kNotYetChoosable),
                            challengeText(challenge::kCaption));
        return;
    }
    flags_.challengeProblem = static_cast<std::int16_t>(index);
    flags_.challengeSignal = 1;
}

// After the reset the next attempt poses problem 1: the player starts over
// rather than being refused the problem that was on screen.
void Puzzlefm::resetLevel() {
    flags_.msgResult = 2;
    messages_.ShowMessg(challengeText(challenge::kResetQuestion),
                        challengeText(challenge::kCaption));
    if (flags_.msgResult != -1) return;
    flags_.challengeLevel = 0;
    flags_.challengeProblem = 0;
    offerMaster(false);
    flags_.challengeSignal = 1;
}

void Puzzlefm::storePosition() {
    settings_.setNumber(settings_line::kChallengeLeft, pixelsToTwips(pos().x()));
    settings_.setNumber(settings_line::kChallengeTop, pixelsToTwips(pos().y()));
}

void Puzzlefm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (closedOnce_) return;
    closedOnce_ = true;
    storePosition();
    if (closed_) closed_();
}

}  // namespace tekora
