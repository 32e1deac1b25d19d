#pragma once
// The keyboard as a competition timer: hold Space, release to start, any key
// to stop.
//
//   Idle --Space down--> Holding (red) --held for the hold time--> Armed (green)
//   Holding --Space up--> back where it came from;  Armed --Space up--> Running
//   Running --any key down, or a click on the clock--> recorded, Idle
//   Running --Escape--> dropped, Idle
//
// With inspection on, a first press and release of Space starts the 15 s
// inspection (Idle -> Inspecting), and Holding starts from there; Escape
// drops the inspection. Key repeat never starts or stops anything.
//
// Every key call answers whether the timer took the event: a key it took
// must reach no other control (the key that stops the clock must not also
// turn the program's cube or press a button), and neither must its repeats
// and its release. While the clock runs every key event is the timer's.

#include <cstdint>
#include <optional>
#include <vector>

#include "practice/timer_events.h"
#include "practice/wca_inspection.h"

namespace tekora::practice {

inline constexpr std::int64_t kDefaultHoldMs = 300;
inline constexpr std::int64_t kLongestHoldMs = 1000;

class SpaceBarTimer {
  public:
    enum class Phase { Idle, Inspecting, Holding, Armed, Running };

    explicit SpaceBarTimer(TimerEvents& events) : events_(events) {}

    // Taken from the next press of Space on; clamped to 0 .. 1000 ms.
    void setHoldMs(std::int64_t holdMs);
    std::int64_t holdMs() const { return holdMs_; }
    void setInspection(bool on) { inspectionOn_ = on; }

    bool keyPressed(TimerKey key, bool autoRepeat, std::int64_t nowMs);
    bool keyReleased(TimerKey key, bool autoRepeat, std::int64_t nowMs);
    // A click on the clock; true when it stopped the clock.
    bool clockClicked(std::int64_t nowMs);
    // The window lost the keyboard: a hold is let go (its release will not
    // come), a running clock keeps running.
    void focusLost();
    // Call while inspecting, a few times a second: the calls at 8 s and 12 s.
    void tick(std::int64_t nowMs);

    Phase phase(std::int64_t nowMs) const;
    // A key whose press the timer took and whose release has not come.
    bool holds(int code) const;
    // The running clock.
    std::int64_t elapsedMs(std::int64_t nowMs) const;
    const WcaInspection& inspection() const { return inspection_; }

  private:
    void start(std::int64_t nowMs);
    void stop(std::int64_t nowMs);
    void drop();
    void hold(int code);
    bool letGo(int code);

    TimerEvents& events_;
    std::int64_t holdMs_ = kDefaultHoldMs;
    bool inspectionOn_ = false;

    enum class State { Idle, Inspecting, Holding, Running };
    State state_ = State::Idle;
    bool holdingFromInspection_ = false;
    bool spaceStartsInspection_ = false;  // Space is down in Idle, inspection on
    std::int64_t pressMs_ = 0;
    std::int64_t startMs_ = 0;
    std::optional<InspectionOutcome> inspected_;
    WcaInspection inspection_;
    std::vector<int> heldKeys_;  // pressed keys the timer took, not yet released
};

}  // namespace tekora::practice
