#include "solver/random_state_scramble.h"

#include <array>
#include <limits>

namespace tekora {
namespace {

// kShortestTurns runs "+", "-", "2" for each face: the turn that undoes turn t.
constexpr int inverseTurn(int turn) {
    const int face = turn / 3 * 3;
    constexpr std::array<int, 3> kUndo{1, 0, 2};
    return face + kUndo[turn % 3];
}

// A uniform number 0..kPositionCount-1: the draws from the last, incomplete
// run of kPositionCount numbers below 2^64 are drawn again.
PositionIndex uniformPosition(std::mt19937_64& random) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    constexpr std::uint64_t kIncomplete = (kMax % kPositionCount + 1) % kPositionCount;
    std::uint64_t draw = random();
    while (draw > kMax - kIncomplete) draw = random();
    return static_cast<PositionIndex>(draw % kPositionCount);
}

}  // namespace

Scramble scrambleOf(PositionIndex position) {
    const DistanceTable& table = DistanceTable::instance();
    Scramble scramble;
    scramble.position = position;
    scramble.length = table.distance(position);

    // Walking from the position towards solved one turn nearer at a time
    // gives a shortest solution; the scramble is that solution undone, so each
    // step's undoing turn goes in front of those found before it.
    std::array<int, kMostFaceTurns> turns{};
    PositionIndex at = position;
    for (int step = scramble.length; step > 0; --step) {
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const PositionIndex next = turnPosition(at, turn);
            if (table.distance(next) == step - 1) {
                turns[static_cast<std::size_t>(step - 1)] = inverseTurn(turn);
                at = next;
                break;
            }
        }
    }
    scramble.formula.reserve(2 * static_cast<std::size_t>(scramble.length));
    for (int i = 0; i < scramble.length; ++i)
        scramble.formula += moveText(kShortestTurns[turns[i]]);
    scramble.notation = usualNotation(scramble.formula);
    return scramble;
}

Scramble RandomStateScrambler::next() {
    const DistanceTable& table = DistanceTable::instance();
    PositionIndex position = uniformPosition(random_);
    while (table.distance(position) < kLeastScrambleTurns) position = uniformPosition(random_);
    return scrambleOf(position);
}

std::string usualNotation(std::string_view formula) {
    std::string text;
    text.reserve(formula.size() * 3 / 2);
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        if (!text.empty()) text += ' ';
        text += formula[i];
        const char modifier = i + 1 < formula.size() ? formula[i + 1] : '+';
        if (modifier == '-') {
            text += '\'';
        } else if (modifier != '+') {
            text += modifier;
        }
    }
    return text;
}

}  // namespace tekora
