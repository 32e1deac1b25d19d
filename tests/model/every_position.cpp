#include "every_position.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tekora::testing {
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

Stickers coloursOf(const Stickers& numbers) {
    Stickers colours{};
    for (int slot = 0; slot < kSlotCount; ++slot) colours[slot] = kStartFaceColors[numbers[slot]];
    return colours;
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

}  // namespace

// Level by level, each level a sorted list of keys. Every generator set here
// holds the inverse of each of its turns, so a neighbour of a position lies in
// the level before, its own level or the next: those two are all a new level
// has to be checked against.
SearchResult breadthFirst(const std::vector<MoveRow>& generators,
                          const std::function<void(const Stickers&)>& visit) {
    std::vector<std::uint64_t> previous;
    std::vector<std::uint64_t> current{encode(solvedNumbers())};
    std::size_t positions = 0;
    int depth = -1;
    // A wrong table could keep the levels from ever running dry: stop well
    // past the known depth and let the count fail.
    while (!current.empty() && depth < 30) {
        positions += current.size();
        ++depth;
        if (visit) {
            for (const std::uint64_t key : current) visit(coloursOf(decode(key)));
        }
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

std::vector<MoveRow> quarterRows(std::initializer_list<const char*> moves) {
    std::vector<MoveRow> rows;
    for (const char* m : moves) {
        rows.push_back(*findQuarterMove(std::string_view(m, 1), std::string_view(m + 1, 1)));
    }
    return rows;
}

MoveRow compose(const MoveRow& first, const MoveRow& second) {
    MoveRow row{};
    for (int d = 0; d < kSlotCount; ++d) row[d] = first[second[d]];
    return row;
}

}  // namespace tekora::testing
