#pragma once
// The corner names a cube keeps for the saved-state file ("WRB": a piece by
// its colours, see cube_state.h). The pieces themselves are read by the cube
// of pieces (piece_cube.h); these only spell them, or what a corner that
// holds no piece shows.

#include <array>

#include "model/cube_state.h"

namespace tekora {

// The letters of a corner's stickers as read, e.g. "WGR" at UFL when solved.
std::string rawCornerLetters(const CubeState& cube, int position);

// The canonical piece name for letters in any of their six orders, or the
// letters themselves when they make up no piece.
std::string canonicalPieceName(const std::string& letters);

// Overwrites all eight `cornerLabels` from the stickers: the name of the
// piece readCorner finds there, whatever its twist or handedness, else the
// letters as read.
void identifyCorners(CubeState& cube);

}  // namespace tekora
