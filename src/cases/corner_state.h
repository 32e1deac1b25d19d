#pragma once
// The cube as eight corner pieces, for the case trainer: which piece sits at
// each corner position and how it is twisted there. Unlike the sticker
// arrays this is a group element: states compose and invert, so "turn the top
// layer, then set the case up" and "set the case up, then turn the top layer"
// are both one product.
//
// Positions and pieces are numbered 0..7 in the order of cube_state.h's corner
// positions (UFR UBR UBL UFL DFR DBR DBL DFL); a piece is named by its home
// position. The twist is where the piece's up-or-down sticker lies round its
// corner: 0 on the U or D face, 1 or 2 one or two steps round the corner, the
// three stickers of every corner read in the same sense of rotation (the up
// layer U F R, U R B ...; the down layer D R F, D B R ..., so both layers turn
// the same way round). Every move is derived from the sticker tables of
// model/turn_tables.h; nothing here is written down twice.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/cube_state.h"
#include "solver/shortest_solution.h"

namespace tekora::cases {

inline constexpr int kUpLayer[4] = {0, 1, 2, 3};    // UFR UBR UBL UFL, in turning order
inline constexpr int kDownLayer[4] = {4, 5, 6, 7};  // DFR DBR DBL DFL, the same way round
inline constexpr int kHeldCorner = 6;               // DBL: held still by R, U and F

struct CornerState {
    std::array<std::uint8_t, kCornerCount> piece{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<std::uint8_t, kCornerCount> twist{};

    // This state, then `next` (the formula of this one followed by next's).
    CornerState then(const CornerState& next) const;
    CornerState inverse() const;

    friend bool operator==(const CornerState&, const CornerState&) = default;
};

// What a move (letter U D F B R L or X Y Z, modifier '+', '-' or '2') makes of
// the solved cube; nothing for anything else.
std::optional<CornerState> moveState(char letter, char modifier);

// A formula in the program's notation ("R+U-F2", rotations allowed), two
// characters a move; nothing when a pair names no move.
std::optional<CornerState> formulaState(std::string_view formula);

// The pair of characters of a formula that names no move, 1-based by move, or
// nothing when every pair is a move.
std::optional<std::size_t> firstBadMove(std::string_view formula);

// The stickers of a state in the start colours.
Stickers stickersOf(const CornerState& state);

// The state shown by stickers in the start colours, or nothing when they show
// no such state (other colours, a piece twice, a mirrored piece).
std::optional<CornerState> cornerStateOf(const Stickers& stickers);

// The state held with the down-back-left piece at home, untwisted, recoloured
// as positionOf() does: the same cube, whatever its colours, looked at from
// the same side.
CornerState heldStill(const CornerState& state);
PositionIndex positionOf(const CornerState& state);
CornerState stateOfPosition(PositionIndex position);

// The top-layer turn U+ applied `quarters` times (0..3).
const CornerState& upTurn(int quarters);

}  // namespace tekora::cases
