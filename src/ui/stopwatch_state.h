#pragma once
// The main window's stopwatch: whether it runs, and the seconds it counts
// from. The time shown is now - timerStartSeconds + elapsedSeconds.

#include <cstdint>

namespace tekora {

struct StopwatchState {
    bool timingOn = false;  // the stopwatch runs, and the move count is shown as it rises
    std::int32_t timerStartSeconds = 0;  // on the window's clock, when it last started
    std::int32_t elapsedSeconds = 0;     // gathered before that start
};

}  // namespace tekora
