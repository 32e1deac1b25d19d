#include "ui/support_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "model/formula_interpreter.h"
#include "model/number_text.h"
#include "platform/wait.h"
#include "solver/solvability.h"
#include "ui/history_window.h"
#include "ui/japanese_font.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"
#include "ui/window_placement.h"

namespace tekora {

namespace {

// Colours of the design (0x00BBGGRR there).
const QColor kWindowBack(0xFF, 0xE0, 0xC0);   // &HC0E0FF
const QColor kExplainBack(0xC0, 0xFF, 0xFF);  // &HFFFFC0
const QColor kExplainText(0x00, 0x00, 0x80);  // &H800000
const QColor kFrameBack(0xC0, 0xFF, 0xC0);    // &HC0FFC0

constexpr int kPictureWidth = 645;  // twips
constexpr int kPictureHeight = 840;

const char* const kWrongEntry =
    QT_TRANSLATE_NOOP("tekora::SupportMode", "入力が違います｡もう一度回してください｡ ");

QSize pictureSize() {
    return {twipsToPixels(kPictureWidth), twipsToPixels(kPictureHeight)};
}

// Texts of the guide are its Japanese source texts, translated in the solver's
// context; line breaks CR LF.
QString guideText(const UserText& text) {
    QString shown = shownText(text, kSolverContext);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, double points,
              const char* name) {
    auto* created = new QLabel(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setTextFormat(Qt::PlainText);
    created->setFont(japaneseFont(points));
    created->move(twipsToPixels(left), twipsToPixels(top));
    created->adjustSize();
    return created;
}

void setGrowingText(QLabel* target, const QString& text) {
    if (target == nullptr) return;
    target->setText(text);
    target->adjustSize();
}

// The moves of a formula, two characters each, outer blanks removed.
std::vector<std::string> movesOf(const std::string& formula) {
    std::vector<std::string> moves;
    const std::string_view text = trimBlanks(formula);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t letter = characterLength(text, i);
        const std::size_t length = letter + characterLength(text, i + letter);
        moves.emplace_back(text.substr(i, length));
        i += length;
    }
    return moves;
}

}  // namespace

// --- Pictures ------------------------------------------------------------------

const QPixmap& MovePictureCache::picture(const std::string& move) {
    auto found = pictures_.find(move);
    if (found != pictures_.end()) return found->second;
    const std::filesystem::path file = directory_ / ("Img" + move + ".bmp");
    ++filesRead_;
    QImage image(QString::fromStdString(file.string()));
    QPixmap shown =
        image.isNull() ? standIn(QString::fromStdString(move)) : QPixmap::fromImage(image);
    return pictures_.emplace(move, std::move(shown)).first->second;
}

QPixmap MovePictureCache::placeholder() {
    QPixmap pixmap(pictureSize());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    painter.drawRect(pixmap.rect().adjusted(2, 2, -3, -3));
    return pixmap;
}

// A clear stand-in: the move's name on a pale card crossed in red, so a
// missing file never leaves an empty or misleading slot.
QPixmap MovePictureCache::standIn(const QString& move) {
    QPixmap pixmap(pictureSize());
    pixmap.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&pixmap);
    const QRect inner = pixmap.rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2));
    painter.drawRect(inner);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
    QFont font = japaneseFont(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.fillRect(QRect(0, inner.height() / 2 - 12, pixmap.width(), 24), Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, move);
    return pixmap;
}

// --- The window ------------------------------------------------------------------

SHIENfm::SHIENfm(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("SHIENfm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("６面完成支援"));
    setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowBack);
    setPalette(palette);

    lblKEIKA_ = label(this, QString(), 960, 240, 11.25, "lblKEIKA");
    lblKEIKA_->setAutoFillBackground(true);
    QPalette explain = lblKEIKA_->palette();
    explain.setColor(QPalette::Window, kExplainBack);
    explain.setColor(QPalette::WindowText, kExplainText);
    lblKEIKA_->setPalette(explain);

    Label1_ = label(this, tr("次の式の通り回してください"), 720, 960, 11.25, "Label1");
    Label2_[0] = label(this, tr("記号"), 600, 1320, 9.75, "Label2_0");
    lblSHIKI_ = label(this, QString(), 1200, 1320, 11.25, "lblSHIKI");

    Frame1_ = new QGroupBox(tr("図式"), this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame1_->setGeometry(twipsRect(360, 1800, 6855, 2415));
    Frame1_->setAutoFillBackground(true);
    QPalette frame = Frame1_->palette();
    frame.setColor(QPalette::Window, kFrameBack);
    Frame1_->setPalette(frame);
    Frame1_->setStyleSheet(QStringLiteral(
        "QGroupBox#Frame1 { background-color: #C0FFC0; border: 1px solid #808080;"
        " margin-top: 7px; }"
        "QGroupBox#Frame1::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 4px; padding: 0px; }"));
    const QPixmap placeholder = MovePictureCache::placeholder();
    for (int k = 0; k < kPictureSlots; ++k) {
        const int left = 240 + 720 * (k % 9);
        const int top = k < 9 ? 360 : 1320;
        auto* picture = new QLabel(Frame1_);
        picture->setObjectName(QStringLiteral("Image1_%1").arg(k));
        picture->setGeometry(twipsRect(left, top, kPictureWidth, kPictureHeight));
        picture->setScaledContents(true);
        picture->setPixmap(placeholder);
        Image1_[k] = picture;
    }

    Label2_[1] = label(this, tr("入力した式"), 720, 4320, 9.75, "Label2_1");
    Label4_ = label(this, QString(), 1920, 4320, 9.75, "Label4");

    const auto button = [this](const QString& caption, int left, const char* name) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QString::fromLatin1(name));
        created->setGeometry(twipsRect(left, 4680, 1095, 495));
        return created;
    };
    Command1_ = button(tr("次の式"), 2280, "Command1");
    Command2_ = button(tr("任せる"), 3720, "Command2");
    Command3_ = button(tr("やめる"), 5040, "Command3");

    // Lines 9 and 10 are read as numbers; an empty line is 0.
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kSupportLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kSupportTop)));
    move(placeOnScreen(QRect(saved, frameGeometry().size())));
}

void SHIENfm::storePosition() {
    settings_.setPosition(settings_line::kSupportLeft, pixelsToTwips(pos().x()));
    settings_.setPosition(settings_line::kSupportTop, pixelsToTwips(pos().y()));
}

void SHIENfm::ShowMovePictures(const std::string& formula, MovePictureCache& cache) {
    const std::vector<std::string> moves = movesOf(formula);
    for (std::size_t k = 0; k < moves.size() && k < Image1_.size(); ++k) {
        Image1_[k]->setPixmap(cache.picture(moves[k]));
    }
}

void SHIENfm::clearPictures() {
    for (QLabel* picture : Image1_) picture->setPixmap(QPixmap());
}

void SHIENfm::closeEvent(QCloseEvent* event) {
    storePosition();
    event->accept();
    emit closeRequested();
}

// --- The mode ----------------------------------------------------------------------

SupportMode::SupportMode(MAINFM& main) : QObject(&main), main_(main), pictures_(main.directory()) {
    setObjectName(QStringLiteral("SupportMode"));
    connect(main_.mnuSHIEN(), &QAction::triggered, this, &SupportMode::start);
    main_.showMenuItem(main_.mnuSHIEN());
    main_.setSupportEnteredDisplay([this](const std::string& entered) { showEntered(entered); });
    main_.addShutdownStep([this] {
        if (window_) window_->storePosition();
    });
}

void SupportMode::start() {
    AppFlags& flags = main_.flags();
    if (main_.runningMode() != RunningMode::None || flags.ending) return;

    // A cube no turning produces is refused before anything changes.
    const Solvability verdict = checkSolvable(main_.cube().live);
    if (!verdict.solvable()) {
        showMessage(verdict.notice);
        return;
    }

    flags.msgResult = 2;
    main_.messages().ShowMessg(tr("支援モードを開始します。\r\nこの状態から始めてよいですか？"),
                               tr("確認"));
    if (flags.msgResult != -1 || flags.ending) return;
    if (!main_.beginMode(RunningMode::Support)) return;

    if (main_.chkRIREKI()->isChecked()) main_.history().show();
    MainWindowState& state = main_.state();
    state.timingOn = -1;
    main_.history().clearList();
    state.moveCount = 0;
    main_.Timer1()->start(1000);
    state.timerStartSeconds = clampToInt32(std::llround(main_.nowSeconds()));
    main_.lblJIKAN()->setText(QString());
    main_.lblTESU()->setText(QString());
    state.runFlag = -1;
    main_.lblM1()->setText(tr("支援モード"));
    openWindow();
    flags.supportState = -1;

    GuidedSolve(GuidedContext{main_.cube().live, flags, *this});

    flags.supportState = 0;
    flags.supportEntered.clear();
    enableMainButtons(true);
    main_.lblM1()->setText(tr("手動モード"));
    main_.endMode();
}

void SupportMode::openWindow() {
    // Every start locks the four buttons, also when the window is still open.
    enableMainButtons(false);
    if (window_) {
        window_->show();
        return;
    }
    window_ = new SHIENfm(main_.settings(), &main_);
    setGrowingText(window_->lblSHIKI(), QString());
    setGrowingText(window_->lblKEIKA(), QString());
    setGrowingText(window_->Label4(), QString());
    setGrowingText(window_->Label1(), tr("次の式の通り回してください"));
    connect(window_->Command1(), &QPushButton::clicked, this, &SupportMode::nextFormula);
    connect(window_->Command2(), &QPushButton::clicked, this, &SupportMode::handOver);
    connect(window_->Command3(), &QPushButton::clicked, this, &SupportMode::quit);
    connect(window_, &SHIENfm::closeRequested, this, [this] {
        // A close started by "やめる" has let go of the window already.
        if (window_ && window_ == sender()) quit();
    });
    window_->show();
}

void SupportMode::enableMainButtons(bool enabled) {
    for (QPushButton* button :
         {main_.cmdJIDOU(), main_.cmdHYOUJI(), main_.cmdRND(), main_.cmdTimer()}) {
        button->setEnabled(enabled);
    }
}

void SupportMode::AwaitFormula(const std::string& formula) {
    AppFlags& flags = main_.flags();
    if (formula.empty() || flags.ending) return;
    flags.supportFormula = formula;
    flags.supportEntered.clear();
    flags.supportState = -1;
    if (window_) {
        setGrowingText(window_->Label1(), tr("次の式の通り回してください。"));
        setGrowingText(window_->lblSHIKI(), QString::fromStdString(formula));
    }
    awaiting_ = true;
    const auto stopped = [&flags] { return flags.supportState == 0 || flags.ending; };
    while (!stopped()) {
        if (window_) window_->ShowMovePictures(formula, pictures_);
        WaitUntil([&flags] { return flags.supportState != -1; });
        // "任せる" after part of the formula: the step waits for "次の式" or
        // "やめる", the pictures shown again.
        if (flags.supportState == 2 && !flags.supportEntered.empty()) {
            if (window_) window_->ShowMovePictures(formula, pictures_);
            WaitUntil([&flags] { return flags.supportState != 2; });
            continue;
        }
        if (stopped()) break;
        if (flags.supportState == 2) {
            main_.Shikiset(formula);  // not recorded: supportState is not -1
            if (window_) setGrowingText(window_->Label4(), QString::fromStdString(formula));
            flags.supportEntered.clear();
            break;
        }
        if (flags.supportState != 1) continue;
        if (flags.supportEntered == formula) {
            flags.supportEntered.clear();
            break;
        }
        // Turns back exactly the moves entered (none when none were).
        const std::string turnedBack = flags.supportEntered;
        const std::string undo = InverseFormula(turnedBack);
        if (!undo.empty()) main_.Shikiset(undo);
        if (stopped()) break;
        if (flags.msgResult == 2) flags.msgResult = 0;  // a notice: OK only
        main_.messages().ShowMessg(tr(kWrongEntry), tr("確認"));
        if (stopped()) break;
        // "入力した式" shows the entry turned back (nothing, when nothing was
        // entered) until the user's next move replaces it.
        if (window_) setGrowingText(window_->Label4(), QString::fromStdString(turnedBack));
        flags.supportEntered.clear();
        flags.supportState = -1;
    }
    awaiting_ = false;
}

void SupportMode::nextFormula() {
    if (!awaiting_) return;
    if (window_) window_->clearPictures();
    main_.flags().supportState = 1;
}

void SupportMode::handOver() {
    if (!awaiting_) return;
    if (window_) window_->clearPictures();
    main_.flags().supportState = 2;
}

void SupportMode::quit() {
    // The buttons and the label belong to the support mode only while no other
    // mode holds the window.
    const RunningMode mode = main_.runningMode();
    if (mode == RunningMode::None || mode == RunningMode::Support) {
        enableMainButtons(true);
        main_.lblM1()->setText(tr("手動モード"));
    }
    if (mode == RunningMode::Support || awaiting_) main_.flags().supportState = 0;
    if (window_) {
        SHIENfm* closing = window_;
        window_ = nullptr;
        closing->close();
    }
}

void SupportMode::explain(const std::string& text) {
    if (window_) setGrowingText(window_->lblKEIKA(), guideText(text));
}

void SupportMode::clearFormulaTexts() {
    if (!window_) return;
    setGrowingText(window_->lblSHIKI(), QString());
    setGrowingText(window_->Label1(), QString());
    setGrowingText(window_->Label4(), QString());
}

void SupportMode::execute(std::string_view formula) {
    main_.Shikiset(std::string(formula));
}

void SupportMode::showMessage(const UserText& text) {
    main_.showMessage(text);
}

void SupportMode::setProgress(const UserText& text) {
    main_.lblM1()->setText(guideText(text));
}

void SupportMode::stopTimer() {
    main_.Timer1()->stop();
}

void SupportMode::showEntered(const std::string& entered) {
    if (window_) setGrowingText(window_->Label4(), QString::fromStdString(entered));
}

}  // namespace tekora
