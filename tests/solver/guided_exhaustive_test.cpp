// The guided solve on every position of the cube, headless, with every formula
// entered move by move exactly as asked: each must end solved and standing in
// the start orientation, with as many face turns as method 1 makes from the
// same position. The positions are shared between two threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "position_enumeration.h"
#include "solver/guided_solve.h"
#include "solver/solve_driver.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::allPositions;
using testing::decodePosition;
using testing::letters;

struct Tally {
    std::size_t solved = 0;
    std::size_t failures = 0;
    int mostFaceTurns = 0;
    std::vector<std::string> examples;
};

void guideEvery(std::size_t first, std::size_t step, Tally& tally) {
    const Stickers solved = solvedCube().stickers;
    HeadlessSolver method1;
    HeadlessGuidedSolver guided;
    CubeState start = solvedCube();
    const std::vector<testing::PositionKey>& positions = allPositions();
    for (std::size_t i = first; i < positions.size(); i += step) {
        start.stickers = decodePosition(positions[i]);
        method1.solve(SolveMethodChoice::Method1, start);
        const GuidedOutcome outcome = guided.solve(start);
        const int turns = guided.main().moveCount;
        tally.mostFaceTurns = std::max(tally.mostFaceTurns, turns);
        const bool expected = start.stickers == solved ? outcome == GuidedOutcome::AlreadySolved
                                                       : outcome == GuidedOutcome::Completed;
        if (expected && guided.model().live.stickers == solved &&
            turns == method1.main().moveCount) {
            ++tally.solved;
        } else if (++tally.failures <= 5) {
            tally.examples.push_back("from " + letters(start.stickers) + ": ended " +
                                     letters(guided.model().live.stickers) + " after " +
                                     std::to_string(turns) + " face turns, method 1 " +
                                     std::to_string(method1.main().moveCount));
        }
    }
}

TEST(EveryPositionGuided, EndsSolvedInStartOrientationWithMethodOnesFaceTurns) {
    allPositions();  // built once, before the threads share it
    constexpr std::size_t kThreads = 2;
    std::vector<Tally> tallies(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back(guideEvery, t, kThreads, std::ref(tallies[t]));
    }
    for (std::thread& thread : threads) thread.join();

    Tally all;
    for (const Tally& tally : tallies) {
        all.solved += tally.solved;
        all.failures += tally.failures;
        all.mostFaceTurns = std::max(all.mostFaceTurns, tally.mostFaceTurns);
        for (const std::string& example : tally.examples) ADD_FAILURE() << example;
    }
    EXPECT_EQ(all.failures, 0u);
    EXPECT_EQ(all.solved, 3'674'160u);
    EXPECT_LE(all.mostFaceTurns, 49);
    std::cout << "Guided: " << all.solved << " positions solved, most face turns "
              << all.mostFaceTurns << "\n";
}

}  // namespace
}  // namespace tekora
