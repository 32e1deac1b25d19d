// The automatic solve of the main window, driven through its real buttons:
// which method runs, how the window changes before and after, the stopwatch,
// explanations, pause, abort, refused cubes and closing mid-solve.
//
// The formulas a solve should run come from the headless solver, which runs
// the same methods without any window: the window must pass every request
// through unchanged. The end of every completed solve is checked on the cube
// and on the screen's pixels.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/cube_canvas.h"
#include "display/cube_drawing.h"
#include "display/drawing_surface.h"
#include "display/pixel_probe.h"
#include "main_window_fixture.h"
#include "model/number_text.h"
#include "qstring_print.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solver_fixture.h"
#include "ui/automatic_solve.h"
#include "ui/click_label.h"
#include "ui/history_window.h"
#include "ui/message_dialog.h"
#include "ui/modal_answer.h"
#include "ui/solve_progress.h"

namespace tekora {
namespace {

using testing::hex;
using testing::kFillPoints;
using testing::stateAfter;

// Drives the main window's automatic solve through real clicks and checks each outcome against the
// headless solver's record of the same request. The fixture hooks the window's formula observer
// and message responder: each formula is appended to formulas_ and each message to messages_, and
// the optional duringFormula_ and duringMessage_ hooks then run with the new count. Tests act
// mid-solve through these hooks, often via QTimer::singleShot so the action happens in the solve's
// event-processing waits rather than inside the observer call. ControlLog records the order in
// which controls hide, show, disable and enable. PausedSolveTest adds pause and resume helpers,
// and ClosingMidSolveTest adds close helpers.
constexpr const char* kScramble = "R+U-F2D+L-B2R+U2F-";
// The one message a completed solve shows when explanations are off; tests compare against it
// directly instead of asking the headless record.
const QString kCompletion = QStringLiteral("すべての面が完成しました。");

// One message the window asked to show, as the fixture's responder received it; offerCancel is
// true only when OkCancel buttons were requested.
struct Message {
    QString text;
    QString caption;
    bool offerCancel;
};

// Logs hiding, showing, disabling and enabling of the controls a solve
// changes, and calls `first` at the first entry.
class ControlLog : public QObject {
  public:
    // Only three event kinds are logged, and returning false lets every event reach its widget, so
    // logging never changes what the window does.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString name = watched->objectName();
        // The cast relies on the filter being installed on widgets only, which holds for every
        // list the tests build.
        const auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::HideToParent:
                add("hide " + name);
                break;
            case QEvent::ShowToParent:
                add("show " + name);
                break;
            // EnabledChange arrives after the state has changed, so isEnabled already reports the
            // new state and the entry names it.
            case QEvent::EnabledChange:
                add((widget->isEnabled() ? "enable " : "disable ") + name);
                break;
            default:
                break;
        }
        return false;
    }
    // The entry is stored before onEntry runs, so the callback sees it already counted in entries.
    void add(const QString& entry) {
        entries.push_back(entry);
        if (onEntry) onEntry(entry);
    }

    // Entries from all watched widgets, in the order their events arrived; each reads as the
    // action, a space, then the widget's objectName.
    std::vector<QString> entries;
    // Optional; left empty, entries are only collected.
    std::function<void(const QString&)> onEntry;
};

// Every control the solve hides or disables, in the order in which the start
// changes them: hidden first, then disabled.
std::vector<QWidget*> hiddenDuringSolve(MainWindow& w) {
    // The rotation frame comes first because the expected log starts with its hide, and "hide
    // rotationFrame" and "show rotationFrame" mark when the start and the end begin changing the
    // window.
    std::vector<QWidget*> controls{w.rotationFrame()};
    // Six rows of three buttons give 18 controls.
    for (int row : {0, 1, 2, 3, 4, 5}) {
        // the turn buttons of U, F, R, L, B and D
        for (int i = 0; i < 3; ++i) controls.push_back(w.faceTurnButton(row, i));
    }
    // With the frame, 18 turn buttons, 12 arrows and three groups of six, the list holds 49
    // controls.
    for (int i = 0; i < 12; ++i) controls.push_back(w.turnArrow(i));
    for (int i = 0; i < 6; ++i) controls.push_back(w.faceNameLabel(i));
    for (int i = 0; i < 6; ++i) controls.push_back(w.rotationArrow(i));
    for (int i = 0; i < 6; ++i) controls.push_back(w.faceRowLabel(i));
    // The order matters: ControlsChangeInOrderAndComeBack compares the log entry by entry against
    // this list.
    return controls;
}

// Seven controls, in the order the start disables them and the end re-enables them; both method
// options are included, so the method cannot be switched mid-solve.
std::vector<QWidget*> disabledDuringSolve(MainWindow& w) {
    return {w.undoButton(),      w.resetButton(),   w.scrambleButton(), w.stopwatchButton(),
            w.autoSolveButton(), w.methodOption(0), w.methodOption(1)};
}

// The stickers as colour letters, face by face.
std::string stickers(const CubeState& cube) {
    // Compared as strings, two cubes are equal exactly when every sticker's letter matches.
    return testing::letters(cube.stickers);
}

// A move is two characters; a leading X, Y or Z counts as a whole-cube turn and anything else as a
// face turn. The move must not be empty.
bool isFaceMove(const std::string& move) {
    return move[0] != 'X' && move[0] != 'Y' && move[0] != 'Z';
}

// The formulas a method executes on `start`, headless; `abortAt` (1-based)
// requests the abort inside the execution of that formula.
std::vector<std::string> referenceFormulas(SolveMethodChoice method, const CubeState& start,
                                           bool confirm = false, std::size_t abortAt = 0) {
    // A fresh solver per call, so no abort or confirmation state carries over from an earlier
    // reference run.
    HeadlessSolver solver;
    testing::RecordingHost host(solver.interpreter(), solver.model().live);
    // The abort is requested where the window's user presses it: while that
    // formula is being executed.
    std::size_t executed = 0;
    // The hook runs at each recorded event. Only "execute " events raise the counter, so abortAt
    // is a 1-based formula index: with abortAt 6, the abort is set while the sixth formula runs.
    // With abortAt 0, the counter reaches 1 at its first match and never equals 0, so no abort is
    // requested.
    host.during = [&](std::size_t event) {
        if (host.events[event].rfind("execute ", 0) == 0 && ++executed == abortAt) {
            solver.controls().abortRequested = true;
        }
    };
    // confirm turns on the step-by-step explanations; the host receives every execute and message
    // event in order.
    solver.solve(method, start, confirm, &host);
    std::vector<std::string> formulas;
    for (const std::string& event : host.events) {
        // "execute " is 8 characters, so substr(8) leaves the formula: "execute R+U-" gives
        // "R+U-".
        if (event.rfind("execute ", 0) == 0) formulas.push_back(event.substr(8));
    }
    return formulas;
}

// The message texts a method shows on start, without any abort; "message " is also 8 characters
// long.
std::vector<QString> referenceMessages(SolveMethodChoice method, const CubeState& start,
                                       bool confirm) {
    std::vector<QString> messages;
    for (const std::string& event : testing::record(method, start, confirm).events) {
        if (event.rfind("message ", 0) == 0) {
            messages.push_back(QString::fromStdString(event.substr(8)));
        }
    }
    return messages;
}

class AutomaticSolveTest : public ::testing::Test {
  protected:
    // The settings folder must exist first because the window writes its settings there when it
    // ends.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        window_ = std::make_unique<MainWindow>(folder_.path().toStdString());
        // Counting quits instead of quitting keeps the test process alive and lets expectEndedOnce
        // check that the quit ran exactly once.
        window_->setQuitFunction([this] { ++quits_; });
        // The hook receives the count after the formula is stored, so count 1 means the first
        // formula has just been reported.
        window_->setFormulaObserver([this](const std::string& f) {
            formulas_.push_back(f);
            if (duringFormula_) duringFormula_(formulas_.size());
        });
        // The responder always answers Ok, so no message blocks a solve or cancels it, and each
        // call is recorded before duringMessage_ runs.
        window_->messages().setResponder(
            [this](const QString& text, const QString& caption, MessageButtons buttons) {
                messages_.push_back({text, caption, buttons == MessageButtons::OkCancel});
                if (duringMessage_) duringMessage_(messages_.size());
                return MessageAnswer::Ok;
            });
        testing::recordSolveProgress(*window_, progress_);
        // With animation off and no delay, a solve runs straight through inside the click unless a
        // test sets a delay.
        window_->flags().animEnabled = false;
        window_->flags().animDelayMs = 0;
        window_->show();
    }

    MainWindow& window() { return *window_; }

    // Turns the cube by hand and forgets the moves, as the scramble does.
    void startFrom(const std::string& formula) {
        // runFormula reports through the observer too, so formulas_ and the undo trail are cleared
        // afterwards; formulas_ then holds only the solve's formulas.
        window().runFormula(formula);
        formulas_.clear();
        window().turnRecord().undoTrail.clear();
    }

    // Assertions placed right after this call rely on the solve having ended within the click.
    void clickSolve() { QTest::mouseClick(window().autoSolveButton(), Qt::LeftButton); }

    std::vector<QString> messageTexts() const {
        std::vector<QString> texts;
        for (const Message& m : messages_) texts.push_back(m.text);
        return texts;
    }

    // Checked twice: the model's stickers must equal the solved cube, and the canvas is grabbed
    // and sampled at each slot's fill point. A failing pixel reports its slot's name.
    void expectSolvedOnScreen() {
        EXPECT_EQ(stickers(window().cube().live), stickers(solvedCube()));
        const QImage shown = window().canvas().grab().toImage();
        const CubeState solved = solvedCube();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(hex(testing::colorAtTwips(shown, kFillPoints[slot].twips)),
                      hex(solved.stickers[slot]))
                << kFillPoints[slot].slot;
        }
    }

    // Manual mode again: everything shown and enabled, the solve's buttons hidden.
    void expectManualControls() {
        // The mode label reads the manual text again.
        EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
        for (QWidget* control : hiddenDuringSolve(window())) {
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        }
        for (QWidget* control : disabledDuringSolve(window())) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
        // The pause and abort buttons exist only for the solve and must be hidden again, the
        // stopwatch timer stopped and persistent drawing restored.
        EXPECT_FALSE(window().pauseButton()->isVisible());
        EXPECT_FALSE(window().abortButton()->isVisible());
        EXPECT_FALSE(window().stopwatchTimer()->isActive());
        EXPECT_TRUE(window().surface().persistent());
        EXPECT_FALSE(window().solving());
    }

    // Holds the settings file, TK222.INI, that the window writes when it ends.
    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> window_;
    std::vector<QString> progress_;  // the mode label after each progress text
    // Every formula the window reported, in order.
    std::vector<std::string> formulas_;
    std::vector<Message> messages_;
    // Run after each new formula or message with the running count; null means no action.
    std::function<void(std::size_t count)> duringFormula_;
    std::function<void(std::size_t count)> duringMessage_;
    int quits_ = 0;
};

// ---------------------------------------------------------------------------
// Which method runs, and how a completed solve ends.

TEST_F(AutomaticSolveTest, TheChosenMethodSolvesTheCubeIntoTheStartOrientation) {
    // One case per method option; progress lists the mode label texts in order, and the two lists
    // differ in their fifth and sixth texts.
    struct Case {
        int option;
        SolveMethodChoice method;
        std::vector<QString> progress;  // what the mode label reads, in order
    };
    const Case kCases[] = {
        {0,
         SolveMethodChoice::Method1,
         {"白の１個目移動中", "白の 2 個目移動中", "白の 3 個目移動中", "白の 4 個目移動中",
          "上段三面体の移動中", "上段の向きを揃えます。", "６面完成"}},
        {1,
         SolveMethodChoice::Method2,
         {"白の１個目移動中", "白の 2 個目移動中", "白の 3 個目移動中", "白の 4 個目移動中",
          "逆さまにして黄色の面を揃えます。", "上段三面体の移動中", "６面完成"}},
    };
    // The same scramble is used for both cases, so the reference formulas can be compared across
    // methods.
    const CubeState start = stateAfter(kScramble);
    // If both methods gave the same formulas, matching the reference would not show which method
    // ran.
    ASSERT_NE(referenceFormulas(SolveMethodChoice::Method1, start),
              referenceFormulas(SolveMethodChoice::Method2, start))
        << "the scramble must tell the methods apart";

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.option);
        // Each case starts from a solved cube with the scramble applied, so earlier cases leave
        // nothing behind.
        window().resetCube();
        startFrom(kScramble);
        messages_.clear();
        progress_.clear();
        // A real click on the radio button, so the solve reads the method from the widget, not
        // from the test.
        QTest::mouseClick(window().methodOption(c.option), Qt::LeftButton);
        ASSERT_TRUE(window().methodOption(c.option)->isChecked());
        clickSolve();

        // The window must run exactly the headless formulas, neither adding, dropping nor
        // reordering any.
        EXPECT_EQ(formulas_, referenceFormulas(c.method, start));
        EXPECT_EQ(progress_, c.progress);
        // Explanations are off, so the completion text is the only message.
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, kCompletion);
        EXPECT_EQ(messages_[0].caption, QStringLiteral("確認"));
        EXPECT_FALSE(messages_[0].offerCancel);
        expectSolvedOnScreen();
        expectManualControls();

        // Counted face turns, shown while timing; the trail holds the latest first.
        int faceTurns = 0;
        // Face turns are counted two characters at a time. With i + 1 < size an odd trailing
        // character is skipped: "R+X+U-" counts R+ and U-, giving 2.
        for (const std::string& formula : formulas_) {
            for (std::size_t i = 0; i + 1 < formula.size(); i += 2) {
                faceTurns += isFaceMove(formula.substr(i, 2)) ? 1 : 0;
            }
        }
        EXPECT_EQ(window().turnRecord().moveCount, faceTurns);
        EXPECT_EQ(window().moveCountLabel()->text().toStdString(), numberText(faceTurns));
        // The solve stops the timer but leaves the stopwatch's on/off state as it was.
        EXPECT_TRUE(window().stopwatch().timingOn) << "the stopwatch state stays running";
        // After the solve the step confirmation is Silent, since explanations were off.
        EXPECT_EQ(window().automaticSolve().controls().stepConfirm, StepConfirm::Silent);
        // The solve's turns are kept in the undo trail.
        EXPECT_FALSE(window().turnRecord().undoTrail.empty());
    }
}

// A solve started on a solved cube only turns the cube over and back.
TEST_F(AutomaticSolveTest, ASolvedCubeCompletesWithRotationsOnly) {
    // Both methods are tried; each starts from a freshly reset cube.
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        window().resetCube();
        formulas_.clear();
        messages_.clear();
        QTest::mouseClick(window().methodOption(option), Qt::LeftButton);
        clickSolve();
        // Even a solved cube produces formulas: the turn over and back.
        ASSERT_FALSE(formulas_.empty());
        for (const std::string& formula : formulas_) {
            // Every two-character move of every formula must be a whole-cube turn.
            for (std::size_t i = 0; i < formula.size(); i += 2) {
                EXPECT_FALSE(isFaceMove(formula.substr(i, 2))) << formula;
            }
        }
        EXPECT_EQ(messageTexts(), std::vector<QString>{kCompletion});
        expectSolvedOnScreen();
        // Whole-cube turns are not counted, so the move count stays 0.
        EXPECT_EQ(window().turnRecord().moveCount, 0);
    }
}

// The cube stays open to the user during a solve (click zones, formulas typed
// into the history window): a turn made meanwhile leaves the method's end
// over an unsolved cube, and the end must say so instead of announcing success.
TEST_F(AutomaticSolveTest, ACubeChangedDuringTheSolveIsNotAnnouncedAsComplete) {
    // A delay of 1 ms gives the solve waits in which events are processed, so the scheduled turn
    // can run mid-solve.
    window().flags().animDelayMs = 1;  // waits that let the user act
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option);
        // The user turns during the method's last formula before its end, which
        // is followed only by the turn over and back.
        const std::size_t count =
            referenceFormulas(option == 0 ? SolveMethodChoice::Method1 : SolveMethodChoice::Method2,
                              stateAfter(kScramble))
                .size();
        // At least three formulas are needed so that count - 2 points to a real formula before the
        // final turn over and back.
        ASSERT_GT(count, 3u);
        const struct {
            int option;
            std::size_t atFormula;
        } c{option, count - 2};
        window().resetCube();
        startFrom(kScramble);
        messages_.clear();
        progress_.clear();
        QTest::mouseClick(window().methodOption(c.option), Qt::LeftButton);
        bool turned = false;
        // turned makes the hook fire once, even though the user's own runFormula is reported
        // through the observer and raises the count again.
        duringFormula_ = [&](std::size_t count) {
            if (count != c.atFormula || turned) return;
            turned = true;
            // Scheduled with a zero timeout so the turn runs from the event loop during the
            // solve's wait, as a user's click would, not inside the observer call.
            QTimer::singleShot(0, &window(), [this] { window().runFormula(std::string("R+F-")); });
        };
        clickSolve();
        duringFormula_ = nullptr;
        ASSERT_TRUE(turned);
        // The check below proves something only if the cube really is unsolved in every
        // orientation.
        ASSERT_FALSE(isSolvedAnyOrientation(window().cube().live.stickers))
            << "the solve ended on a solved cube";
        EXPECT_EQ(
            messageTexts(),
            std::vector<QString>{QStringLiteral("途中で状態が変わったため、揃っていません。")});
        EXPECT_EQ(messages_.at(0).caption, QStringLiteral("確認"));
        // The progress never reaches the final completion text.
        EXPECT_TRUE(std::find(progress_.begin(), progress_.end(), QStringLiteral("６面完成")) ==
                    progress_.end());
        expectManualControls();
    }
}

// ---------------------------------------------------------------------------
// The window before, during and after a solve.

TEST_F(AutomaticSolveTest, ControlsChangeInOrderAndComeBack) {
    enum class End { Completed, Aborted };
    // Both endings must restore the window the same way.
    for (End end : {End::Completed, End::Aborted}) {
        SCOPED_TRACE(end == End::Completed ? "completed" : "aborted");
        window().resetCube();
        startFrom(kScramble);
        messages_.clear();
        // Left-overs of earlier use that the start must clear.
        window().timeLabel()->setText(QStringLiteral(" 12"));
        window().moveCountLabel()->setText(QStringLiteral(" 5"));
        window().history().appendLine(std::string("U+ "));
        window().turnRecord().undoTrail = "R+";
        window().turnRecord().moveCount = 7;
        window().automaticSolve().controls().abortRequested = true;
        window().automaticSolve().controls().running = false;

        // One log per run, filtered on every control the solve changes plus the pause and abort
        // buttons.
        ControlLog log;
        std::vector<QWidget*> watched = hiddenDuringSolve(window());
        for (QWidget* control : disabledDuringSolve(window())) watched.push_back(control);
        watched.push_back(window().pauseButton());
        watched.push_back(window().abortButton());
        for (QWidget* control : watched) control->installEventFilter(&log);

        // What the window holds when it starts to change, and when it starts
        // to change back.
        struct Seen {
            QString mode, time, count;
            bool timerActive = false;
            int historyLines = -1;
            SolveControls controls;
            TurnRecord record;
            StopwatchState stopwatch;
        };
        std::vector<Seen> seen;
        log.onEntry = [&](const QString& entry) {
            // Only the two rotation frame entries take snapshots, so exactly two are expected.
            if (entry != "hide rotationFrame" && entry != "show rotationFrame") return;
            seen.push_back({window().modeLabel()->text(), window().timeLabel()->text(),
                            window().moveCountLabel()->text(),
                            window().stopwatchTimer()->isActive(),
                            window().history().window().historyList()->count(),
                            window().automaticSolve().controls(), window().turnRecord(),
                            window().stopwatch()});
        };
        bool persistentDuring = true;
        std::size_t entriesAtFirstFormula = 0;
        // At the first formula the log size shows how much of the preparation is already done. In
        // the aborted run, the abort is clicked here, so the reference abort index is 1.
        duringFormula_ = [&](std::size_t count) {
            if (count != 1) return;
            entriesAtFirstFormula = log.entries.size();
            persistentDuring = window().surface().persistent();
            if (end == End::Aborted) QTest::mouseClick(window().abortButton(), Qt::LeftButton);
        };
        clickSolve();
        duringFormula_ = nullptr;

        // The expected log: hides, disables, then the pause and abort buttons shown; the end
        // mirrors this with shows, enables, and those two hidden.
        std::vector<QString> expected;
        for (QWidget* control : hiddenDuringSolve(window())) {
            expected.push_back("hide " + control->objectName());
        }
        for (QWidget* control : disabledDuringSolve(window())) {
            expected.push_back("disable " + control->objectName());
        }
        expected.push_back("show pauseButton");
        expected.push_back("show abortButton");
        // 49 hidden controls, 7 disabled ones and 2 shown buttons make 58 entries before the first
        // formula.
        const std::size_t preparing = expected.size();
        for (QWidget* control : hiddenDuringSolve(window())) {
            expected.push_back("show " + control->objectName());
        }
        for (QWidget* control : disabledDuringSolve(window())) {
            expected.push_back("enable " + control->objectName());
        }
        expected.push_back("hide pauseButton");
        expected.push_back("hide abortButton");
        EXPECT_EQ(log.entries, expected);
        EXPECT_EQ(entriesAtFirstFormula, preparing) << "the window is ready before the first move";
        // The fixture's delay is 0 here, so drawing is not persistent during the solve.
        EXPECT_FALSE(persistentDuring) << "no pause: each drawing step goes to the screen";

        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].mode, QStringLiteral("自動モード"));
        // At the start the time and count texts are emptied, the timer runs, the history list is
        // cleared, and the abort request, trail and count are reset.
        EXPECT_TRUE(seen[0].time.isEmpty());
        EXPECT_TRUE(seen[0].count.isEmpty());
        EXPECT_TRUE(seen[0].timerActive);
        EXPECT_EQ(seen[0].historyLines, 0);
        EXPECT_EQ(seen[0].controls.stepConfirm, StepConfirm::Silent);
        EXPECT_TRUE(seen[0].controls.running);
        EXPECT_TRUE(seen[0].stopwatch.timingOn);
        EXPECT_EQ(seen[0].record.moveCount, 0);
        EXPECT_FALSE(seen[0].controls.abortRequested);
        EXPECT_TRUE(seen[0].record.undoTrail.empty());
        // By the time the end starts showing controls again, the mode label already reads manual
        // and the timer is stopped.
        EXPECT_EQ(seen[1].mode, QStringLiteral("手動モード"));
        EXPECT_FALSE(seen[1].timerActive);

        expectManualControls();
        if (end == End::Completed) {
            EXPECT_EQ(messageTexts(), std::vector<QString>{kCompletion});
            expectSolvedOnScreen();
        } else {
            EXPECT_TRUE(messages_.empty()) << "an aborted solve ends silently";
            // Aborted during the first formula, the window must stop exactly where the headless
            // solver stops for abortAt 1.
            EXPECT_EQ(formulas_, referenceFormulas(SolveMethodChoice::Method1,
                                                   stateAfter(kScramble), false, 1));
            EXPECT_NE(stickers(window().cube().live), stickers(solvedCube()));
        }
        // The filters are removed before the local log goes out of scope at the end of the
        // iteration.
        for (QWidget* control : watched) control->removeEventFilter(&log);
    }
}

// The time shown goes on from what the stopwatch had gathered, and stops when
// the method completes.
TEST_F(AutomaticSolveTest, StopwatchRunsDuringTheSolveAndStopsAtCompletion) {
    // The clock returns fractional seconds. The start stores the whole seconds, 5000, which the
    // check on startSeconds confirms.
    double now = 5000.4;
    window().setSecondsClock([&now] { return now; });
    // Three seconds gathered before the solve, which the shown time must continue from.
    window().stopwatch().elapsedSeconds = 3;
    startFrom(kScramble);

    bool activeAtFirstMove = false;
    int startSeconds = 0;
    QString shownAtFirstMove;
    duringFormula_ = [&](std::size_t count) {
        if (count != 1) return;
        activeAtFirstMove = window().stopwatchTimer()->isActive();
        startSeconds = window().stopwatch().timerStartSeconds;
        // Seven seconds later the clock reads 5007.4; the tick shows 3 + (5007 - 5000) = 10,
        // checked as " 10".
        now += 7.0;
        window().stopwatchTick();
        shownAtFirstMove = window().timeLabel()->text();
    };
    bool activeAtCompletion = true;
    // Runs while the completion message is open, so it shows whether the timer was stopped before
    // the message.
    duringMessage_ = [&](std::size_t) {
        activeAtCompletion = window().stopwatchTimer()->isActive();
    };
    clickSolve();

    EXPECT_TRUE(activeAtFirstMove);
    EXPECT_EQ(window().stopwatchTimer()->interval(), 1000);
    EXPECT_EQ(startSeconds, 5000);
    EXPECT_EQ(shownAtFirstMove, QStringLiteral(" 10"));
    EXPECT_FALSE(activeAtCompletion) << "stopped before the completion message";
    EXPECT_FALSE(window().stopwatchTimer()->isActive());
    EXPECT_EQ(window().timeLabel()->text(), QStringLiteral(" 10")) << "the time shown stays";
    // The solve leaves the gathered seconds at 3; only the shown text holds 10.
    EXPECT_EQ(window().stopwatch().elapsedSeconds, 3);
    EXPECT_TRUE(window().stopwatch().timingOn);

    // The next "ON/OFF" takes the shown seconds in.
    QTest::mouseClick(window().stopwatchButton(), Qt::LeftButton);
    // The ON/OFF click takes the shown 10 seconds in.
    EXPECT_EQ(window().stopwatch().elapsedSeconds, 10);
}

// ---------------------------------------------------------------------------
// Explanations.

TEST_F(AutomaticSolveTest, ExplanationsFollowTheCheckBox) {
    // The two click counts toggle the check box at set moments: at the second message or at the
    // first formula.
    struct Case {
        const char* name;
        SolveMethodChoice method;
        bool ticked;
        int clicksAtSecondMessage;  // on "手順ごとに確認", while the second message is open
        int clicksAtFirstMove;
    };
    // One click at the second message clears the box and two clear it then tick it again, yet both
    // expect only the first two explanations and the completion. Once cleared mid-solve,
    // explanations do not come back. Ticking at the first move brings no explanations either.
    const Case kCases[] = {
        {"unticked", SolveMethodChoice::Method1, false, 0, 0},
        {"ticked, method 1", SolveMethodChoice::Method1, true, 0, 0},
        {"ticked, method 2", SolveMethodChoice::Method2, true, 0, 0},
        {"ticked, cleared mid-solve", SolveMethodChoice::Method1, true, 1, 0},
        {"ticked, cleared and ticked again", SolveMethodChoice::Method2, true, 2, 0},
        {"ticked only mid-solve", SolveMethodChoice::Method1, false, 0, 1},
    };
    const CubeState start = stateAfter(kScramble);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        window().resetCube();
        startFrom(kScramble);
        messages_.clear();
        // Set directly, not clicked, since this is the state before the solve.
        window().stepByStepCheck()->setChecked(c.ticked);
        // Checking a radio button selects that method for the click that follows.
        window().methodOption(c.method == SolveMethodChoice::Method1 ? 0 : 1)->setChecked(true);
        // Count 2 means the second message is open: the responder has recorded it and has not yet
        // returned.
        duringMessage_ = [&](std::size_t count) {
            if (count != 2) return;
            for (int i = 0; i < c.clicksAtSecondMessage; ++i) {
                QTest::mouseClick(window().stepByStepCheck(), Qt::LeftButton);
            }
        };
        duringFormula_ = [&](std::size_t count) {
            if (count != 1) return;
            for (int i = 0; i < c.clicksAtFirstMove; ++i) {
                QTest::mouseClick(window().stepByStepCheck(), Qt::LeftButton);
            }
        };
        clickSolve();
        duringMessage_ = nullptr;
        duringFormula_ = nullptr;

        std::vector<QString> expected;
        if (!c.ticked) {
            expected = {kCompletion};
        } else if (c.clicksAtSecondMessage == 0) {
            // With the box ticked throughout, the window must show every explanation the headless
            // solver gives with confirmation on.
            expected = referenceMessages(c.method, start, true);
            ASSERT_GT(expected.size(), 6u);
            EXPECT_EQ(expected.front(), QStringLiteral("まず白の面を揃えます。\r\n"
                                                       "白・赤・青の三面体を正面に持ってきます。"));
            EXPECT_EQ(expected[1], QStringLiteral("次に白・青・橙の三面体を正面に持ってきます。"));
            EXPECT_EQ(expected.back(), kCompletion);
        } else {
            const std::vector<QString> all = referenceMessages(c.method, start, true);
            // The first two explanations, already shown before the box was cleared, followed by
            // the completion text.
            expected = {all[0], all[1], kCompletion};
        }
        EXPECT_EQ(messageTexts(), expected);
        for (const Message& m : messages_) {
            EXPECT_EQ(m.caption, QStringLiteral("確認"));
            EXPECT_FALSE(m.offerCancel);
        }
        EXPECT_EQ(stickers(window().cube().live), stickers(solvedCube()));
        // Compared with the reference without confirmation: explanations must not change any move.
        EXPECT_EQ(formulas_, referenceFormulas(c.method, start)) << "explanations change no move";
    }
}

// ---------------------------------------------------------------------------
// Pause and abort through the buttons.

class PausedSolveTest : public AutomaticSolveTest {
  protected:
    void SetUp() override {
        AutomaticSolveTest::SetUp();
        // A delay of 2 ms gives the waits in which the scheduled pause click runs.
        window().flags().animDelayMs = 2;  // the solve processes events in its waits
        startFrom(kScramble);
    }

    // Clicks "停止/再開" in the wait that follows the first quarter turn of
    // formula `at`; `whilePaused` runs inside the pause and must resume.
    void pauseAt(std::size_t at, std::function<void()> whilePaused) {
        duringFormula_ = [this, at, whilePaused](std::size_t count) {
            if (count != at) return;
            QTimer::singleShot(0, &window(), [this, whilePaused] {
                formulasAtPause = formulas_.size();
                cubeAtPause = stickers(window().cube().live);
                QTimer::singleShot(100, &window(), whilePaused);
                QTest::mouseClick(window().pauseButton(), Qt::LeftButton);
                pauseReturned = true;
            });
        };
    }

    // The state read here, just before the click that resumes, shows what happened while paused.
    void resume() {
        formulasAtResume = formulas_.size();
        cubeAtResume = stickers(window().cube().live);
        runningInPause = window().automaticSolve().controls().running;
        stopShownInPause = window().pauseButton()->isVisible();
        QTest::mouseClick(window().pauseButton(), Qt::LeftButton);
    }

    std::size_t formulasAtPause = 0;
    std::size_t formulasAtResume = 0;
    std::string cubeAtPause;
    std::string cubeAtResume;
    // These defaults are the opposite of what the tests expect, so a resume that never ran fails
    // the checks.
    bool runningInPause = true;
    bool stopShownInPause = false;
    bool pauseReturned = false;
};

TEST_F(PausedSolveTest, PauseHoldsTheSolveUntilPressedAgain) {
    // The scrambled cube after SetUp, used as the reference start.
    const CubeState start = window().cube().live;
    pauseAt(6, [this] {
        QTest::qWait(150);  // time passes: nothing moves
        resume();
    });
    clickSolve();

    EXPECT_TRUE(pauseReturned);
    EXPECT_EQ(formulasAtPause, 6u);
    // No formula ran and the cube did not change between pausing and resuming, despite the 150 ms
    // wait.
    EXPECT_EQ(formulasAtResume, formulasAtPause);
    EXPECT_EQ(cubeAtResume, cubeAtPause);
    EXPECT_FALSE(runningInPause);
    EXPECT_TRUE(stopShownInPause);
    EXPECT_TRUE(window().automaticSolve().controls().running);
    // Resumed where it stopped: the very moves of an uninterrupted solve.
    EXPECT_EQ(formulas_, referenceFormulas(SolveMethodChoice::Method1, start));
    EXPECT_EQ(messageTexts(), std::vector<QString>{kCompletion});
    expectSolvedOnScreen();
    expectManualControls();
}

TEST_F(PausedSolveTest, AbortDuringAPauseActsOnlyAfterResuming) {
    const CubeState start = window().cube().live;
    std::size_t formulasAfterAbortClick = 0;
    bool abortInPause = false;
    pauseAt(6, [&] {
        QTest::mouseClick(window().abortButton(), Qt::LeftButton);
        // The abort click sets the request at once, even while paused.
        abortInPause = window().automaticSolve().controls().abortRequested;
        QTest::qWait(150);
        formulasAfterAbortClick = formulas_.size();
        resume();
    });
    window().timeLabel()->setText(QString());
    clickSolve();

    EXPECT_TRUE(pauseReturned);
    EXPECT_TRUE(abortInPause);
    // No formula ran in the pause after the abort click: the abort does not end the pause.
    EXPECT_EQ(formulasAfterAbortClick, formulasAtPause) << "the pause outlasts the abort";
    EXPECT_EQ(cubeAtResume, cubeAtPause);
    // After resuming the method runs on to its next check point and stops there.
    const std::vector<std::string> expected =
        referenceFormulas(SolveMethodChoice::Method1, start, false, 6);
    EXPECT_EQ(formulas_, expected);
    // The abort must really shorten the solve compared with an uninterrupted one.
    EXPECT_LT(expected.size(), referenceFormulas(SolveMethodChoice::Method1, start).size());
    EXPECT_GE(formulas_.size(), formulasAtPause);
    EXPECT_TRUE(messages_.empty());
    EXPECT_NE(stickers(window().cube().live), stickers(solvedCube()));
    expectManualControls();

    // The picture shows the cube as far as the method got.
    const QImage shown = window().canvas().grab().toImage();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(hex(testing::colorAtTwips(shown, kFillPoints[slot].twips)),
                  hex(window().cube().live.stickers[slot]))
            << kFillPoints[slot].slot;
    }
}

// ---------------------------------------------------------------------------
// Only one solve at a time.

TEST_F(AutomaticSolveTest, NoSecondSolveStartsWhileOneRuns) {
    const CubeState start = stateAfter(kScramble);
    startFrom(kScramble);
    bool buttonEnabled = true;
    bool optionsEnabled = true;
    // At the third formula the test tries to start again three ways: the disabled button, the
    // other method option and a direct call to run().
    duringFormula_ = [&](std::size_t count) {
        if (count != 3) return;
        buttonEnabled = window().autoSolveButton()->isEnabled();
        optionsEnabled =
            window().methodOption(0)->isEnabled() || window().methodOption(1)->isEnabled();
        QTest::mouseClick(window().autoSolveButton(), Qt::LeftButton);
        QTest::mouseClick(window().methodOption(1), Qt::LeftButton);
        // The direct call bypasses the disabled button; the solve still reports only one run's
        // formulas, so it must not start a second solve inside the first.
        window().automaticSolve().run();
    };
    clickSolve();
    EXPECT_FALSE(buttonEnabled);
    EXPECT_FALSE(optionsEnabled);
    // Clicking the disabled option left method 1 selected.
    EXPECT_TRUE(window().methodOption(0)->isChecked());
    EXPECT_EQ(formulas_, referenceFormulas(SolveMethodChoice::Method1, start));
    EXPECT_EQ(messageTexts(), std::vector<QString>{kCompletion});
    expectSolvedOnScreen();
    expectManualControls();
}

// The history window appears for the solve when its box is ticked, even after
// the user hid it with its own button.
TEST_F(AutomaticSolveTest, HistoryWindowShowsWhenItsBoxIsTicked) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        window().resetCube();
        startFrom(kScramble);
        // The box is set first, then the history window is hidden, as the user's own button would
        // hide it.
        window().historyCheck()->setChecked(ticked);
        window().history().hide();
        bool shownDuring = false;
        duringFormula_ = [&](std::size_t count) {
            if (count == 1) shownDuring = window().history().window().isVisible();
        };
        clickSolve();
        duringFormula_ = nullptr;
        EXPECT_EQ(shownDuring, ticked);
        // The list holds this solve's formulas only.
        QStringList lines;
        QListWidget* list = window().history().window().historyList();
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        // The list is cleared at the start of the solve, so its joined lines begin with the
        // solve's first formula.
        EXPECT_TRUE(lines.join(QString()).startsWith(QString::fromStdString(formulas_.front())));
    }
}

// With a pause after each move the picture reaches the screen through the
// event loop; without one, each step is pushed to the screen at once.
TEST_F(AutomaticSolveTest, PersistentSurfaceIsOffOnlyWithoutAPause) {
    for (int delay : {0, 1}) {
        SCOPED_TRACE(delay);
        window().resetCube();
        startFrom(kScramble);
        // The delay is set after startFrom, so the scramble itself runs without waits.
        window().flags().animDelayMs = static_cast<std::int16_t>(delay);
        bool persistentDuring = true;
        duringFormula_ = [&](std::size_t count) {
            if (count == 2) persistentDuring = window().surface().persistent();
        };
        clickSolve();
        duringFormula_ = nullptr;
        // Drawing is persistent during the solve only when there is a delay, and always persistent
        // again afterwards.
        EXPECT_EQ(persistentDuring, delay != 0);
        EXPECT_TRUE(window().surface().persistent());
        expectSolvedOnScreen();
    }
}

// ---------------------------------------------------------------------------
// Cubes that no turning produces.

TEST_F(AutomaticSolveTest, ImpossibleCubeIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, char>> stickers;  // slot, colour letter
    };
    // From the cube after "R+U-": one corner twisted in place, and two
    // stickers of one corner swapped (its colours run the mirrored way).
    const CubeState base = stateAfter("R+U-");
    // Reads the colour letter at a slot named by face and position, such as "R3".
    const auto letterAt = [&](const char* slot) {
        return colorLetter(base.stickers[slotIndex(slot[0], slot[1])])[0];
    };
    // The twisted corner moves three stickers round in a cycle: U4 takes R3's colour, F1 takes
    // U4's and R3 takes F1's. The mirrored corner swaps F1 and R3.
    const Case kCases[] = {
        {"twisted corner",
         {{"U4", letterAt("R3")}, {"F1", letterAt("U4")}, {"R3", letterAt("F1")}}},
        {"mirrored corner", {{"F1", letterAt("R3")}, {"R3", letterAt("F1")}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        window().resetCube();
        startFrom("R+U-");
        for (const auto& [slot, letter] : c.stickers) {
            ColorCode colour = 0;
            // Finds the colour code whose letter matches; it stays 0 if no colour matches.
            for (ColorCode candidate : {colorW, colorR, colorB, colorO, colorG, colorY}) {
                if (colorLetter(candidate)[0] == letter) colour = candidate;
            }
            window().cube().live.stickers[slotIndex(slot[0], slot[1])] = colour;
        }
        // Repainted so that pictureBefore shows the changed stickers.
        window().drawing().paintStickers();
        const Solvability verdict = checkSolvable(window().cube().live);
        // The solvability check must refuse the cube, or the case would test nothing.
        ASSERT_FALSE(verdict.solvable());

        // Things a solve would change.
        window().stepByStepCheck()->setChecked(true);
        window().automaticSolve().controls().stepConfirm = StepConfirm::Off;
        window().turnRecord().undoTrail = "U-R+";
        window().turnRecord().moveCount = 2;
        window().stopwatch().timingOn = false;
        window().timeLabel()->setText(QStringLiteral(" 9"));
        window().moveCountLabel()->setText(QStringLiteral(" 2"));
        window().history().clearList();
        window().history().appendLine(std::string("R+ U- "));
        const CubeState before = window().cube().live;
        const std::string trailBefore = window().turnRecord().undoTrail;
        const QImage pictureBefore = window().canvas().grab().toImage();
        messages_.clear();
        bool controlsAtNotice = false;
        // Read while the notice is open: the turn buttons are still shown and the pause button
        // hidden, so the window never switched to solve mode.
        duringMessage_ = [&](std::size_t) {
            controlsAtNotice =
                window().upTurnButton(0)->isVisible() && !window().pauseButton()->isVisible();
        };

        clickSolve();
        duringMessage_ = nullptr;

        ASSERT_EQ(messages_.size(), 1u);
        // The window shows the checker's own message, which spans two lines.
        EXPECT_EQ(messages_[0].text, QString::fromStdString(verdict.message));
        EXPECT_TRUE(messages_[0].text.contains(QStringLiteral("\r\n")));
        EXPECT_EQ(messages_[0].caption, QStringLiteral("確認"));
        EXPECT_FALSE(messages_[0].offerCancel);
        EXPECT_TRUE(controlsAtNotice) << "the window does not change for a refused cube";
        EXPECT_TRUE(formulas_.empty());
        EXPECT_EQ(stickers(window().cube().live), stickers(before));
        EXPECT_EQ(window().turnRecord().undoTrail, trailBefore);
        EXPECT_EQ(window().turnRecord().moveCount, 2);
        EXPECT_FALSE(window().stopwatch().timingOn);
        EXPECT_EQ(window().automaticSolve().controls().stepConfirm, StepConfirm::Off);
        EXPECT_EQ(window().timeLabel()->text(), QStringLiteral(" 9"));
        EXPECT_EQ(window().moveCountLabel()->text(), QStringLiteral(" 2"));
        EXPECT_EQ(window().history().window().historyList()->count(), 1);
        // Pixel-equal: nothing was redrawn differently.
        EXPECT_TRUE(window().canvas().grab().toImage() == pictureBefore);
        expectManualControls();
        // Unticked again so that the next case starts from the same box state.
        window().stepByStepCheck()->setChecked(false);
    }
}

// ---------------------------------------------------------------------------
// Closing the main window mid-solve ends the program at once: the settings are
// written once and no move follows the close.

std::vector<std::string> iniLines(const QString& path) {
    // Read in binary so the CRLF line ends are kept. Text after the last CRLF is dropped:
    // "a\r\nb\r\n" gives two lines, "a\r\nb" gives one.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = text.str();
    for (std::size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(all.substr(start, end - start));
    }
    return lines;
}

class ClosingMidSolveTest : public AutomaticSolveTest {
  protected:
    void SetUp() override {
        AutomaticSolveTest::SetUp();
        startFrom(kScramble);
    }

    // Runs a solve that something set up beforehand closes; returns its milliseconds.
    qint64 solveAndClose() {
        QElapsedTimer clock;
        clock.start();
        clickSolve();
        return clock.elapsed();
    }

    // Snapshots taken just before the close, so expectEndedOnce can show that nothing moved
    // afterwards.
    void close() {
        formulasAtClose = formulas_.size();
        cubeAtClose = stickers(window().cube().live);
        window().close();
    }

    // One end: the ending has started, one quit, one settings write of 14 lines, no formula and no
    // turn after the close. A second close must not write the settings again.
    void expectEndedOnce() {
        EXPECT_TRUE(window().flags().ending.started());
        EXPECT_EQ(quits_, 1);
        EXPECT_EQ(window().settingsWrites(), 1);
        EXPECT_EQ(iniLines(folder_.filePath(QStringLiteral("TK222.INI"))).size(), 14u);
        EXPECT_EQ(formulas_.size(), formulasAtClose) << "no move after the close";
        EXPECT_EQ(stickers(window().cube().live), cubeAtClose);
        EXPECT_FALSE(window().solving());
        window().close();
        EXPECT_EQ(window().settingsWrites(), 1);
    }

    std::size_t formulasAtClose = 0;
    std::string cubeAtClose;
};

TEST_F(ClosingMidSolveTest, ClosingDuringAMoveEndsTheSolve) {
    // One wait would last 20 seconds; closing at 100 ms and returning in under 5 seconds shows the
    // wait was cut short.
    window().flags().animDelayMs = 20000;
    QTimer::singleShot(100, &window(), [this] { close(); });
    EXPECT_LT(solveAndClose(), 5000);
    // The close came during the first formula's wait.
    EXPECT_EQ(formulasAtClose, 1u);
    EXPECT_TRUE(messages_.empty());
    expectEndedOnce();
}

TEST_F(ClosingMidSolveTest, ClosingDuringThePauseEndsTheSolve) {
    window().flags().animDelayMs = 2;
    bool paused = false;
    // At formula 4 the pause is clicked from the event loop, and 100 ms into the pause the window
    // is closed.
    duringFormula_ = [&](std::size_t count) {
        if (count != 4) return;
        QTimer::singleShot(0, &window(), [&] {
            QTimer::singleShot(100, &window(), [&] {
                // paused checks that the close really came while the solve was held.
                paused = !window().automaticSolve().controls().running;
                close();
            });
            QTest::mouseClick(window().pauseButton(), Qt::LeftButton);
        });
    };
    EXPECT_LT(solveAndClose(), 5000);
    EXPECT_TRUE(paused);
    EXPECT_EQ(formulasAtClose, 4u);
    EXPECT_TRUE(messages_.empty());
    expectEndedOnce();
}

// The real dialog, open with the first explanation: the close shuts it, the
// solve returns without a move and the dialog's place is kept in the settings.
TEST_F(ClosingMidSolveTest, ClosingWhileAnExplanationIsOpenShutsIt) {
    // An empty responder lets the real message dialog open.
    window().messages().setResponder({});
    window().stepByStepCheck()->setChecked(true);
    QPoint dialogAt;
    QString shownText;
    testing::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<MessageDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownText = dialog->textLabel()->text();
        // The dialog is moved, and its position read back, so the saved settings can be compared
        // with where it actually is.
        dialog->move(90, 120);
        dialogAt = dialog->pos();
        close();
    });
    // Should the close leave the dialog open, this answers it, so that the
    // test fails instead of hanging.
    bool leftOpen = false;
    // The 4-second fallback lies inside the 5-second bound checked below.
    QTimer::singleShot(4000, &window(), [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            leftOpen = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    EXPECT_LT(solveAndClose(), 5000);
    EXPECT_FALSE(leftOpen) << "the close left the explanation open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the explanation is still open";
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("まず白の面を揃えます。")));
    // The close came before any move.
    EXPECT_EQ(formulasAtClose, 0u);
    expectEndedOnce();
    const std::vector<std::string> lines = iniLines(folder_.filePath(QStringLiteral("TK222.INI")));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[6], numberText(dialogAt.x() * 15));
    EXPECT_EQ(lines[7], numberText(dialogAt.y() * 15));
}

}  // namespace
}  // namespace tekora
