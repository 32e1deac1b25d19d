/*
 * Shows the guided solve's formulas one at a time and waits until the user has turned each one on
 * the main window's cube. MovePictureCache turns moves into pictures, read from disk or drawn.
 * SupportWindow lays out labels, eighteen picture slots and three buttons in twips and keeps its
 * screen place in the settings. SupportMode::start blocks in guidedSolve, which calls back askFor.
 * awaitFormula then waits until entry_.state, set by a button handler or by the entry itself,
 * leaves the value it waits on. awaiting_ tells the button handlers whether a step is open.
 */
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

#include "model/formula_interpreter.h"
#include "model/formula_text.h"
#include "platform/wait.h"
#include "solver/solvability.h"
#include "solver/support_entry.h"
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

// Marked for translation only; awaitFormula translates it with tr() when it shows the message.
const char* const kWrongEntry =
    QT_TRANSLATE_NOOP("tekora::SupportMode", "入力が違います｡もう一度回してください｡ ");

QSize pictureSize() {
    return {twipsToPixels(kPictureWidth), twipsToPixels(kPictureHeight)};
}

// Texts of the guide are its Japanese source texts, translated in the solver's
// context; line breaks CR LF.
QString guideText(const UserText& text) {
    // Guide texts are looked up in the solver's translation context, not in this file's.
    QString shown = shownText(text, kSolverContext);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, double points,
              const char* name) {
    // Plain text, so a formula or guide text is never read as rich-text markup.
    auto* created = new QLabel(text, parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setTextFormat(Qt::PlainText);
    created->setFont(japaneseFont(points));
    created->move(twipsToPixels(left), twipsToPixels(top));
    // The labels sit at fixed places outside any layout, so each is sized to its text here.
    created->adjustSize();
    return created;
}

void setGrowingText(QLabel* target, const QString& text) {
    if (target == nullptr) return;
    target->setText(text);
    // Without this, a label keeps the width of its first text and clips a longer one.
    target->adjustSize();
}

// The moves of a formula, two characters each, outer blanks removed.
std::vector<std::string> movesOf(const std::string& formula) {
    std::vector<std::string> moves;
    for (const MoveText& move : splitMoves(trimBlanks(formula))) moves.emplace_back(move.text());
    return moves;
}

}  // namespace

// --- Pictures ------------------------------------------------------------------

const QPixmap& MovePictureCache::picture(const std::string& move) {
    // Each move string becomes a key once, whether or not its file could be loaded.
    auto found = pictures_.find(move);
    if (found != pictures_.end()) return found->second;
    const std::filesystem::path file = directory_ / ("Img" + move + ".bmp");
    ++filesRead_;
    QImage image(QString::fromStdString(file.string()));
    QPixmap shown =
        image.isNull() ? standIn(QString::fromStdString(move)) : QPixmap::fromImage(image);
    // std::map keeps its nodes in place, so the returned reference stays valid while later moves
    // are added.
    return pictures_.emplace(move, std::move(shown)).first->second;
}

QPixmap MovePictureCache::placeholder() {
    QPixmap pixmap(pictureSize());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    // Inset 2 pixels at the top-left and 3 at the bottom-right, so the dashed line lies inside the
    // pixmap.
    painter.drawRect(pixmap.rect().adjusted(2, 2, -3, -3));
    return pixmap;
}

// A clear stand-in: the move's name on a pale card crossed in red, so a
// missing file never leaves an empty or misleading slot.
QPixmap MovePictureCache::standIn(const QString& move) {
    QPixmap pixmap(pictureSize());
    pixmap.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&pixmap);
    // The 2-pixel pen is centred on this rectangle, so setting it one pixel in keeps the whole
    // line on the card.
    const QRect inner = pixmap.rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2));
    painter.drawRect(inner);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
    QFont font = japaneseFont(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A white band 24 pixels high across the middle lies under the text, so the name reads clearly
    // over the red cross.
    painter.fillRect(QRect(0, inner.height() / 2 - 12, pixmap.width(), 24), Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, move);
    return pixmap;
}

// --- The window ------------------------------------------------------------------

SupportWindow::SupportWindow(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("SupportWindow"));
    // Qt deletes the window once it has closed; SupportMode holds it in a QPointer, which then
    // reads null, so the next start builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("６面完成支援"));
    // The fixed size is the design's client area, not the outer window size.
    setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowBack);
    setPalette(palette);

    progressLabel_ = label(this, QString(), 960, 240, 11.25, "progressLabel");
    progressLabel_->setAutoFillBackground(true);
    QPalette explain = progressLabel_->palette();
    explain.setColor(QPalette::Window, kExplainBack);
    explain.setColor(QPalette::WindowText, kExplainText);
    progressLabel_->setPalette(explain);

    instructionLabel_ =
        label(this, tr("次の式の通り回してください"), 720, 960, 11.25, "instructionLabel");
    fieldCaptions_[0] = label(this, tr("記号"), 600, 1320, 9.75, "fieldCaption_0");
    formulaLabel_ = label(this, QString(), 1200, 1320, 11.25, "formulaLabel");

    pictureFrame_ = new QGroupBox(tr("図式"), this);
    pictureFrame_->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame_->setGeometry(twipsRect(360, 1800, 6855, 2415));
    pictureFrame_->setAutoFillBackground(true);
    QPalette frame = pictureFrame_->palette();
    frame.setColor(QPalette::Window, kFrameBack);
    pictureFrame_->setPalette(frame);
    // Under this style sheet the frame gets the same pale green, a grey border and its title at
    // the top left.
    pictureFrame_->setStyleSheet(QStringLiteral(
        "QGroupBox#pictureFrame { background-color: #C0FFC0; border: 1px solid #808080;"
        " margin-top: 7px; }"
        "QGroupBox#pictureFrame::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 4px; padding: 0px; }"));
    const QPixmap placeholder = MovePictureCache::placeholder();
    for (int k = 0; k < kPictureSlots; ++k) {
        // Two rows of nine. For example, k=10 gives k%9=1, so left is 240+720=960 and top is 1320.
        // The slots are 720 twips apart and 645 wide, and the last one ends at 6645, inside the
        // 6855-twip frame.
        const int left = 240 + 720 * (k % 9);
        const int top = k < 9 ? 360 : 1320;
        auto* picture = new QLabel(pictureFrame_);
        picture->setObjectName(QStringLiteral("movePicture_%1").arg(k));
        picture->setGeometry(twipsRect(left, top, kPictureWidth, kPictureHeight));
        picture->setScaledContents(true);
        // All eighteen slots share one placeholder pixmap, made once.
        picture->setPixmap(placeholder);
        movePictures_[k] = picture;
    }

    fieldCaptions_[1] = label(this, tr("入力した式"), 720, 4320, 9.75, "fieldCaption_1");
    enteredLabel_ = label(this, QString(), 1920, 4320, 9.75, "enteredLabel");

    const auto button = [this](const QString& caption, int left, const char* name) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QString::fromLatin1(name));
        // Every button is 1095 by 495 twips at top 4680, so the buttons end at 5175, inside the
        // client height.
        created->setGeometry(twipsRect(left, 4680, 1095, 495));
        return created;
    };
    nextButton_ = button(tr("次の式"), 2280, "nextButton");
    handOverButton_ = button(tr("任せる"), 3720, "handOverButton");
    quitButton_ = button(tr("やめる"), 5040, "quitButton");

    // Lines 9 and 10 are read as numbers; an empty line is 0.
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kSupportLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kSupportTop)));
    // The saved place is read as the window frame's top-left, the same point storePosition writes
    // from pos().
    move(placeOnScreen(QRect(saved, frameGeometry().size())));
}

void SupportWindow::storePosition() {
    // Stored in twips, the unit the constructor reads back and converts to pixels.
    settings_.setPosition(settings_line::kSupportLeft, pixelsToTwips(pos().x()));
    settings_.setPosition(settings_line::kSupportTop, pixelsToTwips(pos().y()));
}

void SupportWindow::showMovePictures(const std::string& formula, MovePictureCache& cache) {
    const std::vector<std::string> moves = movesOf(formula);
    // Moves past the eighteenth slot are not shown.
    for (std::size_t k = 0; k < moves.size() && k < movePictures_.size(); ++k) {
        movePictures_[k]->setPixmap(cache.picture(moves[k]));
    }
}

void SupportWindow::clearPictures() {
    // Empty pixmaps blank every slot; the dashed placeholder appears only before the first
    // formula.
    for (QLabel* picture : movePictures_) picture->setPixmap(QPixmap());
}

void SupportWindow::closeEvent(QCloseEvent* event) {
    // Saved first, because WA_DeleteOnClose deletes the window after an accepted close.
    storePosition();
    event->accept();
    // Emitted on every close, including one started by SupportMode::quit; the mode's handler tells
    // the two apart.
    emit closeRequested();
}

// --- The mode ----------------------------------------------------------------------

SupportMode::SupportMode(MainWindow& main)
    : QObject(&main), main_(main), pictures_(main.directory()) {
    setObjectName(QStringLiteral("SupportMode"));
    connect(main_.supportAction(), &QAction::triggered, this, &SupportMode::start);
    main_.showMenuItem(main_.supportAction());
    // Saves the place of a window still open at shutdown; closeEvent saves it only when the window
    // is closed.
    main_.addShutdownStep([this] {
        if (window_) window_->storePosition();
    });
}

void SupportMode::start() {
    AppFlags& flags = main_.flags();
    // Does nothing while any mode runs, this one included, or once the ending has started.
    if (main_.runningMode() != RunningMode::None || flags.ending.started()) return;

    // A cube no turning produces is refused before anything changes.
    const Solvability verdict = checkSolvable(main_.cube().live);
    if (!verdict.solvable()) {
        showMessage(verdict.notice);
        return;
    }

    const MessageAnswer start =
        main_.messages().ask(tr("支援モードを開始します。\r\nこの状態から始めてよいですか？"),
                             tr("確認"), MessageButtons::OkCancel);
    // The ending is checked again because it may have started while the modal question was open.
    if (start != MessageAnswer::Ok || flags.ending.started()) return;
    // When beginMode refuses, nothing needs undoing, because nothing has changed yet.
    if (!main_.beginMode(RunningMode::Support)) return;

    if (main_.historyCheck()->isChecked()) main_.history().show();
    main_.history().clearList();
    // Each session counts its moves from zero and restarts the stopwatch, with the time and
    // move-count labels blanked.
    main_.turnRecord().moveCount = 0;
    main_.startStopwatch();
    main_.timeLabel()->setText(QString());
    main_.moveCountLabel()->setText(QString());
    main_.modeLabel()->setText(tr("支援モード"));
    openWindow();
    entry_.state = SupportState::Entering;

    // Blocks until the guided solve is over or quit, calling back askFor, explain and the other
    // host methods on this object meanwhile.
    guidedSolve(GuidedContext{main_.cube().live, entry_, flags, *this});

    // Whether the solve finished or was quit, the entry is reset and the main window is handed
    // back, so the next start begins clean.
    entry_.state = SupportState::Idle;
    entry_.entered.clear();
    enableMainButtons(true);
    main_.modeLabel()->setText(tr("手動モード"));
    main_.endMode();
}

void SupportMode::openWindow() {
    // Every start locks the four buttons, also when the window is still open.
    enableMainButtons(false);
    // A window still open from an earlier run is shown again as it is; only a new window has its
    // texts blanked.
    if (window_) {
        window_->show();
        return;
    }
    window_ = new SupportWindow(main_.settings(), &main_);
    setGrowingText(window_->formulaLabel(), QString());
    setGrowingText(window_->progressLabel(), QString());
    setGrowingText(window_->enteredLabel(), QString());
    setGrowingText(window_->instructionLabel(), tr("次の式の通り回してください"));
    connect(window_->nextButton(), &QPushButton::clicked, this, &SupportMode::nextFormula);
    connect(window_->handOverButton(), &QPushButton::clicked, this, &SupportMode::handOver);
    connect(window_->quitButton(), &QPushButton::clicked, this, &SupportMode::quit);
    // quit clears window_ before it closes the window, so that close finds window_ null here and
    // quit does not run twice. A close by the close box leaves window_ set, so it runs quit.
    connect(window_, &SupportWindow::closeRequested, this, [this] {
        // A close started by "やめる" has let go of the window already.
        if (window_ && window_ == sender()) quit();
    });
    window_->show();
}

void SupportMode::enableMainButtons(bool enabled) {
    for (QPushButton* button : {main_.autoSolveButton(), main_.resetButton(),
                                main_.scrambleButton(), main_.stopwatchButton()}) {
        button->setEnabled(enabled);
    }
}

void SupportMode::awaitFormula(const std::string& formula) {
    AppFlags& flags = main_.flags();
    // Returns at once on an empty formula or a started ending, leaving entry_ and awaiting_
    // untouched.
    if (formula.empty() || flags.ending.started()) return;
    entry_.formula = formula;
    entry_.entered.clear();
    entry_.state = SupportState::Entering;
    if (window_) {
        setGrowingText(window_->instructionLabel(), tr("次の式の通り回してください。"));
        setGrowingText(window_->formulaLabel(), QString::fromStdString(formula));
    }
    // From here on "次の式" and "任せる" take effect; both handlers return while this is false.
    awaiting_ = true;
    const auto stopped = [this, &flags] {
        return entry_.state == SupportState::Idle || flags.ending.started();
    };
    while (!stopped()) {
        // The pictures are shown at the top of every round, because both buttons clear them before
        // the loop comes back here.
        if (window_) window_->showMovePictures(formula, pictures_);
        // Sleeps until a handler or the entry moves the state off Entering; the stopped() check
        // below covers the ending.
        waitUntil(flags.ending, [this] { return entry_.state != SupportState::Entering; });
        // "任せる" after part of the formula: the step waits for "次の式" or
        // "やめる", the pictures shown again.
        if (entry_.state == SupportState::HandedOver && !entry_.entered.empty()) {
            if (window_) window_->showMovePictures(formula, pictures_);
            // "次の式" sets EntryComplete and "やめる" sets Idle. After continue, the next wait returns
            // at once and the partial entry is judged.
            waitUntil(flags.ending, [this] { return entry_.state != SupportState::HandedOver; });
            continue;
        }
        if (stopped()) break;
        if (entry_.state == SupportState::HandedOver) {
            main_.runFormula(formula);  // not recorded: the entry is not Entering
            // The formula is shown as the entered one, since the program turned it.
            if (window_) setGrowingText(window_->enteredLabel(), QString::fromStdString(formula));
            entry_.entered.clear();
            break;
        }
        // Any other state goes round again and shows the pictures once more.
        if (entry_.state != SupportState::EntryComplete) continue;
        // A matching entry completes the step, and the guide can ask for the next formula.
        if (entry_.entered == formula) {
            entry_.entered.clear();
            break;
        }
        // Turns back exactly the moves entered (none when none were).
        const std::string turnedBack = entry_.entered;
        // Only the moves actually entered are inverted, so a wrong or partial entry is undone in
        // full and the cube is back where the step began.
        const std::string undo = invertFormula(turnedBack);
        if (!undo.empty()) main_.runFormula(undo);
        if (stopped()) break;
        // The message appears even when nothing was entered, for example after "次の式" before any
        // move.
        main_.messages().tell(tr(kWrongEntry), tr("確認"));
        if (stopped()) break;
        // "入力した式" shows the entry turned back (nothing, when nothing was
        // entered) until the user's next move replaces it.
        if (window_) setGrowingText(window_->enteredLabel(), QString::fromStdString(turnedBack));
        entry_.entered.clear();
        // Back to Entering: the loop shows the pictures again and waits for the whole formula.
        entry_.state = SupportState::Entering;
    }
    // Cleared on every way out of the loop, so the two buttons do nothing between steps.
    awaiting_ = false;
}

void SupportMode::nextFormula() {
    if (!awaiting_) return;
    if (window_) window_->clearPictures();
    // awaitFormula then judges whatever has been entered so far, of any length.
    entry_.state = SupportState::EntryComplete;
}

void SupportMode::handOver() {
    if (!awaiting_) return;
    if (window_) window_->clearPictures();
    // Before any move, this makes the program turn the formula; after some moves, awaitFormula
    // waits for "次の式" or "やめる".
    entry_.state = SupportState::HandedOver;
}

void SupportMode::quit() {
    // The buttons and the label belong to the support mode only while no other
    // mode holds the window.
    const RunningMode mode = main_.runningMode();
    // When another mode has claimed the main window, its buttons and mode label are left to that
    // mode.
    if (mode == RunningMode::None || mode == RunningMode::Support) {
        enableMainButtons(true);
        main_.modeLabel()->setText(tr("手動モード"));
    }
    // With neither this mode running nor a step open, the entry is left alone.
    if (mode == RunningMode::Support || awaiting_) entry_.state = SupportState::Idle;
    if (window_) {
        // window_ is cleared before close(), so the closeRequested handler finds it null and does
        // not call quit again.
        SupportWindow* closing = window_;
        window_ = nullptr;
        closing->close();
    }
}

void SupportMode::explain(const std::string& text) {
    // Guide explanations go to the window's top label; setProgress writes to the main window's
    // mode label instead.
    if (window_) setGrowingText(window_->progressLabel(), guideText(text));
}

void SupportMode::clearFormulaTexts() {
    if (!window_) return;
    setGrowingText(window_->formulaLabel(), QString());
    setGrowingText(window_->instructionLabel(), QString());
    setGrowingText(window_->enteredLabel(), QString());
}

void SupportMode::execute(std::string_view formula) {
    main_.runFormula(std::string(formula));
}

void SupportMode::showMessage(const UserText& text) {
    main_.messages().tell(shownText(text, kSolverContext), tr("確認"));
}

void SupportMode::setProgress(const UserText& text) {
    main_.modeLabel()->setText(guideText(text));
}

void SupportMode::stopTimer() {
    // Stops only the main window's stopwatch timer; the mode, buttons and labels stay as they are.
    main_.stopwatchTimer()->stop();
}

void SupportMode::moveStarting(std::string_view move) {
    // The window is updated only when the entry reports the move as taken and the main window is
    // not ending.
    if (entry_.moveStarting(move) && !main_.ending()) {
        showEntered(entry_.entered);
    }
}

void SupportMode::formulaEnded() {
    // Only the entry is told; nothing on screen changes here.
    entry_.formulaEnded();
}

void SupportMode::showEntered(const std::string& entered) {
    if (window_) setGrowingText(window_->enteredLabel(), QString::fromStdString(entered));
}

}  // namespace tekora
