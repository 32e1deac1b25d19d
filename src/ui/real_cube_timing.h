#pragma once
// The timers of the learner's own cube in the practice window: the space bar
// and a Stackmat. Their state machines live in the core (space_bar_timer.h,
// stackmat_timer.h); this feeds them the keys, the clicks on the clock, the
// sound and the ticks of a clock, and shows what they report: the clock red
// while Space is held and green once it may start, the inspection's
// countdown coloured at its calls (played as tones), the running time on the
// big clock that fills the window while a solve runs.
//
// While a timer of this kind is chosen, every key of the program passes here
// first (an event filter on the application): a key the timer takes reaches
// no other control, so the key that stops the clock turns no cube and
// presses no button. A timer starts only from keys pressed in the practice
// window outside its text boxes; once it is under way, keys from any window
// of the program are its.
//
// Typed times need none of this: the practice records them as they come.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "practice/solve_record.h"
#include "practice/timer_events.h"

class QKeyEvent;
class QTimer;

namespace tekora {

namespace practice {
class SpaceBarTimer;
class StackmatTimer;
}  // namespace practice

class InspectionTones;
class PracticeWindow;
class StackmatInput;

class RealCubeTiming : public QObject, private practice::TimerEvents {
    Q_OBJECT

  public:
    using Clock = std::function<std::int64_t()>;

    RealCubeTiming(PracticeWindow& window, Clock clock, QObject* parent);
    ~RealCubeTiming() override;

    // The screen's cube and typed times leave the keys and the sound alone.
    void setSource(practice::SolveSource source);
    practice::SolveSource source() const { return source_; }
    void setInspection(bool on);
    void setHoldMs(int ms);
    InspectionTones& tones() { return *tones_; }

    // An inspection, a hold of Space or a solve is under way.
    bool underWay() const;
    // "やめる", another session, the program closing: what is under way ends
    // unrecorded.
    void drop();

    // The Stackmat's sound as the input hands it in, its last sample heard at
    // `endMs`; the tests hand in sound of their own.
    void heard(std::span<const float> samples, std::int64_t endMs);
    // True when the sound input is open for the Stackmat.
    bool listening() const;
    // The clock's tick: the inspection's calls, a lost signal, the clock
    // shown. A timer calls it while something is under way; tests that move
    // the clock themselves call it too.
    void tick();

  signals:
    void solveFinished(const practice::TimerResult& result);
    // Something began to be under way, or ended.
    void underWayChanged(bool underWay);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void inspectionStarted(std::int64_t atMs) override;
    void inspectionCalled(practice::InspectionCall call) override;
    void solveStarted(std::int64_t atMs) override;
    void solveStopped(const practice::TimerResult& result, std::int64_t atMs) override;
    void dropped() override;

    practice::TimerEvents& events() { return *this; }
    bool keyEvent(QObject* watched, QKeyEvent* key);
    bool feed(practice::TimerKey key, bool press, bool autoRepeat, std::int64_t atMs);
    void settleRelease();
    bool startsFrom(QObject* watched) const;
    void listenForStackmat();
    void show();
    void showSpaceBar(std::int64_t now);
    void showStackmat(std::int64_t now);
    void showCountdown(std::int64_t now);
    void underWayMayHaveChanged();

    PracticeWindow& window_;
    Clock clock_;
    practice::SolveSource source_ = practice::SolveSource::ScreenCube;
    bool inspectionOn_ = true;
    int holdMs_ = 300;
    std::unique_ptr<practice::SpaceBarTimer> spaceBar_;
    std::unique_ptr<practice::StackmatTimer> stackmat_;
    StackmatInput* input_ = nullptr;
    InspectionTones* tones_ = nullptr;
    QTimer* ticker_ = nullptr;
    QTimer* settle_ = nullptr;
    // A release that may be half of a key's repeat (see kReleaseSettleMs).
    struct PendingRelease {
        practice::TimerKey key;
        std::int64_t atMs = 0;
        quint64 stamp = 0;
    };
    std::optional<PendingRelease> pendingRelease_;
    bool deferReleases_ = false;
    std::int64_t lastHeardMs_ = 0;
    bool filtering_ = false;
    bool wasUnderWay_ = false;
};

}  // namespace tekora
