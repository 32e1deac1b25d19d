#include "position_enumeration.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/turn_tables.h"

namespace tekora::testing {
namespace {

// The 21 slots that move: all but the stickers of the down-back-left corner.
constexpr std::array<int, 21> kMovingSlots = [] {
    std::array<int, 21> slots{};
    const std::array<int, 3> fixed{slotIndex('D', '2'), slotIndex('B', '2'), slotIndex('L', '4')};
    int n = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot != fixed[0] && slot != fixed[1] && slot != fixed[2]) slots[n++] = slot;
    }
    return slots;
}();

PositionKey colourNumber(ColorCode colour) {
    PositionKey number = 0;
    while (kStartFaceColors[number] != colour) ++number;
    return number;
}

// The search turns cubes whose "colours" are the numbers 0..5 of the start
// faces: the moves only copy values, and the numbers pack straight into keys.
PositionKey packNumbers(const Stickers& numbers) {
    PositionKey key = 0;
    for (int slot : kMovingSlots) key = key * 8 + static_cast<PositionKey>(numbers[slot]);
    return key;
}

Stickers unpackNumbers(PositionKey key) {
    static const Stickers solved = [] {
        Stickers numbers{};
        const Stickers colours = solvedCube().stickers;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            numbers[slot] = static_cast<ColorCode>(colourNumber(colours[slot]));
        }
        return numbers;
    }();
    Stickers numbers = solved;
    for (auto slot = kMovingSlots.rbegin(); slot != kMovingSlots.rend(); ++slot) {
        numbers[*slot] = static_cast<ColorCode>(key % 8);
        key /= 8;
    }
    return numbers;
}

std::vector<PositionKey> breadthFirst() {
    std::vector<MoveRow> generators;
    for (const char* move : {"U+", "U-", "R+", "R-", "F+", "F-"}) {
        generators.push_back(
            *findQuarterMove(std::string_view(move, 1), std::string_view(move + 1, 1)));
    }
    std::vector<PositionKey> all;
    all.reserve(3'674'160);
    std::vector<PositionKey> previous;
    std::vector<PositionKey> current{encodePosition(solvedCube().stickers)};
    while (!current.empty()) {
        all.insert(all.end(), current.begin(), current.end());
        std::vector<PositionKey> next;
        next.reserve(current.size() * generators.size());
        for (PositionKey key : current) {
            const Stickers from = unpackNumbers(key);
            for (const MoveRow& row : generators) {
                Stickers to = from;
                applyMoveRow(row, from, to);
                next.push_back(packNumbers(to));
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        // The generators come with their inverses, so a neighbour of this level
        // lies in the previous level, this one or the next.
        std::vector<PositionKey> fresh;
        std::set_difference(next.begin(), next.end(), current.begin(), current.end(),
                            std::back_inserter(fresh));
        next.clear();
        std::set_difference(fresh.begin(), fresh.end(), previous.begin(), previous.end(),
                            std::back_inserter(next));
        previous = std::move(current);
        current = std::move(next);
    }
    return all;
}

}  // namespace

std::uint64_t encodePosition(const Stickers& stickers) {
    PositionKey key = 0;
    for (int slot : kMovingSlots) key = key * 8 + colourNumber(stickers[slot]);
    return key;
}

Stickers decodePosition(PositionKey key) {
    Stickers stickers = unpackNumbers(key);
    for (ColorCode& sticker : stickers) sticker = kStartFaceColors[sticker];
    return stickers;
}

const std::vector<PositionKey>& allPositions() {
    // Sorted level by level only; keep breadth-first order for the callers.
    static const std::vector<PositionKey> positions = breadthFirst();
    return positions;
}

}  // namespace tekora::testing
