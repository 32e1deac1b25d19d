#pragma once
// Every position of the cube with the down-back-left corner held still,
// reached by a breadth-first search over the model's turn tables from the
// solved cube: an oracle from outside the code it checks, since the count of
// positions and the depth it reaches are known from group theory.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "model/turn_tables.h"

namespace tekora::testing {

struct SearchResult {
    std::size_t positions = 0;
    int depth = 0;
};

// Searches from solved with `generators`, which must hold the inverse of each
// of their turns, and hands each position found to `visit` once (when given),
// as stickers of the start colours.
SearchResult breadthFirst(const std::vector<MoveRow>& generators,
                          const std::function<void(const Stickers&)>& visit = {});

// The rows of quarter turns named in the program's notation ("U+", "R-").
std::vector<MoveRow> quarterRows(std::initializer_list<const char*> moves);

MoveRow compose(const MoveRow& first, const MoveRow& second);

}  // namespace tekora::testing
