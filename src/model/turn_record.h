#pragma once
// What the formula interpreter keeps of the moves it has turned: the trail
// that "１手戻す" walks back, and the move count the user sees.

#include <cstdint>
#include <limits>
#include <string>

namespace tekora {

// Counts past the largest 16-bit value stay at it instead of wrapping negative.
inline void saturatingIncrement(std::int16_t& counter) {
    if (counter < std::numeric_limits<std::int16_t>::max()) ++counter;
}

struct TurnRecord {
    std::string undoTrail;       // executed moves, most recent first, two characters each
    std::int16_t moveCount = 0;  // shown to the user: saturates (saturatingIncrement)
};

}  // namespace tekora
