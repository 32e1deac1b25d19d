/*
 * Turns the sticker move tables into corner states, each giving a piece and a twist per position,
 * and then composes, inverts and converts those states. The moves are built once, on first use,
 * into static tables. A formula is checked pair by pair and then multiplied left to right with
 * then(). Stickers and states convert both ways through the same slot cycles and home colours.
 */
#include "cases/corner_state.h"

#include "model/corner_identification.h"
#include "model/turn_tables.h"

namespace tekora::cases {
namespace {

using Cycle = std::array<int, 3>;

// The three slots of each corner, U or D sticker first, all read the same way
// round: the corner table reads the down layer the other way, so two swap.
constexpr std::array<Cycle, kCornerCount> kCycles = [] {
    // Slot 0 stays the U or D sticker; swapping slots 1 and 2 of the down corners (4..7) makes
    // them read the same way round as the up layer.
    std::array<Cycle, kCornerCount> cycles{};
    for (int p = 0; p < kCornerCount; ++p) {
        cycles[p] = kCornerSlots[p];
        if (p >= 4) std::swap(cycles[p][1], cycles[p][2]);
    }
    return cycles;
}();

// Each piece's colours round its home corner, from the solved start state.
const std::array<std::array<ColorCode, 3>, kCornerCount>& homeColours() {
    static const auto colours = [] {
        std::array<std::array<ColorCode, 3>, kCornerCount> c{};
        const Stickers solved = solvedCube().stickers;
        for (int p = 0; p < kCornerCount; ++p) {
            // c[p][k] is the colour in slot k of piece p's home corner; stickersOf and
            // cornerStateOf shift into it by the twist.
            for (int k = 0; k < 3; ++k) c[p][k] = solved[kCycles[p][k]];
        }
        return c;
    }();
    return colours;
}

CornerState stateOfRow(const MoveRow& row) {
    CornerState state;
    for (int q = 0; q < kCornerCount; ++q) {
        // The corner holding row's entry for q's U-or-D slot, and which of its slots that entry
        // is, give the piece at q and its twist.
        const int source = row[kCycles[q][0]];
        for (int a = 0; a < kCornerCount; ++a) {
            for (int s = 0; s < 3; ++s) {
                if (kCycles[a][s] == source) {
                    state.piece[q] = static_cast<std::uint8_t>(a);
                    // Slot s landing on the U-or-D slot gives twist (3 - s) % 3, so slot 1 gives 2
                    // and slot 2 gives 1, which is the convention stickersOf reads back.
                    state.twist[q] = static_cast<std::uint8_t>((3 - s) % 3);
                }
            }
        }
    }
    return state;
}

constexpr std::string_view kLetters = "UDFBRLXYZ";

// The 27 moves, by letter place and modifier place (+ - 2).
const std::array<std::array<CornerState, 3>, 9>& allMoves() {
    static const auto moves = [] {
        std::array<std::array<CornerState, 3>, 9> m{};
        for (std::size_t l = 0; l < kLetters.size(); ++l) {
            const std::string_view letter = kLetters.substr(l, 1);
            m[l][0] = stateOfRow(*findQuarterMove(letter, "+"));
            m[l][1] = stateOfRow(*findQuarterMove(letter, "-"));
            // The half turn is the quarter turn composed with itself.
            m[l][2] = m[l][0].then(m[l][0]);
        }
        return m;
    }();
    return moves;
}

std::optional<std::pair<std::size_t, int>> movePlace(char letter, char modifier) {
    const std::size_t l = kLetters.find(letter);
    const int m = modifier == '+' ? 0 : modifier == '-' ? 1 : modifier == '2' ? 2 : -1;
    if (l == std::string_view::npos || m < 0) return std::nullopt;
    return std::pair{l, m};
}

}  // namespace

CornerState CornerState::then(const CornerState& next) const {
    CornerState result;
    for (int q = 0; q < kCornerCount; ++q) {
        // Position q ends with what next brings there from position `from`, so it takes this
        // state's piece at `from`; the twists add mod 3, so 2 then 2 gives 1.
        const int from = next.piece[q];
        result.piece[q] = piece[from];
        result.twist[q] = static_cast<std::uint8_t>((twist[from] + next.twist[q]) % 3);
    }
    return result;
}

CornerState CornerState::inverse() const {
    CornerState result;
    for (int q = 0; q < kCornerCount; ++q) {
        // The piece at q goes back home from q with the opposite twist: 1 becomes 2, and 0 stays
        // 0.
        result.piece[piece[q]] = static_cast<std::uint8_t>(q);
        result.twist[piece[q]] = static_cast<std::uint8_t>((3 - twist[q]) % 3);
    }
    return result;
}

std::optional<CornerState> moveState(char letter, char modifier) {
    const auto place = movePlace(letter, modifier);
    if (!place) return std::nullopt;
    return allMoves()[place->first][static_cast<std::size_t>(place->second)];
}

std::optional<std::size_t> firstBadMove(std::string_view formula) {
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        // A trailing single character also counts as a bad move, so "R+U" gives 2.
        if (i + 1 >= formula.size() || !movePlace(formula[i], formula[i + 1])) return i / 2 + 1;
    }
    return std::nullopt;
}

std::optional<CornerState> formulaState(std::string_view formula) {
    // Because the whole formula is checked first, the loop can dereference `place` without a
    // check; an empty formula gives the solved state.
    if (firstBadMove(formula)) return std::nullopt;
    CornerState state;
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        const auto place = movePlace(formula[i], formula[i + 1]);
        state = state.then(allMoves()[place->first][static_cast<std::size_t>(place->second)]);
    }
    return state;
}

Stickers stickersOf(const CornerState& state) {
    Stickers stickers{};
    const auto& home = homeColours();
    for (int q = 0; q < kCornerCount; ++q) {
        for (int k = 0; k < 3; ++k) {
            stickers[kCycles[q][k]] = home[state.piece[q]][(k - state.twist[q] + 3) % 3];
        }
    }
    return stickers;
}

std::optional<CornerState> cornerStateOf(const Stickers& stickers) {
    const auto& home = homeColours();
    CornerState state;
    int seen = 0;
    int twistSum = 0;
    for (int q = 0; q < kCornerCount; ++q) {
        bool found = false;
        for (int p = 0; p < kCornerCount && !found; ++p) {
            for (int t = 0; t < 3 && !found; ++t) {
                bool same = true;
                for (int k = 0; k < 3; ++k) {
                    same = same && stickers[kCycles[q][k]] == home[p][(k - t + 3) % 3];
                }
                // The `seen` mask rejects a piece already placed at an earlier corner, and only
                // rotations of a home cycle match, so a mirrored piece finds no twist.
                if (same && (seen & (1 << p)) == 0) {
                    found = true;
                    seen |= 1 << p;
                    state.piece[q] = static_cast<std::uint8_t>(p);
                    state.twist[q] = static_cast<std::uint8_t>(t);
                    twistSum += t;
                }
            }
        }
        if (!found) return std::nullopt;
    }
    // Stickers whose twists do not sum to a multiple of 3 give nothing.
    if (twistSum % 3 != 0) return std::nullopt;
    return state;
}

PositionIndex positionOf(const CornerState& state) {
    // Dereferences without a check, so the state must be one that positionOf accepts.
    return *::tekora::positionOf(stickersOf(state));
}

CornerState stateOfPosition(PositionIndex position) {
    return *cornerStateOf(::tekora::stickersOf(position));
}

CornerState heldStill(const CornerState& state) {
    return stateOfPosition(positionOf(state));
}

const CornerState& upTurn(int quarters) {
    static const auto turns = [] {
        std::array<CornerState, 4> t{};
        for (int q = 1; q < 4; ++q) t[q] = t[q - 1].then(*moveState('U', '+'));
        return t;
    }();
    // Any integer is folded into 0..3 first, so -1 gives index 3.
    return turns[static_cast<std::size_t>(((quarters % 4) + 4) % 4)];
}

}  // namespace tekora::cases
