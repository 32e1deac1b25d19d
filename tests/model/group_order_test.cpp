// The turn tables checked against group theory rather than against themselves:
// with one corner held fixed the pocket cube has exactly 3,674,160 positions,
// at most 14 quarter turns or 11 face turns from solved. U, R and F never move
// the down-back-left corner, so a breadth-first search over their turns visits
// every position once. A single wrong table entry changes the count.

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "model/turn_tables.h"

namespace tekora {
namespace {

// The colour of each slot as a number 0..5, three bits a slot, leaving out the
// three stickers of the fixed corner (D2, B2, L4): 21 x 3 = 63 bits.
std::uint64_t encode(const Stickers& stickers) {
    static const int kFixed[] = {slotIndex('D', '2'), slotIndex('B', '2'), slotIndex('L', '4')};
    std::uint64_t key = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == kFixed[0] || slot == kFixed[1] || slot == kFixed[2]) continue;
        int colour = 0;
        while (kStartFaceColors[colour] != stickers[slot]) ++colour;
        key = key * 8 + static_cast<std::uint64_t>(colour);
    }
    return key;
}

struct SearchResult {
    std::size_t positions = 0;
    int depth = 0;
};

SearchResult breadthFirst(const std::vector<MoveRow>& generators) {
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(4'000'000);
    std::vector<Stickers> frontier{solvedCube().stickers};
    seen.insert(encode(frontier.front()));
    int depth = 0;
    while (true) {
        std::vector<Stickers> next;
        for (const Stickers& s : frontier) {
            for (const MoveRow& row : generators) {
                Stickers t = s;
                applyMoveRow(row, s, t);
                if (seen.insert(encode(t)).second) next.push_back(t);
            }
        }
        if (next.empty()) break;
        ++depth;
        frontier = std::move(next);
    }
    return {seen.size(), depth};
}

MoveRow compose(const MoveRow& first, const MoveRow& second) {
    MoveRow row{};
    for (int d = 0; d < kSlotCount; ++d) row[d] = first[second[d]];
    return row;
}

TEST(GroupOrder, QuarterTurnsOfURFReachEveryPositionWithin14) {
    std::vector<MoveRow> generators;
    for (const char* m : {"U+", "U-", "R+", "R-", "F+", "F-"}) {
        generators.push_back(*findQuarterMove(std::string_view(m, 1), std::string_view(m + 1, 1)));
    }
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
    const SearchResult result = breadthFirst(generators);
    EXPECT_EQ(result.positions, 3'674'160u);
    EXPECT_EQ(result.depth, 11);
}

}  // namespace
}  // namespace tekora
