#pragma once
// The program-wide switches and mode flags, and the main window's counters.
//
// Flags are 16-bit with -1 for true and 0 for false; several carry further
// states (see each field). One AppFlags lives for the whole run, owned by the
// application and passed by reference to whoever reads or sets a flag.

#include <cstdint>
#include <limits>
#include <string>

#include "model/ending.h"

namespace tekora {

struct AppFlags {
    // Moves of the scramble and the challenge set-up: no animation, pause,
    // counting or history line.
    std::int16_t quietMode = 0;
    std::int16_t animEnabled = -1;   // non-zero: each quarter turn is animated
    std::int16_t animDelayMs = 100;  // pause after each quarter turn

    // Support mode: 0 idle, -1 entering, 1 entered as many characters as asked, 2 done.
    std::int16_t supportState = 0;
    std::string supportFormula;
    std::string supportEntered;

    // Challenge mode.
    std::int16_t challengeActive = 0;
    std::int16_t challengeCount = 0;
    std::int16_t challengeLimit = 0;
    std::int16_t challengeSignal = 0;  // -1 judge, 1 retry, 0 none
    std::int16_t challengeLevel = 0;
    std::int16_t challengeProblem = 0;

    // Started once when the main window closes: every wait returns at once and
    // no further move runs.
    Ending ending;
};

// State of the main window that the interpreter and the solve driver share.
struct MainWindowState {
    std::string undoTrail;  // executed moves, most recent first, two characters each
    std::int16_t moveCount = 0;
    std::int16_t timingOn = 0;     // -1 while the stopwatch and the turn counter run
    std::int16_t stepConfirm = 0;  // automatic solve: 1 explain each step, -1 running, 0 off
    std::int16_t runFlag = 0;
    std::int16_t abortRequested = 0;
    std::int32_t timerStartSeconds = 0;
    std::int32_t elapsedSeconds = 0;
};

// Counts past the largest 16-bit value stay at it instead of wrapping negative.
inline void saturatingIncrement(std::int16_t& counter) {
    if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

}  // namespace tekora
