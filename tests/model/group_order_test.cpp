// The turn tables checked against group theory rather than against themselves:
// with one corner held fixed the pocket cube has exactly 3,674,160 positions,
// at most 14 quarter turns or 11 face turns from solved. U, R and F never move
// the down-back-left corner, so a breadth-first search over their turns visits
// every position once. A single wrong table entry changes the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "every_position.h"

namespace tekora {
namespace {

using testing::breadthFirst;
using testing::compose;
using testing::quarterRows;
using testing::SearchResult;

// Whether each generator's inverse is a generator too, which the search
// below relies on.
bool closedUnderInverses(const std::vector<MoveRow>& generators) {
    MoveRow identity{};
    for (int d = 0; d < kSlotCount; ++d) identity[d] = static_cast<std::uint8_t>(d);
    return std::all_of(generators.begin(), generators.end(), [&](const MoveRow& g) {
        return std::any_of(generators.begin(), generators.end(),
                           [&](const MoveRow& h) { return compose(g, h) == identity; });
    });
}

TEST(GroupOrder, QuarterTurnsOfURFReachEveryPositionWithin14) {
    const std::vector<MoveRow> generators = quarterRows({"U+", "U-", "R+", "R-", "F+", "F-"});
    ASSERT_TRUE(closedUnderInverses(generators));
    const SearchResult result = breadthFirst(generators);
    EXPECT_EQ(result.positions, 3'674'160u);
    EXPECT_EQ(result.depth, 14);
}

TEST(GroupOrder, FaceTurnsOfURFReachEveryPositionWithin11) {
    std::vector<MoveRow> generators;
    for (const char letter : {'U', 'R', 'F'}) {
        const std::string_view l(&letter, 1);
        const MoveRow plus = *findQuarterMove(l, "+");
        generators.push_back(plus);
        generators.push_back(*findQuarterMove(l, "-"));
        generators.push_back(compose(plus, plus));
    }
    ASSERT_TRUE(closedUnderInverses(generators));
    const SearchResult result = breadthFirst(generators);
    EXPECT_EQ(result.positions, 3'674'160u);
    EXPECT_EQ(result.depth, 11);
}

}  // namespace
}  // namespace tekora
