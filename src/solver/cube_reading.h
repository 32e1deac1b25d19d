#pragma once
// What the solving methods read from the cube: its pieces, where a piece is,
// and the working codes orientCode and permCode.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/cube_state.h"
#include "model/piece_cube.h"
#include "solver/method_tables.h"

namespace tekora::solver {

// The cube's pieces as they stand. The methods read only cubes that can arise
// by turning: they refuse any other before their first reading, and turning
// keeps a cube so. Should another come here all the same, it reads as solved.
PieceCube readPieces(const CubeState& cube);

// The same for a search. Each search also renews the corner names the cube
// keeps for the saved-state file (cube.cornerLabels, identifyCorners), as the
// methods always have: a cube saved after a solve holds the names of the
// solve's last search.
PieceCube readPiecesRenewingNames(CubeState& cube);

// Where `piece` stands among `places`: the last of them, should a cube built
// piece by piece hold it twice; nothing when none holds it.
std::optional<Corner> findPiece(const PieceCube& pieces, Corner piece,
                                std::span<const Corner> places);

// The turn of a table for the corner `place`; "" when the table has none.
std::string_view turnAt(std::span<const CornerTurn> table, Corner place);

// The face on which the piece at `place` shows its own U-or-D colour (white
// or yellow).
Face upDownFace(const PieceCube& pieces, Corner place);

// The formula of the white-corner table for a target piece at `place` ("" for
// a corner the table does not list, or no corner).
std::string_view whiteCornerFormula(const PieceCube& pieces, std::optional<Corner> place);

struct OrientationReading {
    std::string orientCode;  // shorter than four digits when an up corner holds no yellow piece
    int yellowUpCount = 0;
};

OrientationReading readOrientation(const PieceCube& pieces);

std::string readPermCode(const PieceCube& pieces, std::span<const PermutationDigit, 3> digits);

// Table look-ups; nullptr when no row matches.
const PermutationCase* findPermutationCase(std::span<const PermutationCase> table,
                                           std::string_view code);
const OrientationGroup* findOrientationGroup(int yellowUpCount);
const OrientationCase* findOrientationCase(const OrientationGroup& group, std::string_view code);

// The rotation that turns a cube with white up back to red in front.
std::string_view rotationBackToStart(const CubeState& cube);

}  // namespace tekora::solver
