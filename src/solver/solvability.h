#pragma once
// Whether a cube can be solved by turning at all.
//
// Loading a saved state or entering the colours of a real cube can give a
// sticker pattern that no sequence of turns produces: a corner with two equal
// colours or with the colours of opposite faces, a piece that appears twice,
// a piece whose colours run the mirrored way round, or a single twisted
// corner. The solving methods would run through such a cube and announce
// success over an unsolved cube; the solve driver refuses it up front with a
// notice that says what is wrong.
//
// The tests are complete: a cube passes exactly when its stickers read as a
// cube of pieces (piecesOf, model/piece_cube.h): every corner holds a real
// piece, each of the eight pieces once, none mirrored, and the twists of the
// eight corners add up to a whole number of turns. Those are 8! x 3^7 patterns,
// as many as the 3,674,160 positions with one corner fixed times the 24 ways of
// holding the cube, so every pattern that passes can be reached by turning.

#include <string>

#include "model/cube_state.h"
#include "model/user_text.h"

namespace tekora {

enum class CubeFault {
    None,
    ForeignColour,    // a sticker is not one of the six palette colours
    ColourCount,      // some colour is not on exactly four stickers
    EqualColours,     // a corner shows one colour twice
    OppositeColours,  // a corner shows the colours of two opposite faces
    DuplicatePiece,   // a piece appears more than once (and another is missing)
    MirroredPiece,    // a piece's colours run the mirrored way round
    TwistedPiece,     // the twists do not add up: one corner is turned in place
};

struct Solvability {
    CubeFault fault = CubeFault::None;
    // The notice for showMessage(message, "確認"): two lines joined by CR LF,
    // the second telling what is wrong. Empty when the cube can be solved.
    std::string message;
    // The same notice in its parts, for a window that shows it translated
    // (message is notice.japanese()).
    UserText notice;

    bool solvable() const { return fault == CubeFault::None; }
};

// Reads the stickers only; cornerLabels are ignored.
Solvability checkSolvable(const CubeState& cube);

}  // namespace tekora
