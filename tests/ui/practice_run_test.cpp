// Timed practice solves on the real main window: scrambled, turned by its own
// controls and the history window's box, timed on a clock the test moves,
// and found afterwards in the practice store's file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <variant>

#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"
#include "model/formula_text.h"
#include "practice/practice_store.h"
#include "solver/guided_solve.h"
#include "solver/shortest_solution.h"
#include "ui/history_window.h"
#include "ui/key_presses.h"
#include "ui/main_window_fixture.h"
#include "ui/message_dialog.h"
#include "ui/practice_fixture.h"
#include "ui/practice_preferences.h"
#include "ui/practice_run.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_window.h"

namespace tekora::testing {
namespace {

using practice::Penalty;

// Each act drives one control of the windows through act(). Only Wait moves the clock.
enum class Act {
    Scramble,     // "スクランブル"
    Wait,         // the clock moves on by `ms`
    FaceButton,   // the main window's "R ＋" button
    UpButton,     // the main window's "U ＋" button
    Undo,         // "１手戻す"
    Rotate,       // a whole-cube turn, and back
    KeyInverse,   // the scramble's inverse on the keyboard, a half turn as two presses
    TypeInverse,  // the scramble's inverse typed into the history window, as one formula
    Abandon,      // "やめる"
};

struct Step {
    Act act;
    // Used only by Act::Wait.
    std::int64_t ms = 0;
};

struct FlowCase {
    const char* name;
    bool inspection;
    std::vector<Step> steps;
    bool recorded;
    std::int64_t timeMs = 0;
    Penalty penalty = Penalty::None;
    // For example, 2 when a turn and its reversal were both kept.
    int extraTurns = 0;             // face turns beyond the scramble's inverse
    // Compared with the verdict label only when nothing is recorded and this is non-null.
    const char* verdict = nullptr;  // when nothing is recorded
};

// The clock is moved only by act(Wait) and by direct writes to clockMs_. Unlike the own-cube
// fixture, nothing ticks or processes events here.
class PracticeRunTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window().setMillisecondsClock([this] { return clockMs_; });
        run().setDateClock([] { return std::int64_t{1'700'000'000'000}; });
        run().setScrambleSeed(2222);
        // PracticeOnABusyStore clears openAtStart_ in its constructor, which runs before SetUp, so
        // the window stays closed there.
        if (!openAtStart_) return;
        run().openWindow();
        ASSERT_NE(run().window(), nullptr);
        // Formulas typed into the history window's box.
        window().history().show();
    }

    PracticeRun& run() { return linkedPractice(window()).practice(); }
    PracticeWindow& practiceWindow() { return *run().window(); }

    void act(const Step& step) {
        switch (step.act) {
            case Act::Scramble:
                practiceWindow().scrambleButton()->click();
                break;
            case Act::Wait:
                clockMs_ += step.ms;
                break;
            case Act::FaceButton:
                window().rightTurnButton(0)->click();
                break;
            case Act::UpButton:
                window().upTurnButton(0)->click();
                break;
            case Act::Undo:
                window().undoButton()->click();
                break;
            case Act::Rotate:
                // A whole-cube turn and its reversal leave the stickers as they were. The practice
                // is expected not to start timing for them.
                window().runFormula(std::string("Y+"));
                window().runFormula(std::string("Y-"));
                break;
            case Act::KeyInverse:
                // Keyed one KeyPress at a time. The inverse of the scramble's formula solves the
                // scramble.
                for (const KeyPress& key : keyPressesFor(invertFormula(run().scrambleFormula()))) {
                    press(window(), key);
                }
                break;
            case Act::TypeInverse: {
                // The whole inverse goes into the history window's box as a single formula.
                HistoryWindow& history = window().history().window();
                history.formulaEdit()->setText(
                    QString::fromStdString(invertFormula(run().scrambleFormula())));
                history.enterButton()->click();
                break;
            }
            case Act::Abandon:
                practiceWindow().abandonButton()->click();
                break;
        }
    }

    // The store file is opened afresh, independently of the run's own store. Solves from every
    // session are gathered in the order the store lists them.
    std::vector<practice::Solve> solvesInFile() {
        practice::OpenedStore opened =
            practice::openPracticeStore(practice::practiceStorePath(folder_.path().toStdString()));
        // EXPECT rather than ASSERT, so a failed open is reported and the empty result is still
        // returned.
        EXPECT_TRUE(std::holds_alternative<practice::open_result::Opened>(opened.result));
        const auto sessions = opened.store.sessions();
        std::vector<practice::Solve> all;
        for (const auto& session : sessions.value) {
            const auto solves = opened.store.solves(session.id);
            all.insert(all.end(), solves.value.begin(), solves.value.end());
        }
        return all;
    }

    std::int64_t clockMs_ = 1'000'000;
    bool openAtStart_ = true;
};

class PracticeFlow : public PracticeRunTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(PracticeFlow, RecordsWhatTheLearnerDid) {
    const FlowCase& c = GetParam();
    practiceWindow().setInspectionEnabled(c.inspection);
    int scrambleLength = 0;
    for (const Step& step : c.steps) {
        act(step);
        if (step.act == Act::Scramble) {
            // This length is kept for the checks after the loop. A later Scramble step overwrites
            // it with the new scramble's length.
            scrambleLength = run().solve().scramble().optimalLength;
            EXPECT_EQ(window().runningMode(), RunningMode::Practice);
            // The scramble's own turns are not counted as moves and are kept out of the undo
            // trail.
            EXPECT_EQ(window().moveCountLabel()->text(), QString()) << "the scramble was counted";
            EXPECT_EQ(window().turnRecord().undoTrail, "") << "the scramble can be undone";
            // The cube is exactly the scramble's optimal length from solved.
            EXPECT_EQ(shortestDistance(window().cube().live.stickers), scrambleLength);
        }
    }
    // Solving, abandoning or typing the solution as one formula each leave the window in no mode.
    EXPECT_EQ(window().runningMode(), RunningMode::None);
    const std::vector<practice::Solve> solves = solvesInFile();
    if (!c.recorded) {
        EXPECT_TRUE(solves.empty());
        if (c.verdict) {
            EXPECT_EQ(practiceWindow().verdictLabel()->text().toStdString(), c.verdict);
        }
        return;
    }
    ASSERT_EQ(solves.size(), 1u);
    const practice::Solve& solve = solves.front();
    // Only waits after the first face turn count. In TurnedUndoneAndKeyed, 3000+1500 = 4500, and
    // the first 2000 is not counted. In ScrambledAgainMidSolve, the new scramble's first turn is
    // undone and the inverse keyed with no wait between, so the time is 0.
    EXPECT_EQ(solve.timeMs, c.timeMs);
    // Inspection up to 15000 ms adds no penalty, 16000 gives PlusTwo and 17001 gives DNF. The time
    // itself stays the measured 1200 or 800 ms.
    EXPECT_EQ(solve.penalty, c.penalty);
    EXPECT_EQ(solve.optimalLength, scrambleLength);
    // In TurnedUndoneAndKeyed, R+ and its immediate undo cancel, but U+ and the later U− both
    // count, so there are 2 extra turns.
    EXPECT_EQ(solve.faceTurns, scrambleLength + c.extraTurns);
    EXPECT_EQ(solve.scramble, run().solve().scramble().notation);
    // Every move turned is kept, in order: turned on the scramble they solve it.
    EXPECT_TRUE(isSolvedAnyOrientation(stateAfter(run().scrambleFormula() + solve.moves).stickers))
        << solve.moves;
    EXPECT_TRUE(isSolvedAnyOrientation(window().cube().live.stickers));
    // With no extra turns the label holds one fixed text. Otherwise its text carries the extra
    // count.
    const QString verdict = c.extraTurns == 0
                                ? QStringLiteral("最短手数で解けました")
                                : QStringLiteral("あと %1 手で最短").arg(c.extraTurns);
    EXPECT_EQ(practiceWindow().verdictLabel()->text(), verdict);
}

// The clock moves only with Wait: a solve's time is the sum of the waits
// between its first face turn and the turn that solved it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PracticeFlow,
    ::testing::Values(
        // U+, R+, R- and U-: the two undos cancel only what they follow at once.
        FlowCase{"TurnedUndoneAndKeyed",
                 false,
                 {{Act::Scramble},
                  {Act::Wait, 2000},
                  {Act::UpButton},
                  {Act::FaceButton},
                  {Act::Wait, 3000},
                  {Act::Undo},
                  {Act::Undo},
                  {Act::Rotate},
                  {Act::Wait, 1500},
                  {Act::KeyInverse}},
                 true,
                 4500,
                 Penalty::None,
                 2},
        // Half turns typed as two presses count once, as the shortest solution counts them.
        FlowCase{"KeyedAtOnceHalfTurnsCountOnce",
                 false,
                 {{Act::Scramble}, {Act::Wait, 9000}, {Act::KeyInverse}},
                 true,
                 0,
                 Penalty::None,
                 0},
        FlowCase{"TypedAsOneFormulaIsNoTimedSolve",
                 false,
                 {{Act::Scramble}, {Act::Wait, 9000}, {Act::TypeInverse}},
                 false,
                 0,
                 Penalty::None,
                 0,
                 "式をまとめて入力したため、記録しません"},
        FlowCase{"RotationsStartNothing",
                 false,
                 {{Act::Scramble},
                  {Act::Wait, 1000},
                  {Act::Rotate},
                  {Act::Wait, 2000},
                  {Act::FaceButton},
                  {Act::Undo},
                  {Act::Wait, 700},
                  {Act::KeyInverse}},
                 true,
                 700,
                 Penalty::None,
                 0},
        FlowCase{"InspectionInTime",
                 true,
                 {{Act::Scramble},
                  {Act::Wait, 15000},
                  {Act::FaceButton},
                  {Act::Wait, 1000},
                  {Act::Undo},
                  {Act::KeyInverse}},
                 true,
                 1000,
                 Penalty::None,
                 0},
        FlowCase{"InspectionOverrunPlusTwo",
                 true,
                 {{Act::Scramble},
                  {Act::Wait, 16000},
                  {Act::FaceButton},
                  {Act::Undo},
                  {Act::Wait, 1200},
                  {Act::KeyInverse}},
                 true,
                 1200,
                 Penalty::PlusTwo,
                 0},
        FlowCase{"InspectionOverrunDnf",
                 true,
                 {{Act::Scramble},
                  {Act::Wait, 17001},
                  {Act::FaceButton},
                  {Act::Undo},
                  {Act::Wait, 800},
                  {Act::KeyInverse}},
                 true,
                 800,
                 Penalty::Dnf,
                 0},
        FlowCase{
            "Abandoned",
            false,
            {{Act::Scramble}, {Act::FaceButton}, {Act::Undo}, {Act::Abandon}, {Act::KeyInverse}},
            false},
        FlowCase{"ScrambledAgainMidSolve",
                 false,
                 {{Act::Scramble},
                  {Act::FaceButton},
                  {Act::Wait, 500},
                  {Act::Scramble},
                  {Act::Wait, 500},
                  {Act::FaceButton},
                  {Act::Undo},
                  {Act::KeyInverse}},
                 true,
                 0,
                 Penalty::None,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The scramble's inverse keyed at 40 ms a key while every turn is animated at
// the standard speed: the cube ends solved, and the solve stops at the last
// key press, not when its turn was drawn.
TEST_F(PracticeRunTest, AnInverseKeyedAtPaceIsTimedByTheKeys) {
    // Every turn is animated, so drawing lags behind the key presses.
    window().flags().animEnabled = true;
    window().flags().animDelayMs = kStandardDelayMs;
    practiceWindow().setInspectionEnabled(false);
    act({Act::Scramble});
    const std::vector<KeyPress> keys = keyPressesFor(invertFormula(run().scrambleFormula()));
    ASSERT_GT(keys.size(), 3u);
    // Key i is pressed at startMs + i × 40 on the test clock.
    const std::int64_t startMs = clockMs_;
    std::size_t pressed = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Each press is scheduled i × 40 ms of real time ahead. The callback first sets the test
        // clock to the press's time, so the recorded time depends on the key times, not on when
        // animation finished. i is captured by value, and keys and pressed by reference, which
        // stay valid because the wait below returns before they go.
        QTimer::singleShot(static_cast<int>(i) * 40, Qt::PreciseTimer, &window(), [&, i] {
            clockMs_ = startMs + static_cast<std::int64_t>(i) * 40;
            press(window(), keys[i]);
            ++pressed;
        });
    }
    // This waits up to 60 s of real time until every key is pressed, no turn is animating and the
    // solve has stopped.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pressed == keys.size() && !window().turning() && !run().solve().running(); },
        60000));
    EXPECT_TRUE(isSolvedAnyOrientation(window().cube().live.stickers));
    ASSERT_TRUE(run().lastRecorded());
    // The first key at 0 ms starts the solve and the last stops it. For example, 10 keys give 9 ×
    // 40 = 360 ms.
    EXPECT_EQ(run().lastRecorded()->timeMs, static_cast<std::int64_t>(keys.size() - 1) * 40);
    // Half turns keyed as two presses count once, so the count equals the optimal length.
    EXPECT_EQ(run().lastRecorded()->faceTurns, run().solve().scramble().optimalLength);
    EXPECT_EQ(solvesInFile().size(), 1u);
}

// Space scrambles from the practice window, and the solution typed there too
// turns the main window's cube: its keys are the cube's wherever no box has
// the focus. A box keeps its own keys.
TEST_F(PracticeRunTest, TheCubesKeysWorkFromThePracticeWindow) {
    practiceWindow().setInspectionEnabled(false);
    practiceWindow().activateWindow();
    // Keys are delivered to the active window, so the practice window must really be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&practiceWindow()));
    press(practiceWindow(), {Qt::Key_Space, Qt::NoModifier});
    ASSERT_TRUE(run().solve().running()) << "Space did not scramble";
    // Keys pressed in the practice window turn the main window's cube.
    for (const KeyPress& key : keyPressesFor(invertFormula(run().scrambleFormula()))) {
        press(practiceWindow(), key);
    }
    EXPECT_TRUE(isSolvedAnyOrientation(window().cube().live.stickers));
    EXPECT_EQ(solvesInFile().size(), 1u);

    const auto before = window().cube().live;
    // With the session box focused, R belongs to the box and must leave the cube unchanged.
    practiceWindow().sessionBox()->setFocus();
    press(practiceWindow(), {Qt::Key_R, Qt::NoModifier});
    EXPECT_EQ(window().cube().live, before) << "a key of the session box turned the cube";
}

TEST_F(PracticeRunTest, ASolveHoldsTheWindowLikeAMode) {
    const std::vector<QAction*> lockedItems{window().supportAction(), window().challengeAction(),
                                            window().shortestSolutionAction(),
                                            window().loadAction(), window().colourEntryAction()};
    const std::vector<QWidget*> lockedControls{window().autoSolveButton(),
                                               window().scrambleButton(), window().resetButton()};
    const auto expectLocked = [&](bool locked) {
        for (QAction* item : lockedItems)
            EXPECT_EQ(item->isEnabled(), !locked) << item->text().toStdString();
        for (QWidget* control : lockedControls) {
            EXPECT_EQ(control->isEnabled(), !locked) << control->objectName().toStdString();
        }
        // The practice window's scramble button stays enabled both during and outside a solve,
        // while abandon is enabled only during one.
        EXPECT_TRUE(practiceWindow().scrambleButton()->isEnabled());
        EXPECT_EQ(practiceWindow().abandonButton()->isEnabled(), locked);
    };
    expectLocked(false);
    // Starting a solve disables the listed items and controls, and solving it enables them again.
    act({Act::Scramble});
    expectLocked(true);
    act({Act::FaceButton});
    act({Act::Undo});
    act({Act::KeyInverse});
    expectLocked(false);

    // Another mode holding the window keeps the practice from starting.
    ASSERT_TRUE(window().beginMode(RunningMode::Support));
    EXPECT_FALSE(practiceWindow().scrambleButton()->isEnabled());
    run().scramble();
    EXPECT_EQ(window().runningMode(), RunningMode::Support);
    EXPECT_FALSE(run().solve().running());
    window().endMode();
    EXPECT_TRUE(practiceWindow().scrambleButton()->isEnabled());
}

TEST_F(PracticeRunTest, ClosingMidSolveRecordsNothingAndWritesTheSettings) {
    practiceWindow().setInspectionEnabled(false);
    act({Act::Scramble});
    act({Act::FaceButton});
    practiceWindow().setPlacement(QRect(140, 90, 700, 500));
    // The placement is read back from the window rather than assumed from the requested rectangle.
    const QRect placed = practiceWindow().placement();
    window().close();
    // Closing writes the settings exactly once and quits exactly once. A solve under way is
    // dropped unrecorded.
    EXPECT_EQ(window().settingsWrites(), 1);
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(run().solve().running());
    EXPECT_TRUE(solvesInFile().empty());
    const PracticePreferences kept = readPracticePreferences(folder_.path().toStdString());
    // The inspection setting and the placement are both kept in the preferences file.
    EXPECT_FALSE(kept.inspection);
    ASSERT_TRUE(kept.placement);
    EXPECT_EQ(*kept.placement, placed);
}

TEST_F(PracticeRunTest, TheMenuItemOpensTheWindowAndTheSessionOutlivesTheProgram) {
    act({Act::Scramble});
    act({Act::KeyInverse});
    const std::int64_t session = run().sessionId();
    window().close();
    // Destroying the first window ends that program run before a new main window opens on the same
    // folder.
    window_.reset();

    window_ = std::make_unique<MainWindow>(folder_.path().toStdString());
    // Quitting does nothing in this second window.
    window_->setQuitFunction([] {});
    // The practice is loaded only when its menu item is triggered, not when the main window
    // starts.
    EXPECT_EQ(window_->practice().feature(), nullptr) << "the practice was loaded at start-up";
    window_->practice().practiceMenuItem()->trigger();
    ASSERT_NE(window_->practice().feature(), nullptr);
    PracticeRun& again = linkedPractice(*window_).practice();
    ASSERT_NE(again.window(), nullptr);
    EXPECT_TRUE(again.window()->isVisible());
    // The reopened practice continues the same session and finds the one solve made before.
    EXPECT_EQ(again.sessionId(), session);
    EXPECT_EQ(again.store()->solves(session).value.size(), 1u);
}

// Another program holding the store's write lock for a while (a long import
// of another copy), run as a process of its own.
class StoreHolder {
  public:
    // This runs the record tool as a child process with its output piped back. A failed pipe
    // leaves pid_ at −1 and held() false.
    StoreHolder(const std::string& store, int holdMs) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string ms = std::to_string(holdMs);
        pid_ = ::fork();
        // The child sends its standard output into the pipe and runs the tool on the store with
        // "hold" and the time. Exit status 127 means the tool could not be started.
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(TEKORA_PRACTICE_RECORD_TOOL, TEKORA_PRACTICE_RECORD_TOOL, store.c_str(), "hold",
                    ms.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // This blocks until the child writes or the pipe closes. The parent has already closed its
        // write end, so a child that exits early gives EOF and held() is false. Only the exact
        // five bytes "held\n" count as held.
        char said[5] = {};
        held_ = ::read(fds[0], said, 5) == 5 && std::string(said, 5) == "held\n";
        ::close(fds[0]);
    }
    // The destructor waits for the child, so no holder outlives its scope.
    ~StoreHolder() { done(); }
    bool held() const { return held_; }
    // Waits until it let go and ended; its exit status.
    int done() {
        // Repeat calls, and calls after a failed fork, return the stored status without waiting
        // again.
        if (pid_ <= 0) return status_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // The child's exit code, or −1 when it did not exit normally.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }

  private:
    pid_t pid_ = -1;
    bool held_ = false;
    int status_ = -1;
};

// Two other programs hold the store one after the other while the window
// records: what is solved meanwhile waits without holding up the window, and
// goes into the file, in order, as soon as each lets go. At the end nothing is
// lost and nothing is kept only in memory.
TEST_F(PracticeRunTest, AStoreOthersHoldInTurnLosesNoSolve) {
    const std::string store = practice::practiceStorePath(folder_.path().toStdString()).string();
    // One full solve of ms milliseconds with no extra turns: scramble, turn, wait, undo, key the
    // inverse.
    const auto solveOnce = [&](std::int64_t ms) {
        for (const Step& step : std::vector<Step>{{Act::Scramble},
                                                  {Act::FaceButton},
                                                  {Act::Wait, ms},
                                                  {Act::Undo},
                                                  {Act::KeyInverse}}) {
            act(step);
        }
    };
    practiceWindow().setInspectionEnabled(false);
    solveOnce(1000);
    // The first solve was written straight into the free store.
    ASSERT_EQ(run().waitingRecords(), 0u);
    {
        // The first holder keeps the store for 1500 ms.
        StoreHolder first(store, 1500);
        ASSERT_TRUE(first.held());
        const auto before = std::chrono::steady_clock::now();
        solveOnce(2000);
        solveOnce(3000);
        // Two solves made while the store is held finish in under a second of real time, so
        // recording does not wait for the lock.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1))
            << "the window waited for the store";
        // Both solves wait in memory, and the list still shows only the one written solve.
        EXPECT_EQ(run().waitingRecords(), 2u);
        EXPECT_EQ(practiceWindow().solvesModel()->rowCount(), 1);
        // done() waits for the holder to let go and checks its exit status was 0.
        EXPECT_EQ(first.done(), 0);
    }
    {
        StoreHolder second(store, 1000);
        ASSERT_TRUE(second.held());
        solveOnce(4000);
        EXPECT_EQ(second.done(), 0);
    }
    // This gives the waiting records up to 10 s of real time to reach the file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run().waitingRecords() == 0; }, 10000));
    ASSERT_NE(run().store(), nullptr);
    // The store is still writing to its file rather than keeping solves only in memory.
    EXPECT_TRUE(run().store()->savesToFile());
    std::vector<std::int64_t> times;
    for (const practice::Solve& solve : solvesInFile()) times.push_back(solve.timeMs);
    // All four times reach the file, in the order they were solved.
    EXPECT_EQ(times, (std::vector<std::int64_t>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(practiceWindow().solvesModel()->rowCount(), 4);
}

// "練習" chosen while another program holds the store (another copy's long
// import): the window opens at once, with the file's session and its solves,
// and nothing is said; a solve made meanwhile waits. Only when the store
// stays busy for half a minute does the window say so, and once the other
// program lets go the solve is in the file and the words are gone.
class PracticeOnABusyStore : public PracticeRunTest {
  protected:
    // Set before SetUp runs, so SetUp does not open the window and the test opens it later.
    PracticeOnABusyStore() { openAtStart_ = false; }
};

TEST_F(PracticeOnABusyStore, TheWindowOpensWithTheFilesSessionAndTellsOnlyALongWait) {
    const std::filesystem::path file = practice::practiceStorePath(folder_.path().toStdString());
    std::int64_t session = 0;
    {
        // The session and its two solves are written first. made goes out of scope at the block's
        // end, before the holder starts.
        practice::OpenedStore made = practice::openPracticeStore(file);
        ASSERT_TRUE(std::holds_alternative<practice::open_result::Opened>(made.result));
        session = made.store.practiceSession(1'699'000'000'000).session.id;
        for (const std::int64_t ms : {7000, 8000}) {
            practice::Solve solve;
            solve.timeMs = ms;
            // Each solve gets a distinct date just after the session's.
            solve.dateMs = 1'699'000'000'000 + ms;
            solve.scramble = "R U";
            ASSERT_EQ(made.store.recordSolve(session, solve).status, practice::WriteStatus::Saved);
        }
    }
    QStringList notices;
    // Every message the main window would show is collected here and answered Ok, so no dialog
    // blocks the test.
    window().messages().setResponder([&](const QString& text, const QString&, MessageButtons) {
        notices << text;
        return MessageAnswer::Ok;
    });
    // The other program keeps the store for 4000 ms while the window opens.
    StoreHolder other(file.string(), 4000);
    ASSERT_TRUE(other.held());

    const auto before = std::chrono::steady_clock::now();
    run().openWindow();
    ASSERT_NE(run().window(), nullptr);
    // Opening must not wait for the held store.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2))
        << "the window waited for the store";
    window().history().show();
    practiceWindow().setInspectionEnabled(false);
    // qWaitFor waits up to its default limit of real time for the file's two solves to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return practiceWindow().solvesModel()->rowCount() == 2; }))
        << "the file's session is not shown";
    EXPECT_EQ(run().sessionId(), session);

    for (const Step& step : std::vector<Step>{{Act::Scramble},
                                              {Act::FaceButton},
                                              {Act::Wait, 9000},
                                              {Act::Undo},
                                              {Act::KeyInverse}}) {
        act(step);
    }
    // The new 9000 ms solve waits in memory.
    EXPECT_EQ(run().waitingRecords(), 1u);
    // After 700 ms of real time there is still no status text.
    QTest::qWait(700);
    EXPECT_TRUE(practiceWindow().statusLabel()->text().isEmpty())
        << practiceWindow().statusLabel()->text().toStdString();
    // Only the test clock moves past the half-minute. The status then appears within 2 s of real
    // time and mentions the one waiting solve.
    clockMs_ += 31'000;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return practiceWindow().statusLabel()->text().contains(QStringLiteral("1 件")); },
        2000))
        << "a store busy for half a minute is not told";
    // The long wait is told only in the status label, never as a message.
    EXPECT_TRUE(notices.isEmpty()) << notices.join(',').toStdString();

    EXPECT_EQ(other.done(), 0);
    // Once the holder has let go, the waiting solve reaches the file and the status text clears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run().waitingRecords() == 0; }, 10000));
    EXPECT_TRUE(practiceWindow().statusLabel()->text().isEmpty());
    EXPECT_EQ(practiceWindow().solvesModel()->rowCount(), 3);
    std::vector<std::int64_t> times;
    for (const practice::Solve& solve : solvesInFile()) times.push_back(solve.timeMs);
    // The file's two solves come first, then the one made while the store was held.
    EXPECT_EQ(times, (std::vector<std::int64_t>{7000, 8000, 9000}));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(',').toStdString();
}

TEST(PracticePreferencesFile, KeepsWhatMakesSenseLineByLine) {
    const PracticePreferences placed{QRect(-20, 35, 800, 600), false};
    // Writing and then parsing gives back the same preferences, both for a placed window and for
    // defaults.
    EXPECT_EQ(parsePracticePreferences(practicePreferencesText(placed)), placed);
    EXPECT_EQ(parsePracticePreferences(practicePreferencesText({})), PracticePreferences{});
    // Each line is taken on its own. A zero width drops the placement and the fifth line "0" gives
    // false. "x" leaves the default true, and "1e9" drops the placement. LF-only endings parse
    // like CRLF ones.
    const std::vector<std::pair<const char*, PracticePreferences>> edited{
        {"", {}},
        {"10\r\n20\r\n0\r\n600\r\n0\r\n", {std::nullopt, false}},  // no width: never placed
        {"10\r\n20\r\n300\r\n200\r\nx\r\n", {QRect(10, 20, 300, 200), true}},
        {"1e9\r\n20\r\n300\r\n200\r\n", {std::nullopt, true}},
        {"10\n20\n300\n200\n0", {QRect(10, 20, 300, 200), false}}};
    for (const auto& [text, expected] : edited) {
        EXPECT_EQ(parsePracticePreferences(text), expected) << text;
    }
}

// The practice as the program loads it: from its module, beside the
// program, driving a main window it knows only by the host's interface.
class RecordingHost final : public PracticeHost {
  public:
    explicit RecordingHost(std::filesystem::path folder) : folder_(std::move(folder)) {}
    QWidget& hostWindow() override { return window_; }
    QRect cubeDrawingArea() const override { return {}; }
    const std::filesystem::path& directory() const override { return folder_; }
    bool ending() const override { return false; }
    RunningMode runningMode() const override { return mode_; }
    // Always accepts the mode, so the practice is never refused a start.
    bool beginMode(RunningMode mode) override {
        mode_ = mode;
        return true;
    }
    void endMode() override { mode_ = RunningMode::None; }
    void lockCubeResets(bool) override {}
    std::int64_t clockMs() const override { return 0; }
    bool turnByKey(const QKeyEvent&) override { return false; }
    void putScramble(const std::string& formula) override { scrambles.push_back(formula); }
    const Stickers& cubeStickers() const override { return stickers_; }
    void showNotice(const QString& text, const QString&) override { notices << text; }

    std::vector<std::string> scrambles;
    QStringList notices;

  private:
    std::filesystem::path folder_;
    QWidget window_;
    RunningMode mode_ = RunningMode::None;
    Stickers stickers_ = solvedCube().stickers;
};

TEST(PracticeModule, IsFoundInTheFirstFolderThatHoldsItAndOpensItsWindows) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The empty folder is searched first and holds no module, so the module must come from the
    // second folder.
    const LoadedPracticeModule module =
        loadPracticeModule({empty.path(), QStringLiteral(TEKORA_TEST_PRACTICE_DIR)});
    ASSERT_NE(module.maker, nullptr) << module.problem.toStdString();
    {
        RecordingHost host(empty.path().toStdString());
        // The maker builds the practice against the recording host.
        std::unique_ptr<PracticeFeature> practice(module.maker(host));
        practice->setSeed(7);
        practice->openCaseTrainer();
        practice->openPracticeWindow();
        QStringList titles;
        // The titles of every visible top-level window, used to check that both practice windows
        // opened.
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible()) titles << shown->windowTitle();
        }
        EXPECT_TRUE(titles.contains(QStringLiteral("ケース練習")))
            << titles.join(',').toStdString();
        EXPECT_TRUE(titles.contains(QStringLiteral("練習"))) << titles.join(',').toStdString();
        // Opening both windows raised no notice.
        EXPECT_TRUE(host.notices.isEmpty()) << host.notices.join(',').toStdString();
        // shutDown comes before the check that both files exist in the host's directory.
        practice->shutDown();
    }
    EXPECT_TRUE(std::filesystem::exists(empty.path().toStdString() + "/practice.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(empty.path().toStdString() + "/cases.ini"));

    const LoadedPracticeModule missing = loadPracticeModule({empty.path()});
    // Searching only the empty folder gives no maker, and the problem text says the module was not
    // found.
    EXPECT_EQ(missing.maker, nullptr);
    EXPECT_TRUE(missing.problem.contains(QStringLiteral("not found")))
        << missing.problem.toStdString();
}

}  // namespace
}  // namespace tekora::testing
