#pragma once
// Every position of the cube with the down-back-left corner held still, by
// number: 7! arrangements of the seven other pieces times 3^6 twists (the
// seventh twist follows from the others), 3,674,160 in all. A number turns
// into its stickers directly, so a test walks all positions without building
// a list of them first.
//
// The numbering is this file's own, written from the corners' slots alone;
// proveNumberingIsTheGroup() checks it against a breadth-first search over the
// model's turn tables: the search must reach exactly the numbered positions.

#include <cstdint>
#include <optional>

#include "model/cube_state.h"

namespace tekora::testing {

inline constexpr std::uint32_t kEveryPosition = 3'674'160;

// The cube of position `number` (0 .. kEveryPosition - 1), in the start
// colours; number 0 is the solved cube.
Stickers positionStickers(std::uint32_t number);

// The number of a cube in the start colours with the down-back-left corner at
// home, or nothing when its stickers make up no such position.
std::optional<std::uint32_t> positionNumber(const Stickers& stickers);

struct NumberingProof {
    std::uint32_t reached = 0;     // positions the search reached
    std::uint32_t unnumbered = 0;  // reached cubes that have no number
    std::uint32_t misread = 0;     // numbers whose stickers are not the reached cube
    int depth = 0;                 // quarter turns to the farthest position
};

// Breadth-first from solved over the quarter turns U, R and F (which never
// move the down-back-left corner), marking each reached cube's number and
// checking that the number gives back that cube.
NumberingProof proveNumberingIsTheGroup();

}  // namespace tekora::testing
