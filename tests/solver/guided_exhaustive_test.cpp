// The guided solve on every position of the cube, headless, with every formula
// entered move by move exactly as asked: each must end solved and standing in
// the start orientation, with as many face turns as method 1 makes from the
// same position. The positions are dealt out to shards, each a test of its
// own, so that ctest runs them side by side; together they cover every one.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "position_enumeration.h"
#include "solver/guided_solve.h"
#include "solver/solve_driver.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::kEveryPosition;
using testing::letters;
using testing::positionStickers;

constexpr std::uint32_t kShards = 2;

struct Tally {
    std::size_t solved = 0;
    std::size_t failures = 0;
    int mostFaceTurns = 0;
    std::vector<std::string> examples;
};

void guideEvery(std::uint32_t first, std::uint32_t step, Tally& tally) {
    const Stickers solved = solvedCube().stickers;
    HeadlessSolver method1;
    HeadlessGuidedSolver guided;
    CubeState start = solvedCube();
    for (std::uint32_t number = first; number < kEveryPosition; number += step) {
        start.stickers = positionStickers(number);
        method1.solve(SolveMethodChoice::Method1, start);
        const GuidedOutcome outcome = guided.solve(start);
        const int turns = guided.record().moveCount;
        tally.mostFaceTurns = std::max(tally.mostFaceTurns, turns);
        const bool expected = start.stickers == solved ? outcome == GuidedOutcome::AlreadySolved
                                                       : outcome == GuidedOutcome::Completed;
        if (expected && guided.model().live.stickers == solved &&
            turns == method1.record().moveCount) {
            ++tally.solved;
        } else if (++tally.failures <= 5) {
            tally.examples.push_back("from " + letters(start.stickers) + ": ended " +
                                     letters(guided.model().live.stickers) + " after " +
                                     std::to_string(turns) + " face turns, method 1 " +
                                     std::to_string(method1.record().moveCount));
        }
    }
}

class EveryPositionGuided : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EveryPositionGuided, EndsSolvedInStartOrientationWithMethodOnesFaceTurns) {
    const std::uint32_t shard = GetParam();
    Tally tally;
    guideEvery(shard, kShards, tally);
    for (const std::string& example : tally.examples) ADD_FAILURE() << example;
    EXPECT_EQ(tally.failures, 0u);
    // Positions shard, shard + kShards, shard + 2 kShards, ...
    EXPECT_EQ(tally.solved, (kEveryPosition - shard + kShards - 1) / kShards);
    EXPECT_LE(tally.mostFaceTurns, 49);
    std::cout << "Guided, shard " << shard << ": " << tally.solved
              << " positions solved, most face turns " << tally.mostFaceTurns << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryPositionGuided, ::testing::Range(0u, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

}  // namespace
}  // namespace tekora
