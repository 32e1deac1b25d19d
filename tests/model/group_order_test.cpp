// The turn tables checked against group theory rather than against themselves:
// with one corner held fixed the pocket cube has exactly 3,674,160 positions,
// at most 14 quarter turns or 11 face turns from solved. U, R and F never move
// the down-back-left corner, so a breadth-first search over their turns visits
// every position once. A single wrong table entry changes the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "model/turn_tables.h"

namespace tekora {
namespace {

// The search turns cubes whose "colours" are the numbers 0..5 of the start
// faces: the moves only copy values, so the model's own turn tables work on
// them unchanged, and the numbers pack straight into keys.
Stickers solvedNumbers() {
    Stickers numbers{};
    const Stickers colours = solvedCube().stickers;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int colour = 0;
        while (kStartFaceColors[colour] != colours[slot]) ++colour;
        numbers[slot] = colour;
    }
    return numbers;
}

// The colour number of each slot, three bits a slot, leaving out the three
// stickers of the fixed corner (D2, B2, L4): 21 x 3 = 63 bits.
constexpr std::array<int, 21> kMovingSlots = [] {
    std::array<int, 21> slots{};
    const int fixed[] = {slotIndex('D', '2'), slotIndex('B', '2'), slotIndex('L', '4')};
    int n = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot != fixed[0] && slot != fixed[1] && slot != fixed[2]) slots[n++] = slot;
    }
    return slots;
}();

std::uint64_t encode(const Stickers& numbers) {
    std::uint64_t key = 0;
    for (int slot : kMovingSlots) key = key * 8 + static_cast<std::uint64_t>(numbers[slot]);
    return key;
}

Stickers decode(std::uint64_t key) {
    static const Stickers solved = solvedNumbers();
    Stickers numbers = solved;
    for (auto slot = kMovingSlots.rbegin(); slot != kMovingSlots.rend(); ++slot) {
        numbers[*slot] = static_cast<ColorCode>(key % 8);
        key /= 8;
    }
    return numbers;
}

MoveRow compose(const MoveRow& first, const MoveRow& second) {
    MoveRow row{};
    for (int d = 0; d < kSlotCount; ++d) row[d] = first[second[d]];
    return row;
}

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

struct SearchResult {
    std::size_t positions = 0;
    int depth = 0;
};

// Level by level, each level a sorted list of keys. Every generator set here
// holds the inverse of each of its turns, so a neighbour of a position lies in
// the level before, its own level or the next: those two are all a new level
// has to be checked against.
SearchResult breadthFirst(const std::vector<MoveRow>& generators) {
    std::vector<std::uint64_t> previous;
    std::vector<std::uint64_t> current{encode(solvedNumbers())};
    std::size_t positions = 0;
    int depth = -1;
    // A wrong table could keep the levels from ever running dry: stop well
    // past the known depth and let the count fail.
    while (!current.empty() && depth < 30) {
        positions += current.size();
        ++depth;
        std::vector<std::uint64_t> next;
        next.reserve(current.size() * generators.size());
        for (const std::uint64_t key : current) {
            const Stickers s = decode(key);
            for (const MoveRow& row : generators) {
                Stickers t = s;
                applyMoveRow(row, s, t);
                next.push_back(encode(t));
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        std::vector<std::uint64_t> fresh;
        std::set_difference(next.begin(), next.end(), current.begin(), current.end(),
                            std::back_inserter(fresh));
        next.clear();
        std::set_difference(fresh.begin(), fresh.end(), previous.begin(), previous.end(),
                            std::back_inserter(next));
        previous = std::move(current);
        current = std::move(next);
    }
    return {positions, depth};
}

TEST(GroupOrder, QuarterTurnsOfURFReachEveryPositionWithin14) {
    std::vector<MoveRow> generators;
    for (const char* m : {"U+", "U-", "R+", "R-", "F+", "F-"}) {
        generators.push_back(*findQuarterMove(std::string_view(m, 1), std::string_view(m + 1, 1)));
    }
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
