// Shortest solutions on chosen cubes: each solution is run through the
// interpreter and must leave every face one colour; cubes held in any of the
// 24 ways keep their distance; what cannot arise by turning is refused exactly
// when the solvability check refuses it.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "model/corner_identification.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::letters;
using testing::stateAfter;
using testing::wholeCubeOrientations;

// Face turns as the interpreter counts them: every move but X, Y and Z.
int faceTurns(const std::string& formula) {
    int turns = 0;
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        if (formula[i] != 'X' && formula[i] != 'Y' && formula[i] != 'Z') ++turns;
    }
    return turns;
}

// Runs the solution through the interpreter and checks it.
void expectSolves(const CubeState& cube, int expectedTurns) {
    const std::optional<std::string> solution = shortestSolution(cube.stickers);
    ASSERT_TRUE(solution.has_value()) << letters(cube.stickers);
    EXPECT_EQ(faceTurns(*solution), expectedTurns) << *solution;
    EXPECT_EQ(shortestDistance(cube.stickers), expectedTurns);
    const CubeState after = stateAfter(*solution, cube);
    EXPECT_TRUE(isSolvedAnyOrientation(after.stickers))
        << *solution << " leaves " << letters(after.stickers);
}

struct DistanceCase {
    const char* name;
    const char* formula;
    int faceTurns;
};

// Distances that follow from the moves alone: a turn of one face and the
// opposite face the other way is a whole-cube rotation; two turns that
// commute with nothing shorter need two.
const DistanceCase kDistances[] = {
    {"Solved", "", 0},
    {"Rotations", "X+Y2Z-", 0},
    {"UpAndDownTogether", "U+D-", 0},
    {"RightAndLeftTogether", "R2L2", 0},
    {"FrontAndBackTogether", "F-B+X2", 0},
    {"UpQuarter", "U+", 1},
    {"RightHalf", "R2", 1},
    {"DownQuarter", "D+", 1},
    {"LeftBack", "L-", 1},
    {"BackHalf", "B2", 1},
    {"TwoFaces", "R+U+", 2},
    {"FaceThenRotation", "F+Y+", 1},
    {"AxisTwiceIsOne", "U+D+", 1},
    {"UndoneScramble", "R+U2F-F+U2R-", 0},
};

class ShortestDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShortestDistance, SolutionHasTheDistanceAndSolves) {
    expectSolves(stateAfter(GetParam().formula), GetParam().faceTurns);
}

INSTANTIATE_TEST_SUITE_P(Cubes, ShortestDistance, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShortestSolution, SolvedCubeInAnyOrientationNeedsNothing) {
    for (const std::string& rotation : wholeCubeOrientations()) {
        SCOPED_TRACE(rotation);
        const CubeState cube = stateAfter(rotation);
        EXPECT_EQ(shortestSolution(cube.stickers), std::string());
        EXPECT_TRUE(isSolvedAnyOrientation(cube.stickers));
    }
}

// A scramble of n face turns needs at most n; the same cube held any other way
// needs exactly as many, and its solution turns only up, right and front.
TEST(ShortestSolution, HoldingTheCubeOtherwiseKeepsTheDistance) {
    const char* kMoves[] = {"U+", "U-", "U2", "D+", "D-", "D2", "F+", "F-", "F2",
                            "B+", "B-", "B2", "R+", "R-", "R2", "L+", "L-", "L2"};
    std::mt19937 random(11);
    for (int n = 1; n <= 40; ++n) {
        std::string scramble;
        for (int m = 0; m < n % 20; ++m) scramble += kMoves[random() % 18];
        const CubeState start = stateAfter(scramble);
        const std::optional<int> distance = shortestDistance(start.stickers);
        ASSERT_TRUE(distance.has_value()) << scramble;
        EXPECT_LE(*distance, std::min(n % 20, kMostFaceTurns)) << scramble;
        for (const std::string& rotation : wholeCubeOrientations()) {
            SCOPED_TRACE(scramble + " held by " + rotation);
            const CubeState held = stateAfter(rotation, start);
            expectSolves(held, *distance);
            const std::string solution = *shortestSolution(held.stickers);
            EXPECT_EQ(solution.find_first_not_of("URF+-2"), std::string::npos) << solution;
        }
    }
}

// Positions, the cubes made from them and the positions read back agree.
TEST(ShortestSolution, PositionsAndCubesRoundTrip) {
    std::mt19937 random(3);
    for (int i = 0; i < 2000; ++i) {
        const PositionIndex position = random() % kPositionCount;
        const Stickers cube = stickersOf(position);
        ASSERT_EQ(positionOf(cube), position) << letters(cube);
        CubeState state = solvedCube();
        state.stickers = cube;
        EXPECT_TRUE(checkSolvable(state).solvable()) << letters(cube);
        for (int turn = 0; turn < static_cast<int>(kShortestTurns.size()); ++turn) {
            const CubeState turned = stateAfter(moveText(kShortestTurns[turn]), state);
            EXPECT_EQ(positionOf(turned.stickers), turnPosition(position, turn))
                << moveText(kShortestTurns[turn]) << " from " << letters(cube);
        }
    }
}

CubeState withSlots(CubeState cube, std::initializer_list<std::pair<const char*, ColorCode>> set) {
    for (const auto& [name, colour] : set) cube.stickers[slotIndex(name[0], name[1])] = colour;
    return cube;
}

CubeState swapped(CubeState cube, const char* a, const char* b) {
    std::swap(cube.stickers[slotIndex(a[0], a[1])], cube.stickers[slotIndex(b[0], b[1])]);
    return cube;
}

// A corner's stickers moved round by one place: one twisted corner.
CubeState twisted(CubeState cube, int position) {
    const auto& slots = kCornerSlots[position - 1];
    const ColorCode first = cube.stickers[slots[0]];
    cube.stickers[slots[0]] = cube.stickers[slots[1]];
    cube.stickers[slots[1]] = cube.stickers[slots[2]];
    cube.stickers[slots[2]] = first;
    return cube;
}

struct RefusedCase {
    const char* name;
    CubeState cube;
};

// Cubes no turning produces: shortestSolution refuses each, and so does the
// solvability check, which names what is wrong.
TEST(ShortestSolution, RefusesWhatTheSolvabilityCheckRefuses) {
    const CubeState scrambled = stateAfter("R+U-F2R+Y+");
    const RefusedCase cases[] = {
        {"ForeignColour", withSlots(scrambled, {{"U1", 0x123456}})},
        {"TwoStickersSwapped", swapped(scrambled, "U1", "F2")},
        {"MirroredPiece", swapped(solvedCube(), "F1", "R3")},
        {"MirroredFixedCorner", swapped(solvedCube(), "B2", "L4")},
        {"OneCornerTwisted", twisted(scrambled, 1)},
        {"FixedCornerTwisted", twisted(solvedCube(), 7)},
        // Left and right colours exchanged everywhere: every face one colour,
        // but every piece the mirror image of a real one.
        {"MirroredColourScheme", withSlots(solvedCube(), {{"R1", colorG},
                                                          {"R2", colorG},
                                                          {"R3", colorG},
                                                          {"R4", colorG},
                                                          {"L1", colorB},
                                                          {"L2", colorB},
                                                          {"L3", colorB},
                                                          {"L4", colorB}})},
        {"FiveGreenStickers", withSlots(solvedCube(), {{"R3", colorG}})},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(checkSolvable(c.cube).solvable());
        EXPECT_EQ(positionOf(c.cube.stickers), std::nullopt);
        EXPECT_EQ(shortestSolution(c.cube.stickers), std::nullopt);
        EXPECT_EQ(shortestDistance(c.cube.stickers), std::nullopt);
    }
}

// Random damage to random cubes: two stickers exchanged, a sticker recoloured
// or a corner twisted. Whatever comes of it, the table accepts a cube exactly
// when the solvability check does.
TEST(ShortestSolution, AcceptsExactlyWhatTheSolvabilityCheckAccepts) {
    const std::vector<std::string> orientations = wholeCubeOrientations();
    std::mt19937 random(5);
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 20000; ++i) {
        CubeState cube = solvedCube();
        cube.stickers = stickersOf(random() % kPositionCount);
        cube = stateAfter(orientations[random() % 24], cube);
        switch (random() % 3) {
            case 0:
                std::swap(cube.stickers[random() % kSlotCount],
                          cube.stickers[random() % kSlotCount]);
                break;
            case 1:
                cube.stickers[random() % kSlotCount] = kPalette[random() % 6].color;
                break;
            default:
                cube = twisted(cube, static_cast<int>(random() % 8) + 1);
                break;
        }
        const bool solvable = checkSolvable(cube).solvable();
        ASSERT_EQ(positionOf(cube.stickers).has_value(), solvable) << letters(cube.stickers);
        ++(solvable ? accepted : refused);
        if (solvable) expectSolves(cube, *shortestDistance(cube.stickers));
    }
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

TEST(DistanceTable, HoldsANibblePerPosition) {
    EXPECT_LE(DistanceTable::instance().bytes(), (kPositionCount + 1) / 2);
}

}  // namespace
}  // namespace tekora

namespace tekora {
namespace {

// What a finished solve must leave, and what the solve's end checks: one
// colour a face, in any orientation.
TEST(SolvedAnyOrientation, OnlyCubesWithOneColourAFace) {
    struct Case {
        const char* formula;
        bool solved;
    };
    const Case kCases[] = {
        {"", true},     {"X+", true},   {"Y2Z-", true},  {"X+Y+Z+X2", true},  {"R+", false},
        {"R+R-", true}, {"U+D-", true}, {"U+D+", false}, {"R+U+R-U-", false}, {"X+R+L+", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(isSolvedAnyOrientation(testing::stateAfter(c.formula).stickers), c.solved);
    }
}

}  // namespace
}  // namespace tekora
