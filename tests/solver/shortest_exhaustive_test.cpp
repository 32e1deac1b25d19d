// The distance table against group theory, and the shortest solution of every
// position. The positions come from a numbering of their own, proven against a
// search over the model's turn tables (position_enumeration.h), not from the
// table's numbering; each solution is turned on the stickers by the model's
// rows for its moves.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <thread>
#include <vector>

#include "model/turn_tables.h"
#include "position_enumeration.h"
#include "solver/shortest_solution.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::kEveryPosition;
using testing::letters;
using testing::positionStickers;

// Positions of the 2x2x2 cube by face-turn distance from solved.
constexpr std::array<std::uint32_t, 12> kGroupCounts{1,     9,      54,     321,     1847,   9992,
                                                     50136, 227536, 870072, 1887748, 623800, 2644};

TEST(EveryPositionShortest, TableCountsPerDistanceAreThoseOfTheGroup) {
    EXPECT_EQ(DistanceTable::instance().countsPerDistance(), kGroupCounts);
}

// The model's rows of each face move in the program's notation ("R2" is "R+"
// twice), by the move's two characters; nothing for anything else.
const std::vector<MoveRow>& rowsOf(std::string_view move) {
    static const std::array<std::vector<MoveRow>, 19> rows = [] {
        std::array<std::vector<MoveRow>, 19> table{};
        for (int face = 0; face < 6; ++face) {
            const std::string_view letter = std::string_view("UDFBRL").substr(face, 1);
            const MoveRow plus = *findQuarterMove(letter, "+");
            table[face * 3] = {plus};
            table[face * 3 + 1] = {*findQuarterMove(letter, "-")};
            table[face * 3 + 2] = {plus, plus};
        }
        return table;
    }();
    const std::size_t face = std::string_view("UDFBRL").find(move[0]);
    const std::size_t modifier = std::string_view("+-2").find(move[1]);
    if (face == std::string_view::npos || modifier == std::string_view::npos) return rows[18];
    return rows[face * 3 + modifier];
}

struct Tally {
    std::array<std::uint32_t, 12> lengths{};
    std::uint32_t failures = 0;
};

// Every position: the solution, turned on the stickers, gives exactly the
// solved start state (the down-back-left corner never moved), in as many face
// turns as the table holds for it. Its lengths, counted over this independent
// list of positions, are the group's counts again.
TEST(EveryPositionShortest, EverySolutionSolvesInTheTablesLength) {
    ASSERT_EQ(kEveryPosition, kPositionCount);
    const DistanceTable& table = DistanceTable::instance();
    const Stickers solved = solvedCube().stickers;

    auto check = [&](std::uint32_t first, std::uint32_t last, Tally& tally) {
        for (std::uint32_t number = first; number < last; ++number) {
            const Stickers start = positionStickers(number);
            const std::optional<std::string> solution = shortestSolution(start);
            const std::optional<PositionIndex> index = positionOf(start);
            bool good = solution.has_value() && index.has_value() && solution->size() % 2 == 0;
            Stickers cube = start;
            int turns = 0;
            for (std::size_t m = 0; good && m < solution->size(); m += 2, ++turns) {
                const std::vector<MoveRow>& rows = rowsOf(std::string_view(*solution).substr(m, 2));
                good = !rows.empty();
                for (const MoveRow& row : rows) {
                    const Stickers before = cube;
                    applyMoveRow(row, before, cube);
                }
            }
            good = good && cube == solved && turns == table.distance(*index) && turns <= 11;
            if (good) {
                ++tally.lengths[turns];
            } else if (++tally.failures <= 5) {
                ADD_FAILURE() << letters(start) << ": " << solution.value_or("(refused)")
                              << " leaves " << letters(cube);
            }
        }
    };

    // Two halves on two threads; gtest's failure reporting is thread-safe.
    std::array<Tally, 2> tallies{};
    const std::uint32_t half = kEveryPosition / 2;
    std::thread other([&] { check(half, kEveryPosition, tallies[1]); });
    check(0, half, tallies[0]);
    other.join();

    std::array<std::uint32_t, 12> lengths{};
    for (const Tally& tally : tallies) {
        EXPECT_EQ(tally.failures, 0u);
        for (std::size_t d = 0; d < lengths.size(); ++d) lengths[d] += tally.lengths[d];
    }
    EXPECT_EQ(lengths, kGroupCounts);
}

}  // namespace
}  // namespace tekora
