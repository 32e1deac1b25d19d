#pragma once
// Timed practice solves on the main window's cube: "練習" opens the practice
// window; "スクランブル" puts a random-state
// scramble on the cube, inspection counts down, the time runs from the first
// face turn until the cube is solved, and the solve goes into the practice
// store at once.
//
// A solve in progress holds the main window like the other modes: the
// automatic solve, the support and challenge modes, colour entry, "開く" and
// "最短手順を表示" wait until it is over, and so do "崩す" and "初期化",
// which would take the cube away from the solve. Every turn reaches it
// through the interpreter, however it was made (buttons, pictures, clicks,
// keys, "１手戻す", a formula typed into the history window).
//
// The learner's own cube is timed too (practice_run_own_cube.cpp): by the
// space bar, typed times or a Stackmat, chosen in the window. Its scramble is
// put on the main window's cube as well when no mode holds it, and each
// solve recorded moves on to the next scramble.
//
// The store is opened with the window (or the case trainer's), and the
// scramble table is built at the first scramble. A store another program
// holds (a long import of another copy) is waited for without holding up the
// window: what is finished meanwhile waits in a queue and goes into the store
// as soon as it takes writes, tried again every half second; the window says
// so only when the store stays busy for half a minute (practice_run_store.cpp).

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "practice/practice_store.h"
#include "practice/record_queue.h"
#include "practice/timed_solve.h"
#include "practice/timer_events.h"
#include "solver/random_state_scramble.h"
#include "ui/practice_host.h"
#include "ui/practice_preferences.h"
#include "ui/turn_tally.h"

class QTimer;

namespace tekora {

class PracticeWindow;
class RealCubeTiming;

class PracticeRun : public QObject {
    Q_OBJECT

  public:
    explicit PracticeRun(PracticeHost& host);
    ~PracticeRun() override;

    // "練習": opens the window, the store with it.
    void openWindow();
    PracticeWindow* window() const;

    void scramble();  // "スクランブル"
    void abandon();   // "やめる": the solve is dropped, nothing recorded

    const practice::TimedSolve& solve() const { return solve_; }
    // The formula of the last scramble, in the program's notation.
    const std::string& scrambleFormula() const { return scrambleFormula_; }
    std::int64_t sessionId() const { return sessionId_; }
    // The store, once the window was opened.
    practice::PracticeStore* store() { return store_ ? &*store_ : nullptr; }
    // The store, opened now if it was not yet: the case trainer keeps its
    // attempts in it too.
    practice::PracticeStore& sharedStore();
    // The last solve recorded in this run.
    const std::optional<practice::Solve>& lastRecorded() const { return lastRecorded_; }
    // The timers of the learner's own cube, once the window was opened.
    RealCubeTiming* ownCubeTiming() const { return ownCube_; }
    // The scramble the learner's own cube is timed on.
    const std::optional<Scramble>& ownCubeScramble() const { return ownScramble_; }
    // Records a case trainer's attempt through the same queue as the solves:
    // Saved or NotSaved once written, Busy while it waits for the store
    // (it is written later), or why it never can be.
    practice::AddResult recordCaseAttempt(const practice::CaseAttemptRecord& attempt);
    // Records waiting for a busy store.
    std::size_t waitingRecords() const { return waiting_.size(); }

    // Seams for tests: the date recorded (milliseconds since the epoch) and
    // the scrambles' seed. The solve is timed on the host's clock.
    void setDateClock(std::function<std::int64_t()> clock) { dateClock_ = std::move(clock); }
    void setScrambleSeed(std::uint64_t seed);

    // Told around every formula the interpreter runs (practice_host.h).
    void formulaStarting(const std::string& formula, std::int64_t askedMs);
    void formulaDone(bool outermost);
    // Told by the main window whenever a mode begins or ends.
    void modeChanged();
    // The main window is closing: a solve in progress is dropped unrecorded,
    // the window's place and the inspection switch are written.
    void shutDown();

  private:
    // The learner's own cube (practice_run_own_cube.cpp).
    void connectOwnCube();
    void useSource(practice::SolveSource source);
    bool timesOwnCube() const;
    void poseOwnScramble();
    void recordOwnSolve(const practice::TimerResult& result);
    void recordTypedTimes();
    void keepOwnCubePreferences();

    Scramble nextScramble();
    void openStore();
    // The store as it opened: its problem told, or a busy store tried again.
    void takeStore(practice::OpenedStore opened);
    // Writes what waits (opening a store that was busy first) and hands back
    // what left the queue.
    std::vector<practice::RecordQueue::Written> writeWaiting();
    // The same, each written record shown, the next try planned.
    void flushWaiting();
    // Tries again soon while something waits; tells the user once when the
    // store stays busy.
    void planRetry();
    // The last chance for what waits, with a longer wait for the store.
    void flushBeforeClosing();
    void showWritten(const practice::RecordQueue::Written& written);
    void beginRun();
    void endRun();
    void record(const practice::Solve& solve);
    void tick();
    void showVerdict(const practice::Solve& solve);
    std::int64_t now() const { return host_.clockMs(); }

    PracticeHost& host_;
    QPointer<PracticeWindow> window_;
    QTimer* clockTimer_ = nullptr;
    std::optional<practice::PracticeStore> store_;
    // False while the store could not be looked at for another program's
    // lock: the store in memory stands in, nothing is recorded into it.
    bool storeOpen_ = false;
    std::int64_t sessionId_ = 0;
    practice::RecordQueue waiting_;
    QTimer* retryTimer_ = nullptr;
    bool busyTold_ = false;
    PracticePreferences preferences_;
    std::unique_ptr<RandomStateScrambler> scrambler_;
    std::optional<std::uint64_t> seed_;
    practice::TimedSolve solve_;
    std::optional<practice::Solve> lastRecorded_;
    std::string scrambleFormula_;
    std::function<std::int64_t()> dateClock_;
    RealCubeTiming* ownCube_ = nullptr;
    std::optional<Scramble> ownScramble_;

    // The formula being turned (and any turned inside its pauses), told to
    // the solve as one when the outermost one is done.
    bool scrambling_ = false;
    TurnTally tally_;
};

}  // namespace tekora
