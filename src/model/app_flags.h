#pragma once
// The program-wide switches: how moves are shown, and whether the program is
// ending.
//
// One AppFlags lives for the whole run, owned by the main window and passed by
// reference to whoever reads or sets a switch. The modes keep their own state
// (the support entry, the challenge session, the solve's controls).

#include <cstdint>

#include "model/ending.h"

namespace tekora {

struct AppFlags {
    // Moves of the scramble and the challenge set-up: no animation, pause,
    // counting or history line.
    bool quietMode = false;
    bool animEnabled = true;         // each quarter turn is animated
    std::int16_t animDelayMs = 100;  // pause after each quarter turn

    // Started once when the main window closes: every wait returns at once and
    // no further move runs.
    Ending ending;
};

}  // namespace tekora
