#pragma once
// Names the piece at each corner position from the colours of its stickers.

#include <array>

#include "model/cube_state.h"

namespace tekora {

// The letters of a corner's stickers as read, e.g. "WGR" at UFL when solved.
std::string rawCornerLetters(const CubeState& cube, int position);

// The canonical piece name for letters in any of their six orders, or the
// letters themselves when they make up no piece.
std::string canonicalPieceName(const std::string& letters);

// Overwrites all eight `cornerLabels` from the stickers.
void identifyCorners(CubeState& cube);

}  // namespace tekora
