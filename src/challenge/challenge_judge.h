#pragma once
// The challenge judge: it looks only at the cube, in the orientation in which
// the player holds it. A face is one colour when its four stickers match; a
// layer is in order when its four pieces follow each other as they do on the
// solved cube, whatever their twist and however far the layer is turned.

#include <array>

#include "model/cube_state.h"

namespace tekora::challenge {

// The corners of each layer read round it: the upper layer as U+ carries its
// pieces, the lower one the other way round. On the solved cube each reads its
// own pieces in this order; either may stand in either layer: upside down,
// the yellow pieces make the upper layer.
inline constexpr std::array<Corner, 4> kUpperRound{Corner::UFR, Corner::UBR, Corner::UBL,
                                                   Corner::UFL};
inline constexpr std::array<Corner, 4> kLowerRound{Corner::DFR, Corner::DFL, Corner::DBL,
                                                   Corner::DBR};

// How the judge finds a layer.
enum class LayerState {
    OutOfOrder,  // its pieces do not follow each other
    InOrder,     // they do
    Complete,    // they do, and its outer face is one colour
};

struct LayerReading {
    int solvedFaces = 0;  // faces of one colour, 0..6
    LayerState upper = LayerState::OutOfOrder;
    LayerState lower = LayerState::OutOfOrder;
};

// Counts the cube's one-colour faces and reads its two layers; both layers
// are Complete whenever all six faces are one colour, however the cube is
// held. Like the solvers' searches it renews the corner names the cube keeps
// for the saved-state file (identifyCorners).
LayerReading readLayers(CubeState& cube);

// True when the cube meets the goal of problem n (1..15); false otherwise, and
// for any other n. Renews the cube's corner names on the way.
bool judgeProblem(int n, CubeState& cube);

}  // namespace tekora::challenge
