#pragma once
// The challenge judge: it looks only at the cube, in the orientation in which
// the player holds it. A face is one colour when its four stickers match; a
// layer is in order when its four pieces follow each other as they do on the
// solved cube, whatever their twist and however far the layer is turned.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/cube_state.h"

namespace tekora::challenge {

// The solved cube's pieces read round the upper layer (positions 1, 2, 3, 4)
// and round the lower layer (positions 5, 8, 7, 6). Either may stand in either
// layer: upside down, the yellow pieces make the upper layer.
inline constexpr std::array<std::string_view, 4> kWhiteCycle{"WRB", "WBO", "WOG", "WRG"};
inline constexpr std::array<std::string_view, 4> kYellowCycle{"RBY", "RGY", "OGY", "BOY"};

// Recomputes the corner labels of `cube`, then counts its one-colour faces
// (`solvedFaces`, 0..6) and reads its layers into `layerCode`: tens for the
// upper layer, units for the lower, each 0 (out of order), 1 (in order) or 2
// (in order with its outer face one colour); 22 whenever all six faces are.
void checkLayers(CubeState& cube, std::int16_t& solvedFaces, std::int16_t& layerCode);

// True when the cube meets the goal of problem n (1..15); false otherwise, and
// for any other n. Recomputes the cube's corner labels on the way.
bool judgeProblem(int n, CubeState& cube);

}  // namespace tekora::challenge
