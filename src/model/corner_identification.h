#pragma once
// Names the piece at each corner position from the colours of its stickers.

#include <array>

#include "model/cube_state.h"

namespace tekora {

// The three slots of each corner position 1..8, U or D sticker first.
inline constexpr std::array<std::array<int, 3>, kCornerCount> kCornerSlots{{
    {slotIndex('U', '4'), slotIndex('F', '1'), slotIndex('R', '3')},  // UFR
    {slotIndex('U', '2'), slotIndex('R', '1'), slotIndex('B', '3')},  // UBR
    {slotIndex('U', '1'), slotIndex('B', '1'), slotIndex('L', '3')},  // UBL
    {slotIndex('U', '3'), slotIndex('L', '1'), slotIndex('F', '3')},  // UFL
    {slotIndex('D', '3'), slotIndex('F', '2'), slotIndex('R', '4')},  // DFR
    {slotIndex('D', '1'), slotIndex('R', '2'), slotIndex('B', '4')},  // DBR
    {slotIndex('D', '2'), slotIndex('B', '2'), slotIndex('L', '4')},  // DBL
    {slotIndex('D', '4'), slotIndex('L', '2'), slotIndex('F', '4')},  // DFL
}};

// The letters of a corner's stickers as read, e.g. "WGR" at UFL when solved.
std::string rawCornerLetters(const CubeState& cube, int position);

// The canonical piece name for letters in any of their six orders, or the
// letters themselves when they make up no piece.
std::string canonicalPieceName(const std::string& letters);

// Overwrites all eight `cornerLabels` from the stickers.
void identifyCorners(CubeState& cube);

}  // namespace tekora
