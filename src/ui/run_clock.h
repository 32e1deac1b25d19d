#pragma once
// The clocks of the timed runs (practice solves, case drills): a steady clock
// for the times, and the wall clock for the date stored with each record.

#include <chrono>
#include <cstdint>

namespace tekora {

// Milliseconds of the steady clock: only differences mean anything.
inline std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds since 1970-01-01 UTC.
inline std::int64_t epochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A run's shown clock ticks often enough for hundredths to run visibly, and
// stops whenever no run is timed.
inline constexpr int kClockTickMs = 50;

}  // namespace tekora
