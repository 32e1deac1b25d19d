#pragma once
// Every position of the cube with the down-back-left corner held still,
// found by a breadth-first search over quarter turns of U, R and F (which never
// move that corner), using the model's own turn tables.

#include <cstdint>
#include <vector>

#include "model/cube_state.h"

namespace tekora::testing {

// A position as 21 colours of three bits each (the fixed corner left out).
using PositionKey = std::uint64_t;

std::uint64_t encodePosition(const Stickers& stickers);
Stickers decodePosition(PositionKey key);

// All 3,674,160 positions, each once, in breadth-first order from solved.
const std::vector<PositionKey>& allPositions();

}  // namespace tekora::testing
