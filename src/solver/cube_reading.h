#pragma once
// What the solving methods read from the cube: stickers by name, the searches
// for a piece, and the working codes orientCode and permCode.

#include <span>
#include <string>
#include <string_view>

#include "model/cube_state.h"
#include "solver/method_tables.h"

namespace tekora::solver {

// The colour of a sticker named by face and index, e.g. "F1".
ColorCode stickerAt(const CubeState& cube, std::string_view name);
bool isWhite(const CubeState& cube, std::string_view name);
bool isYellow(const CubeState& cube, std::string_view name);

// Refreshes cornerLabels, then returns the highest position in first..last
// whose label is `piece`, or `notFound` when none is.
int findPiece(CubeState& cube, std::string_view piece, int first, int last, int notFound);

// The formula of the white-corner table for a target piece at `position`
// ("" for a position the table does not list).
std::string_view whiteCornerFormula(const CubeState& cube, int position);

struct OrientationReading {
    std::string orientCode;  // shorter than four digits when a corner shows no yellow
    int yellowUpCount = 0;
};

OrientationReading readOrientation(const CubeState& cube);

// permCode from the current cornerLabels (refresh them first).
std::string readPermCode(const CubeState& cube, std::span<const PermutationDigit, 3> digits);

// Table look-ups; nullptr when no row matches.
const PermutationCase* findPermutationCase(std::span<const PermutationCase> table,
                                           std::string_view code);
const OrientationGroup* findOrientationGroup(int yellowUpCount);
const OrientationCase* findOrientationCase(const OrientationGroup& group, std::string_view code);

// The rotation that turns a cube with white up back to red in front.
std::string_view rotationBackToStart(const CubeState& cube);

}  // namespace tekora::solver
