// Both solving methods on every position of the cube, headless: each must end
// solved and standing in the start orientation, within the method's bound on
// face turns as the interpreter counts them. A sample of positions is also
// started in each of the 24 ways of holding the cube, which must change
// nothing but the whole-cube rotations.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "position_enumeration.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::kEveryPosition;
using testing::letters;
using testing::positionStickers;
using testing::wholeCubeOrientations;

// The bound is checked against the interpreter's count of face turns, record().moveCount, for each
// position on its own, not as an average.
struct MethodCase {
    const char* name;
    SolveMethodChoice method;
    int maxFaceTurns;
};

// Lets gtest name each parameter by its method name in failure output, not as raw bytes.
void PrintTo(const MethodCase& c, std::ostream* os) {
    *os << c.name;
}

const MethodCase kMethods[] = {
    {"Method1", SolveMethodChoice::Method1, 49},
    {"Method2", SolveMethodChoice::Method2, 58},
};

// The numbered positions the other tests walk are exactly those that turning
// reaches, each once.
TEST(EveryPositionSolver, EnumerationHoldsTheWholeGroupOnce) {
    // The proof must reach exactly this many positions by turning, with none lacking a number and
    // none read back as a different number, and the farthest must be 14 moves deep.
    const testing::NumberingProof proof = testing::proveNumberingIsTheGroup();
    EXPECT_EQ(proof.reached, 3'674'160u);
    EXPECT_EQ(proof.unnumbered, 0u);
    EXPECT_EQ(proof.misread, 0u);
    EXPECT_EQ(proof.depth, 14);
    EXPECT_EQ(wholeCubeOrientations().size(), 24u);
}

class EverySolve : public ::testing::TestWithParam<MethodCase> {};

// One solver is reused for every position. Each bad position counts as a failure, but only the
// first five are reported, so a broken method cannot flood the log.
TEST_P(EverySolve, EndsSolvedInStartOrientationWithinTheBound) {
    const MethodCase& method = GetParam();
    const Stickers solved = solvedCube().stickers;
    HeadlessSolver solver;
    CubeState start = solvedCube();
    std::int64_t totalTurns = 0;
    int mostTurns = 0;
    std::size_t failures = 0;
    for (std::uint32_t number = 0; number < kEveryPosition; ++number) {
        // Only the stickers change between positions, so the rest of the start state stays as
        // solvedCube() made it.
        start.stickers = positionStickers(number);
        const SolveOutcome outcome = solver.solve(method.method, start);
        const int turns = solver.record().moveCount;
        totalTurns += turns;
        mostTurns = std::max(mostTurns, turns);
        // A position fails if the solve does not complete, or if it ends with any sticker unlike
        // the solved cube. Comparing stickers also catches a cube that is solved but held in
        // another orientation. It also fails if it takes more face turns than the bound.
        if (outcome != SolveOutcome::Completed || solver.model().live.stickers != solved ||
            turns > method.maxFaceTurns) {
            if (++failures <= 5) {
                ADD_FAILURE() << "from " << letters(start.stickers) << ": ended "
                              << letters(solver.model().live.stickers) << " after " << turns
                              << " face turns";
            }
        }
    }
    EXPECT_EQ(failures, 0u);
    EXPECT_LE(mostTurns, method.maxFaceTurns);
    // The mean is taken over every position. Its division is done in double, so the fraction
    // survives.
    const double meanTurns = static_cast<double>(totalTurns) / kEveryPosition;
    std::cout << method.name << ": most face turns " << mostTurns << ", mean " << meanTurns
              << " over " << kEveryPosition << " positions\n";
    RecordProperty("mostFaceTurns", mostTurns);
    // The mean is passed as text so its fractional part is kept in the report.
    RecordProperty("meanFaceTurns", std::to_string(meanTurns));
}

// Whole-cube rotations must not count as face turns. So the count as held is the reference, and
// all 24 holdings must match it exactly.
TEST_P(EverySolve, HoldingTheCubeDifferentlyChangesOnlyRotations) {
    const MethodCase& method = GetParam();
    const Stickers solved = solvedCube().stickers;
    const std::vector<std::string> orientations = wholeCubeOrientations();
    HeadlessSolver solver;
    std::size_t failures = 0;
    // Stepping by 997 samples positions spread across the whole numbering, starting at 0.
    for (std::uint32_t number = 0; number < kEveryPosition; number += 997) {
        CubeState start = solvedCube();
        start.stickers = positionStickers(number);
        solver.solve(method.method, start);
        const int turnsAsHeld = solver.record().moveCount;
        for (const std::string& rotation : orientations) {
            // Applies the rotation formula to the position, so the same pieces are presented in
            // another orientation.
            const CubeState turned = testing::stateAfter(rotation, start);
            const SolveOutcome outcome = solver.solve(method.method, turned);
            if (outcome != SolveOutcome::Completed || solver.model().live.stickers != solved ||
                solver.record().moveCount != turnsAsHeld) {
                if (++failures <= 5) {
                    ADD_FAILURE() << "from " << letters(start.stickers) << " held as \"" << rotation
                                  << "\": ended " << letters(solver.model().live.stickers)
                                  << " after " << solver.record().moveCount
                                  << " face turns instead of " << turnsAsHeld;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0u);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, EverySolve, ::testing::ValuesIn(kMethods),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EveryPositionSolver, IsAcceptedAsSolvableInEveryOrientation) {
    const std::vector<std::string> orientations = wholeCubeOrientations();
    CubeState start = solvedCube();
    std::size_t refusals = 0;
    // Each position is checked as held and once more in one extra orientation. The orientation
    // cycles with the number: position 25 uses orientations[1].
    for (std::uint32_t number = 0; number < kEveryPosition; ++number) {
        start.stickers = positionStickers(number);
        // Every position as held, and each in one of the 24 orientations in turn.
        for (const CubeState& cube :
             {start, testing::stateAfter(orientations[number % orientations.size()], start)}) {
            const Solvability verdict = checkSolvable(cube);
            // The refusal counter grows only on a refusal, and only the first five refusals are
            // reported.
            if (!verdict.solvable() && ++refusals <= 5) {
                ADD_FAILURE() << letters(cube.stickers) << " refused: " << verdict.message;
            }
        }
    }
    EXPECT_EQ(refusals, 0u);
}

}  // namespace
}  // namespace tekora
