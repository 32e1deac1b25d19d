#pragma once
// Random-state scrambles, as competitions scramble the 2x2x2: a position drawn
// uniformly from all 3,674,160, redrawn while it needs fewer than 4 face turns,
// and written as a shortest formula that reaches it from the solved cube in
// up, right and front turns only (at most 11 turns).
//
// The draw takes whole 64-bit numbers from std::mt19937_64 and rejects the
// few that would favour low positions, so a seed gives the same scrambles on
// every standard library (std::uniform_int_distribution may differ between
// them).

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "solver/shortest_solution.h"

namespace tekora {

// Positions nearer to solved than this are drawn again.
inline constexpr int kLeastScrambleTurns = 4;

struct Scramble {
    PositionIndex position = 0;  // the state the formula reaches from solved
    int length = 0;              // face turns: the position's distance
    std::string formula;         // the program's notation: "R+U-F2"
    std::string notation;        // the usual notation: "R U' F2"

    friend bool operator==(const Scramble&, const Scramble&) = default;
};

class RandomStateScrambler {
  public:
    explicit RandomStateScrambler(std::uint64_t seed) : random_(seed) {}

    // The next scramble of this seed's series. The distance table is built on
    // the first call.
    Scramble next();

  private:
    std::mt19937_64 random_;
};

// A shortest formula from the solved cube to `position`, in up, right and
// front turns: "" for the solved position itself.
Scramble scrambleOf(PositionIndex position);

// The usual notation of a formula in the program's notation: "R+U-F2" gives
// "R U' F2" (a letter alone is clockwise, "'" counter-clockwise). The text is
// read two characters a move; it is meant for formulas this file makes.
std::string usualNotation(std::string_view formula);

}  // namespace tekora
