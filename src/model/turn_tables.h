#pragma once
// The 18 quarter moves as permutations of the 24 sticker slots.
//
// Each move is a row of sources: destination slot d receives the old colour of
// slot source[d] (new <- old). The moves read the old colours from the snapshot
// and write only the changed slots of the live stickers, so a cycle can be
// written in any order without a temporary.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/cube_state.h"

namespace tekora {

using MoveRow = std::array<std::uint8_t, kSlotCount>;

struct QuarterMove {
    char letter;    // U D F B R L X Y Z
    char modifier;  // + or -
    MoveRow source;
};

// All 18 rows: U+ U- D+ D- F+ F- B+ B- R+ R- L+ L- X+ X- Y+ Y- Z+ Z-.
const std::array<QuarterMove, 18>& quarterMoves();

// The row of a quarter move, when letter and modifier name one. Comparisons are
// exact: "u", "U2", "" and the like name none.
std::optional<MoveRow> findQuarterMove(std::string_view letter, std::string_view modifier);

// Apply a row: live[d] = snapshot[row[d]] for every slot that moves.
void applyMoveRow(const MoveRow& row, const Stickers& snapshot, Stickers& live);

// A face turn (letter U D R F L B) or a whole-cube rotation (X Y Z) with
// modifier "+" or "-"; anything else changes nothing.
void turnFace(std::string_view letter, std::string_view modifier, const Stickers& snapshot,
              Stickers& live);
void turnCube(std::string_view letter, std::string_view modifier, const Stickers& snapshot,
              Stickers& live);

// Convenience for tools and tests: apply a quarter move in place.
void applyQuarterMove(std::string_view letter, std::string_view modifier, Stickers& stickers);

}  // namespace tekora
