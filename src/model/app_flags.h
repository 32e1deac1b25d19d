#pragma once
// The program-wide switches and mode flags.
//
// One AppFlags lives for the whole run, owned by the application and passed by
// reference to whoever reads or sets a flag. Counts the user sees stay 16-bit.

#include <cstdint>
#include <string>

#include "model/ending.h"
#include "model/turn_record.h"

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

}  // namespace tekora
