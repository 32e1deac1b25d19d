// The support mode through the real windows: the support window's controls
// and places, the step protocol driven by clicks on the main window's buttons
// and the support window's buttons, the start and end of the mode, the
// pictures, and the position lines of the settings file.
//
// The user is a script: each action runs from a timer while the support mode
// waits for a formula, as a click would. Messages are answered by a stand-in
// that records them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"
#include "qstring_print.h"
#include "solver/guided_solve.h"
#include "solver/solve_driver.h"
#include "ui/click_label.h"
#include "ui/history_window.h"
#include "ui/message_dialog.h"
#include "ui/save_load.h"
#include "ui/support_window.h"
#include "ui/window_placement.h"

namespace tekora {
namespace {

using testing::stateAfter;

// The exact text of the message for a wrong entry, trailing space included; the tests compare
// messages by equality, so it must match character for character.
const QString kWrong = QStringLiteral("入力が違います｡もう一度回してください｡ ");
// The question asked before the support mode starts, with "\r\n" as its line break; the responder
// answers it with answer_.
const QString kStartQuestion =
    QStringLiteral("支援モードを開始します。\r\nこの状態から始めてよいですか？");

// Drives a real MainWindow in a temporary folder. A 2 ms timer plays the user from script_ while
// the mode waits, and every message goes to a responder that records it instead of showing a
// dialog.
class SupportTest : public ::testing::Test {
  protected:
    // Pictures are copied into the folder before the window is made on that folder, and the timer
    // starts last, once the window is shown.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        copyPictures();
        window_ = std::make_unique<MainWindow>(folder_.path().toStdString());
        window_->setQuitFunction([] {});
        window_->setFormulaObserver([this](const std::string& f) { formulas_.push_back(f); });
        // Only OkCancel questions get answer_, so a test can cancel the start question by setting
        // answer_ to Cancel; every other message is answered Ok.
        window_->messages().setResponder(
            [this](const QString& text, const QString& caption, MessageButtons buttons) {
                messages_.push_back(text);
                captions_.push_back(caption);
                return buttons == MessageButtons::OkCancel ? answer_ : MessageAnswer::Ok;
            });
        // With animation off and no delay, each formula changes the cube before the next scripted
        // action, so the sticker checks see the final state.
        window_->flags().animEnabled = false;
        window_->flags().animDelayMs = 0;
        window_->show();
        // The user: one scripted action each time the mode waits for a formula.
        QObject::connect(&user_, &QTimer::timeout, [this] { act(); });

        // The timer runs for the whole test; act() returns at once on ticks that fall outside a
        // wait, so these ticks do nothing.
        user_.start(2);
    }
    // Stopped here so no tick reaches act() while the window is being destroyed.
    void TearDown() override { user_.stop(); }

    // Copies every file of TEKORA_PICTURES_DIR into the test's folder, so a test can delete or
    // spoil a picture there without touching the shared directory.
    virtual void copyPictures() {
        for (const auto& entry : std::filesystem::directory_iterator(TEKORA_PICTURES_DIR)) {
            std::filesystem::copy_file(
                entry.path(),
                std::filesystem::path(folder_.path().toStdString()) / entry.path().filename());
        }
    }

    // Runs at most one scripted action per tick, and only while the mode waits and the entry is
    // Entering, or HandedOver with moves already entered.
    void act() {
        // Only while the step waits for the user: recording moves, or after
        // "任せる" on a begun entry. Otherwise it is about to judge.
        const SupportEntry& entry = support().entry();
        // A HandedOver entry with nothing entered is about to be judged and needs no input, so
        // acting then would put a move into the wrong step.
        const bool waiting = entry.state == SupportState::Entering ||
                             (entry.state == SupportState::HandedOver && !entry.entered.empty());
        if (!support().awaiting() || !waiting) return;
        // An empty script while the mode waits counts as a stall; after 50 stalls, about 100 ms of
        // ticks, the mode is quit so the wait returns and the test can fail on stalls_.
        if (script_.empty()) {
            // Nothing more to do: quit rather than wait for ever.
            ++stalls_;
            if (stalls_ > 50) support().quit();
            return;
        }
        // The action is removed before it runs, because running it can start another wait whose
        // ticks call act() again.
        auto action = std::move(script_.front());
        script_.pop_front();
        action();
    }

    MainWindow& window() { return *window_; }
    SupportMode& support() { return window_->support(); }
    SupportWindow& supportWindow() { return *support().window(); }

    // Actions of the user.
    std::function<void()> turn(const char* move) {
        // Clicks the button a user would click. Face moves use row = position of the face in
        // "UFRLBD" and column 0 for '+', 1 for '-', 2 otherwise; "D-" gives row 5, column 1. X
        // moves use rotation arrow 0 for '+', else 1.
        return [this, move] {
            static const std::string kFaces = "UFRLBD";
            const std::string m(move);
            if (m[0] == 'X') {
                QTest::mouseClick(window().rotationArrow(m[1] == '+' ? 0 : 1), Qt::LeftButton);
                return;
            }
            const int row = static_cast<int>(kFaces.find(m[0]));
            const int column = m[1] == '+' ? 0 : m[1] == '-' ? 1 : 2;
            QTest::mouseClick(window().faceTurnButton(row, column), Qt::LeftButton);
        };
    }
    // Takes a getter of SupportWindow, so the button is looked up when the action runs and not
    // when the script is built, when the window may not exist yet.
    std::function<void()> press(QPushButton* (SupportWindow::*button)() const) {
        return [this, button] { QTest::mouseClick((supportWindow().*button)(), Qt::LeftButton); };
    }
    // Appends to any actions already queued, so several calls build one script in order.
    void script(std::vector<std::function<void()>> actions) {
        for (auto& action : actions) script_.push_back(std::move(action));
    }

    // One formula step on its own, with the window open as the start opens it.
    void awaitStep(const std::string& formula) {
        // Sets the entry to Entering by hand, as the start would, and then awaits the formula;
        // everything in script_ runs inside that wait.
        support().openWindow();
        window().support().entry().state = SupportState::Entering;
        support().awaitFormula(formula);
    }

    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::string> formulas_;
    std::vector<QString> messages_;
    std::vector<QString> captions_;
    MessageAnswer answer_ = MessageAnswer::Ok;
    std::deque<std::function<void()>> script_;
    QTimer user_;
    int stalls_ = 0;
};

// --- The step protocol ---------------------------------------------------------

struct StepCase {
    // Also the test's name, through PrintTo and the name generator below.
    const char* name;
    std::string formula;
    // Each token becomes one scripted click; the moves must be among those the chain in the test
    // maps.
    std::vector<std::string> actions;   // moves "R+", or "next", "hand", "quit"
    // Undo formulas appear as one string each, such as "R-D-R-" for a wrong "R+D+R+".
    std::vector<std::string> executed;  // every formula that reached runFormula
    // The number of kWrong messages; no other message may appear.
    int wrongMessages;
    bool completed;  // the step ended as done (else quit)
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// HalfTurnAsTwoQuarterTurnsIsWrong: "U+","U+" does not match the token "U2", so it is judged wrong
// and undone by "U-U-", and the user then enters "U2". NextOnAnEmptyEntry: nothing is undone, yet
// one kWrong message is shown.
const StepCase kSteps[] = {
    {"CorrectEntry", "R+D-R+", {"R+", "D-", "R+"}, {"R+", "D-", "R+"}, 0, true},
    {"WrongEntryUndoneAndAskedAgain",
     "R+D-R+",
     {"R+", "D+", "R+", "R+", "D-", "R+"},
     {"R+", "D+", "R+", "R-D-R-", "R+", "D-", "R+"},
     1,
     true},
    {"NextOnAPartialEntry",
     "R+D-R+",
     {"R+", "next", "R+", "D-", "R+"},
     {"R+", "R-", "R+", "D-", "R+"},
     1,
     true},
    {"NextOnAnEmptyEntry", "R+D-R+", {"next", "R+", "D-", "R+"}, {"R+", "D-", "R+"}, 1, true},
    {"HandOverBeforeTheFirstMove", "R+D-R+", {"hand"}, {"R+D-R+"}, 0, true},
    {"HandOverAfterTheFirstMoveWaitsForNext",
     "R+D-R+",
     {"R+", "hand", "D-", "next", "R+", "D-", "R+"},
     {"R+", "D-", "R-", "R+", "D-", "R+"},
     1,
     true},
    {"QuitMidFormula", "R+D-R+", {"R+", "quit"}, {"R+"}, 0, false},
    {"FormulaEndingInARotation", "R+X+", {"R+", "X+"}, {"R+", "X+"}, 0, true},
    {"HalfTurnAsTwoQuarterTurnsIsWrong",
     "U2R+",
     {"U+", "U+", "U2", "R+"},
     {"U+", "U+", "U-U-", "U2", "R+"},
     1,
     true},
};

// Combines the fixture with a StepCase parameter.
class StepProtocol : public SupportTest, public ::testing::WithParamInterface<StepCase> {};

// Turns each action of the case into a scripted click, runs one step, then checks what ran, what
// was said and the state left behind.
TEST_P(StepProtocol, JudgesTheEntryAsTheUserTurnsIt) {
    const StepCase& c = GetParam();
    // Unused below; the check that follows builds its own string from c.executed.
    std::string entered;
    for (const std::string& action : c.actions) {
        if (action == "next") {
            script_.push_back(press(&SupportWindow::nextButton));
        } else if (action == "hand") {
            script_.push_back(press(&SupportWindow::handOverButton));
        } else if (action == "quit") {
            script_.push_back(press(&SupportWindow::quitButton));
        } else {
            // turn keeps the pointer it is given, so each known move is mapped to a string literal
            // that outlives the script.
            script_.push_back(turn(action == "R+"   ? "R+"
                                   : action == "D-" ? "D-"
                                   : action == "D+" ? "D+"
                                   : action == "R-" ? "R-"
                                   : action == "U+" ? "U+"
                                   : action == "U2" ? "U2"
                                   : action == "X+" ? "X+"
                                                    : "?"));
        }
    }
    // Returns only after the step has been completed or quit.
    awaitStep(c.formula);

    // Every formula that reached runFormula, user moves and undo formulas alike, in order.
    EXPECT_EQ(formulas_, c.executed);
    // Together with the size check below, no message other than kWrong was shown.
    EXPECT_EQ(static_cast<int>(std::count(messages_.begin(), messages_.end(), kWrong)),
              c.wrongMessages);
    EXPECT_EQ(messages_.size(), static_cast<std::size_t>(c.wrongMessages));
    for (const QString& caption : captions_) EXPECT_EQ(caption, QStringLiteral("確認"));
    // A nonzero count means the step kept waiting after the script ran out and was ended by the
    // quit in act().
    EXPECT_EQ(stalls_, 0) << "the step waited for more than the script gave";
    EXPECT_TRUE(script_.empty());
    std::string all;
    for (const std::string& f : c.executed) all += f;
    // The concatenation of every executed formula must give the cube the window shows, so nothing
    // turned the cube outside runFormula.
    EXPECT_EQ(window().cube().live.stickers, stateAfter(all).stickers);
    // A completed step leaves the mode running with an empty entry and the window open, still
    // showing the step's formula and instruction.
    if (c.completed) {
        EXPECT_NE(window().support().entry().state, SupportState::Idle);
        EXPECT_TRUE(window().support().entry().entered.empty());
        ASSERT_NE(support().window(), nullptr);
        EXPECT_EQ(supportWindow().formulaLabel()->text(), QString::fromStdString(c.formula));
        EXPECT_EQ(supportWindow().instructionLabel()->text(),
                  QStringLiteral("次の式の通り回してください。"));
    } else {
        // Quitting returns to Idle, closes the window and sets the mode label back to "手動モード".
        EXPECT_EQ(window().support().entry().state, SupportState::Idle);
        EXPECT_EQ(support().window(), nullptr);
        EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    }
}

// Each case becomes a test named after StepCase::name.
INSTANTIATE_TEST_SUITE_P(Cases, StepProtocol, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// The entered label grows move by move; after "任せる" on a fresh step it shows the whole formula the
// window turned.
TEST_F(SupportTest, EnteredMovesShowInTheEnteredLabelAndHandOverShowsTheFormula) {
    std::vector<QString> shown;
    // Each look runs as its own scripted action, after the turn before it has been judged and
    // before the next one.
    script({turn("R+"), [&] { shown.push_back(supportWindow().enteredLabel()->text()); },
            turn("D-"), [&] { shown.push_back(supportWindow().enteredLabel()->text()); },
            turn("R+")});
    awaitStep("R+D-R+");
    EXPECT_EQ(shown, (std::vector<QString>{"R+", "R+D-"}));
    script({press(&SupportWindow::handOverButton)});
    awaitStep("F+U2");
    EXPECT_EQ(supportWindow().enteredLabel()->text(), QStringLiteral("F+U2"));
}

// After a wrong entry is turned back, "入力した式" goes on showing that entry
// until the first move of the next one.
TEST_F(SupportTest, AfterAWrongEntryTheEnteredLabelShowsTheEntryTurnedBack) {
    // Each case enters something wrong; the look that follows sees the label right after it was
    // turned back.
    struct Case {
        const char* name;
        std::vector<std::function<void()>> wrongEntry;
        QString shownAfter;
    };
    const Case cases[] = {
        {"whole entry wrong", {turn("R+"), turn("D+"), turn("R+")}, QStringLiteral("R+D+R+")},
        {"次の式 after one move",
         {turn("R+"), press(&SupportWindow::nextButton)},
         QStringLiteral("R+")},
        {"次の式 with nothing entered", {press(&SupportWindow::nextButton)}, QString()},
    };
    // One fixture serves all three cases, so messages_ is cleared per case; each case ends with
    // the step completed, leaving the mode waiting for the next awaitStep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        std::vector<QString> shown;
        const auto look = [&] { shown.push_back(supportWindow().enteredLabel()->text()); };
        script(c.wrongEntry);
        script({look, turn("R+"), look, turn("D-"), turn("R+")});
        awaitStep("R+D-R+");
        EXPECT_EQ(messages_, std::vector<QString>{kWrong});
        // shown[0] is the wrong entry, still on the label after it was undone; shown[1] is "R+",
        // so the first new move replaces it. With nothing entered, the label stays empty.
        EXPECT_EQ(shown, (std::vector<QString>{c.shownAfter, QStringLiteral("R+")}));
    }
}

// --- The window ----------------------------------------------------------------

TEST_F(SupportTest, WindowHasEveryControlAtItsPlace) {
    // Opens the window without starting the mode, so every label holds its initial text.
    support().openWindow();
    SupportWindow& w = supportWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("６面完成支援"));
    EXPECT_FALSE(w.isModal());
    // Positions are compared through twipsToPixels; at 15 twips per pixel, as the round-trip test
    // below shows, 960 and 240 become 64 and 16.
    const auto at = [](QWidget* control) { return control->pos(); };
    const auto px = [](int twips) { return twipsToPixels(twips); };
    const struct {
        QWidget* control;
        int left, top;
        QString text;
    } labels[] = {
        {w.progressLabel(), 960, 240, QString()},
        {w.instructionLabel(), 720, 960, QStringLiteral("次の式の通り回してください")},
        {w.fieldCaption(0), 600, 1320, QStringLiteral("記号")},
        {w.formulaLabel(), 1200, 1320, QString()},
        {w.fieldCaption(1), 720, 4320, QStringLiteral("入力した式")},
        {w.enteredLabel(), 1920, 4320, QString()},
    };
    // Each label is checked at its place and with its initial text, traced by object name.
    for (const auto& l : labels) {
        SCOPED_TRACE(l.control->objectName().toStdString());
        EXPECT_EQ(at(l.control), QPoint(px(l.left), px(l.top)));
        EXPECT_EQ(static_cast<QLabel*>(l.control)->text(), l.text);
    }
    EXPECT_EQ(w.pictureFrame()->geometry(), QRect(px(360), px(1800), px(6855), px(2415)));
    EXPECT_EQ(w.pictureFrame()->title(), QStringLiteral("図式"));
    const struct {
        QPushButton* button;
        int left;
        QString caption;
    } buttons[] = {{w.nextButton(), 2280, QStringLiteral("次の式")},
                   {w.handOverButton(), 3720, QStringLiteral("任せる")},
                   {w.quitButton(), 5040, QStringLiteral("やめる")}};
    // All three buttons are 1095 x 495 twips at top 4680 and differ only in left and caption.
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->geometry(), QRect(px(b.left), px(4680), px(1095), px(495)));
        EXPECT_EQ(b.button->text(), b.caption);
        // Inside the client area.
        EXPECT_LE(b.button->geometry().bottom(), w.height());
    }
    // Nine slots per row, each 720 twips to the right of the one before; slot 10 sits at 240 + 720
    // = 960 twips left and 1320 top, the second row.
    for (int k = 0; k < SupportWindow::kPictureSlots; ++k) {
        const int left = 240 + 720 * (k % 9);
        const int top = k < 9 ? 360 : 1320;
        EXPECT_EQ(w.movePicture(k)->geometry(), QRect(px(left), px(top), px(645), px(840))) << k;
        EXPECT_FALSE(w.movePicture(k)->pixmap().isNull()) << "placeholder in slot " << k;
    }
    // Colours of the design: window &HC0E0FF, explanation &HFFFFC0 on &H800000.
    w.progressLabel()->setText(QStringLiteral("説明"));
    w.progressLabel()->adjustSize();
    const QImage image = w.grab().toImage();
    // The design colours are written blue first, so &HC0E0FF is compared as QColor(0xFF, 0xE0,
    // 0xC0).
    EXPECT_EQ(image.pixelColor(px(120), px(120)), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_EQ(image.pixelColor(w.progressLabel()->pos() + QPoint(1, 1)), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(w.progressLabel()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(image.pixelColor(w.pictureFrame()->pos() + QPoint(px(120), px(300))),
              QColor(0xC0, 0xFF, 0xC0));
}

// "R+U2R+" has three moves: slots 0 and 2 get the R+ picture, slot 1 the U2 picture and slot 3 the
// placeholder.
TEST_F(SupportTest, PicturesOfTheFormulaFillTheSlotsInOrderFromTheFilesOnce) {
    support().openWindow();
    const QImage rPlus(QString::fromStdString(folder_.path().toStdString() + "/ImgR+.bmp"));
    ASSERT_FALSE(rPlus.isNull());
    supportWindow().showMovePictures("R+U2R+", support().pictures());
    // Compared in RGB32, so a difference of pixel format between the file and the pixmap does not
    // count.
    EXPECT_EQ(
        supportWindow().movePicture(0)->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
        rPlus.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(
        supportWindow().movePicture(2)->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
        rPlus.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(supportWindow().movePicture(1)->pixmap().toImage(),
              supportWindow().movePicture(0)->pixmap().toImage());
    const QImage placeholder = MovePictureCache::placeholder().toImage();
    EXPECT_EQ(supportWindow().movePicture(3)->pixmap().toImage(), placeholder);
    // Shown again and again: each file is read once.
    for (int i = 0; i < 5; ++i) supportWindow().showMovePictures("R+U2R+", support().pictures());
    // Six showings of "R+U2R+" read only ImgR+.bmp and ImgU2.bmp, each once, so the cache keeps
    // what it has read.
    EXPECT_EQ(support().pictures().filesRead(), 2);
    // A seventeen-move formula fills the second row.
    supportWindow().showMovePictures("F+R+U+R-U-F-X+R+U+R-U-F-U-F+X-R2B2", support().pictures());
    EXPECT_FALSE(supportWindow().movePicture(16)->pixmap().isNull());
    EXPECT_EQ(supportWindow().movePicture(17)->pixmap().toImage(), placeholder);
    // After clearPictures every slot has a null pixmap, not the placeholder.
    supportWindow().clearPictures();
    for (int k = 0; k < SupportWindow::kPictureSlots; ++k) {
        EXPECT_TRUE(supportWindow().movePicture(k)->pixmap().isNull());
    }
}

// A missing file and a file that is no image both give the drawn picture of the move; a readable
// file beside them still shows.
TEST_F(SupportTest, MissingOrUnreadablePictureShowsTheDrawnStandIn) {
    const std::string folder = folder_.path().toStdString();
    // Works only on the test's own copy of the pictures.
    std::filesystem::remove(folder + "/ImgR+.bmp");
    QFile broken(QString::fromStdString(folder + "/ImgU2.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    support().openWindow();
    supportWindow().showMovePictures("R+U2F+", support().pictures());
    EXPECT_EQ(supportWindow().movePicture(0)->pixmap().toImage(),
              MovePictureCache::standIn(QStringLiteral("R+")).toImage());
    EXPECT_EQ(supportWindow().movePicture(1)->pixmap().toImage(),
              MovePictureCache::standIn(QStringLiteral("U2")).toImage());
    // The stand-in is not blank: red cross lines on it.
    const QImage standIn = MovePictureCache::standIn(QStringLiteral("R+")).toImage();
    // Either the quarter point or a corner pixel is strongly red, so the drawn picture is not
    // empty.
    EXPECT_EQ(standIn.pixelColor(standIn.width() / 4, standIn.height() / 4).red() > 150 ||
                  standIn.pixelColor(2, 2).red() > 150,
              true);
    const QImage fPlus(QString::fromStdString(folder + "/ImgF+.bmp"));
    EXPECT_EQ(
        supportWindow().movePicture(2)->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
        fPlus.convertToFormat(QImage::Format_RGB32));
}

// Positions are stored in twips as text with a leading space: " 1500", " 900" open at 100, 60
// pixels; moved to 130, 70, they are written back as " 1950", " 1050".
TEST_F(SupportTest, PositionLinesRoundTrip) {
    Settings& settings = window().settings();
    settings.line(settings_line::kSupportLeft) = " 1500";
    settings.line(settings_line::kSupportTop) = " 900";
    support().openWindow();
    EXPECT_EQ(supportWindow().pos(), QPoint(100, 60));
    supportWindow().move(QPoint(130, 70));
    // The lines are written back when "やめる" closes the window.
    QTest::mouseClick(supportWindow().quitButton(), Qt::LeftButton);
    EXPECT_EQ(support().window(), nullptr);
    EXPECT_EQ(settings.line(settings_line::kSupportLeft), " 1950");
    EXPECT_EQ(settings.line(settings_line::kSupportTop), " 1050");
    // Empty lines read as 0.
    settings.line(settings_line::kSupportLeft).clear();
    settings.line(settings_line::kSupportTop).clear();
    support().openWindow();
    EXPECT_EQ(supportWindow().pos(), QPoint(0, 0));
}

// --- Starting and ending the mode ----------------------------------------------

std::vector<QWidget*> fourButtons(MainWindow& w) {
    // The four main-window buttons the support mode disables while it runs.
    return {w.autoSolveButton(), w.resetButton(), w.scrambleButton(), w.stopwatchButton()};
}

// Cancelling the start question leaves the cube, mode, buttons and menu item as they were and runs
// no formula.
TEST_F(SupportTest, CancelOnTheQuestionChangesNothing) {
    window().runFormula(std::string("R+U-"));
    formulas_.clear();
    answer_ = MessageAnswer::Cancel;
    window().supportAction()->trigger();
    EXPECT_EQ(messages_, std::vector<QString>{kStartQuestion});
    EXPECT_EQ(support().window(), nullptr);
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    for (QWidget* b : fourButtons(window())) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(formulas_.empty());
    EXPECT_TRUE(window().supportAction()->isVisible());
}

// Nine "任せる" presses; each action first records the buttons, mode label and the support item's
// state before it presses.
TEST_F(SupportTest, HandingOverEverythingSolvesAndRestoresTheWindow) {
    window().runFormula(std::string("R+U-F2D+L-B2"));
    formulas_.clear();
    window().history().appendLine(std::string("old "));
    std::vector<bool> enabledDuring;
    QString modeDuring;
    bool starterLocked = false;
    // More presses than the solve needs stay unused in script_; the last step leaves the mode, so
    // act() no longer runs them.
    for (int i = 0; i < 9; ++i) {
        script_.push_back([&] {
            for (QWidget* b : fourButtons(window())) enabledDuring.push_back(b->isEnabled());
            modeDuring = window().modeLabel()->text();
            starterLocked = !window().supportAction()->isEnabled();
            QTest::mouseClick(supportWindow().handOverButton(), Qt::LeftButton);
        });
    }
    window().supportAction()->trigger();

    EXPECT_EQ(messages_, std::vector<QString>{kStartQuestion});
    // The guide has solved the cube.
    EXPECT_EQ(window().cube().live.stickers, solvedCube().stickers);
    for (bool enabled : enabledDuring) EXPECT_FALSE(enabled);
    EXPECT_EQ(modeDuring, QStringLiteral("支援モード"));
    EXPECT_TRUE(starterLocked);
    // Afterwards: manual mode, buttons back, the window open with the
    // completion text and blank formula texts.
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    for (QWidget* b : fourButtons(window())) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(window().supportAction()->isEnabled());
    ASSERT_NE(support().window(), nullptr);
    // After the last step the window stays open with the completion text, and the formula labels
    // are blank.
    EXPECT_EQ(supportWindow().progressLabel()->text(),
              QStringLiteral("すべての面が完成しました。\n支援モードを終了します。"));
    EXPECT_EQ(supportWindow().formulaLabel()->text(), QString());
    EXPECT_EQ(supportWindow().instructionLabel()->text(), QString());
    EXPECT_EQ(supportWindow().enteredLabel()->text(), QString());
    EXPECT_EQ(window().support().entry().state, SupportState::Idle);
    EXPECT_FALSE(window().stopwatchTimer()->isActive());
    // The history was cleared at the start: only the run's formulas are there.
    EXPECT_NE(window().history().window().historyList()->item(0)->text(), QStringLiteral("old "));
    // The face turns counted are method 1's.
    HeadlessSolver method1;
    method1.solve(SolveMethodChoice::Method1, stateAfter("R+U-F2D+L-B2"));
    EXPECT_EQ(window().turnRecord().moveCount, method1.record().moveCount);

    // A second start with the window still open locks the buttons again.
    window().runFormula(std::string("R+"));
    std::vector<bool> enabledSecond;
    script_.push_back([&] {
        for (QWidget* b : fourButtons(window())) enabledSecond.push_back(b->isEnabled());
        QTest::mouseClick(supportWindow().quitButton(), Qt::LeftButton);
    });
    window().supportAction()->trigger();
    ASSERT_EQ(enabledSecond.size(), 4u);
    for (bool enabled : enabledSecond) EXPECT_FALSE(enabled);
    for (QWidget* b : fourButtons(window())) EXPECT_TRUE(b->isEnabled());
}

// The window stays open after the guide's last step; closing it then, by
// "やめる" or by its frame, leaves the four buttons of the main window as a
// user finds them: drawn enabled, and each doing its work when clicked.
TEST_F(SupportTest, ClosingTheWindowAfterTheEndLeavesTheFourButtonsWorking) {
    // Both ways of closing the finished window must restore the buttons.
    struct Way {
        const char* name;
        std::function<void(SupportWindow&)> close;
    };
    const Way ways[] = {
        {"やめる", [](SupportWindow& w) { QTest::mouseClick(w.quitButton(), Qt::LeftButton); }},
        {"the window's frame", [](SupportWindow& w) { w.close(); }},
    };
    const std::vector<QWidget*> buttons = fourButtons(window());
    // Images of the buttons before any start, to compare how they are drawn afterwards.
    std::vector<QImage> asAtStart;
    for (QWidget* b : buttons) asAtStart.push_back(b->grab().toImage());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        window().runFormula(std::string("R+U-F2D+"));
        // Twelve presses; whatever the solve did not use is cleared after the run, so no leftover
        // acts in the next loop or in the button clicks below.
        for (int i = 0; i < 12; ++i) script({press(&SupportWindow::handOverButton)});
        window().supportAction()->trigger();
        script_.clear();
        ASSERT_EQ(window().cube().live.stickers, solvedCube().stickers);
        ASSERT_NE(support().window(), nullptr) << "the window stays open after the end";
        way.close(supportWindow());
        EXPECT_EQ(support().window(), nullptr);
        EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]->objectName().toStdString());
            EXPECT_TRUE(buttons[i]->isEnabled());
            // Drawn exactly as at the start, so no disabled look remains after being re-enabled.
            EXPECT_EQ(buttons[i]->grab().toImage(), asAtStart[i]) << "drawn as at the start";
        }
        // Each button at work: "崩す", "ON/OFF", "自動解法", "初期状態".
        formulas_.clear();
        QTest::mouseClick(window().scrambleButton(), Qt::LeftButton);
        EXPECT_NE(window().cube().live.stickers, solvedCube().stickers) << "崩す";
        QTest::mouseClick(window().stopwatchButton(), Qt::LeftButton);
        EXPECT_TRUE(window().stopwatchTimer()->isActive()) << "ON/OFF";
        QTest::mouseClick(window().stopwatchButton(), Qt::LeftButton);
        EXPECT_FALSE(window().stopwatchTimer()->isActive()) << "ON/OFF";
        QTest::mouseClick(window().autoSolveButton(), Qt::LeftButton);
        EXPECT_EQ(window().cube().live.stickers, solvedCube().stickers) << "自動解法";
        window().runFormula(std::string("F+"));
        QTest::mouseClick(window().resetButton(), Qt::LeftButton);
        EXPECT_EQ(window().cube().live, solvedCube()) << "初期状態";
        // Cleared so the next way starts with an empty record.
        messages_.clear();
    }
}

// On a solved cube, after the start question only "全面が揃っています。" is said; the window opens empty and
// the mode stays manual.
TEST_F(SupportTest, SolvedCubeOnlySaysSoAndTheWindowStaysEmpty) {
    window().supportAction()->trigger();
    EXPECT_EQ(messages_,
              (std::vector<QString>{kStartQuestion, QStringLiteral("全面が揃っています。")}));
    ASSERT_NE(support().window(), nullptr);
    EXPECT_EQ(supportWindow().progressLabel()->text(), QString());
    EXPECT_EQ(supportWindow().formulaLabel()->text(), QString());
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
}

TEST_F(SupportTest, CubeNoTurningProducesIsRefusedBeforeAnythingChanges) {
    CubeState odd = stateAfter("R+U-");
    // Swapping two stickers gives a cube no sequence of turns can make; the start is refused with
    // one message before the start question and the cube is left untouched.
    std::swap(odd.stickersU(4), odd.stickersF(1));
    window().cube().live = odd;
    window().cube().syncSnapshot();
    window().supportAction()->trigger();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0], kStartQuestion);
    EXPECT_EQ(support().window(), nullptr);
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    EXPECT_EQ(window().cube().live.stickers, odd.stickers);
}

// Closing by the frame mid-entry ends the mode as "やめる" does: Idle, manual mode, buttons enabled
// and no running mode.
TEST_F(SupportTest, ClosingTheWindowByItsFrameQuits) {
    window().runFormula(std::string("R+U-F2"));
    script({turn("R+"), [this] { supportWindow().close(); }});
    window().supportAction()->trigger();
    EXPECT_EQ(support().window(), nullptr);
    EXPECT_EQ(window().support().entry().state, SupportState::Idle);
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    for (QWidget* b : fourButtons(window())) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(window().runningMode(), RunningMode::None);
}

// The click on the automatic solve during the wait starts no solve, and the cube keeps the
// scramble.
TEST_F(SupportTest, AutomaticSolveCannotStartWhileTheGuideWaits) {
    window().runFormula(std::string("R+U-F2"));
    bool solveStarted = false;
    script({[&] {
        QTest::mouseClick(window().autoSolveButton(), Qt::LeftButton);
        solveStarted = window().solving();
        QTest::mouseClick(supportWindow().quitButton(), Qt::LeftButton);
    }});
    window().supportAction()->trigger();
    EXPECT_FALSE(solveStarted);
    EXPECT_EQ(window().cube().live.stickers, stateAfter("R+U-F2").stickers);
}

// "開く" while the guide waits would put another cube under the guide's steps.
TEST_F(SupportTest, OpenIsLockedWhileTheGuideWaits) {
    // The confirm callback answers yes, so saving runs without a question.
    window().saveLoad().setConfirm([](const QString&, const QString&) { return true; });
    window().runFormula(std::string("D2"));
    window().saveAction()->trigger();
    window().runFormula(std::string("D2R+U-F2"));
    bool lockedDuring = false;
    CubeState afterOpen;
    // During the wait the open action is disabled and triggering it does not change the cube;
    // after quitting it is enabled and opens the saved "D2" cube.
    script({[&] {
        lockedDuring = !window().loadAction()->isEnabled();
        window().loadAction()->trigger();
        afterOpen = window().cube().live;
        QTest::mouseClick(supportWindow().quitButton(), Qt::LeftButton);
    }});
    const CubeState before = window().cube().live;
    window().supportAction()->trigger();
    EXPECT_TRUE(lockedDuring);
    EXPECT_EQ(afterOpen.stickers, before.stickers);
    EXPECT_TRUE(window().loadAction()->isEnabled());
    window().loadAction()->trigger();
    EXPECT_EQ(window().cube().live.stickers, stateAfter("D2").stickers);
}

// Last: closing ends every wait of the process for good.
TEST_F(SupportTest, ClosingTheMainWindowWhileWaitingEndsCleanly) {
    window().runFormula(std::string("R+U-F2"));
    std::size_t formulasAtClose = 0;
    script({[&] {
        formulasAtClose = formulas_.size();
        window().close();
    }});
    window().supportAction()->trigger();
    EXPECT_EQ(window().settingsWrites(), 1);
    EXPECT_EQ(formulas_.size(), formulasAtClose);
    EXPECT_EQ(window().cube().live.stickers, stateAfter("R+U-F2").stickers);
    EXPECT_TRUE(QFile::exists(folder_.path() + QStringLiteral("/TK222.INI")));
}

}  // namespace
}  // namespace tekora
