#pragma once
// The program-wide switches and mode flags, and the main window's counters.
//
// One AppFlags lives for the whole run, owned by the application and passed by
// reference to whoever reads or sets a flag. Counts the user sees stay 16-bit.

#include <cstdint>
#include <limits>
#include <string>

#include "model/ending.h"

namespace tekora {

// Support mode: where the entry of the formula asked for stands.
enum class SupportState {
    Idle,           // no formula is asked for; the user quit
    Entering,       // the user is turning the formula
    EntryComplete,  // as many moves entered as asked, or "次の式": judge the entry
    HandedOver,     // "任せる": the program turns the formula
};

// Challenge mode: what the player asked of the waiting run.
enum class ChallengeSignal {
    None,
    Judge,  // "判定する", or the allowance used up
    Retry,  // "やり直す", another problem chosen, or the level reset
};

// Automatic solve: whether it stops to explain each step.
enum class StepConfirm {
    Off,       // no solve has begun, or the check box was cleared during one
    EachStep,  // "手順ごとに確認" was ticked when the solve began
    Silent,    // the solve runs through (the box unticked at the start, or ticked during it)
};

struct AppFlags {
    // Moves of the scramble and the challenge set-up: no animation, pause,
    // counting or history line.
    bool quietMode = false;
    bool animEnabled = true;         // each quarter turn is animated
    std::int16_t animDelayMs = 100;  // pause after each quarter turn

    SupportState supportState = SupportState::Idle;
    std::string supportFormula;
    std::string supportEntered;

    // Challenge mode.
    bool challengeActive = false;
    std::int16_t challengeCount = 0;
    std::int16_t challengeLimit = 0;
    ChallengeSignal challengeSignal = ChallengeSignal::None;
    std::int16_t challengeLevel = 0;
    std::int16_t challengeProblem = 0;

    // Started once when the main window closes: every wait returns at once and
    // no further move runs.
    Ending ending;
};

// State of the main window that the interpreter and the solve driver share.
struct MainWindowState {
    std::string undoTrail;       // executed moves, most recent first, two characters each
    std::int16_t moveCount = 0;  // shown to the user: saturates (saturatingIncrement)
    bool timingOn = false;       // the stopwatch and the turn counter run
    StepConfirm stepConfirm = StepConfirm::Off;
    bool running = false;         // a solve or a mode runs and is not paused ("停止/再開")
    bool abortRequested = false;  // "中止"
    std::int32_t timerStartSeconds = 0;
    std::int32_t elapsedSeconds = 0;
};

// Counts past the largest 16-bit value stay at it instead of wrapping negative.
inline void saturatingIncrement(std::int16_t& counter) {
    if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

}  // namespace tekora
