// The judge reads the cube as the player holds it: one-colour faces, and the
// order of the pieces round each layer whatever their twist.

#include <gtest/gtest.h>

#include <string>

#include "challenge/challenge_judge.h"
#include "challenge/challenge_problems.h"
#include "model/cube_fixture.h"

namespace tekora::challenge {
namespace {

using testing::stateAfter;

// Twists the two upper corners at the right (UFR one way, UBR the other)
// and puts everything else back: the upper pieces stay in place.
constexpr const char* kTwistTwoUpper =
    "R-D-R+D+R-D-R+D+"
    "U+"
    "R-D-R+D+R-D-R+D+R-D-R+D+R-D-R+D+"
    "U-";
// Swaps the two upper corners at the right, keeping every twist and the lower layer.
constexpr const char* kSwapTwoUpper = "R+U+R-U-R-F+R2U-R-U-R+U+R-F-";

constexpr LayerState kOut = LayerState::OutOfOrder;
constexpr LayerState kInOrder = LayerState::InOrder;
constexpr LayerState kComplete = LayerState::Complete;

struct LayerCase {
    std::string name;
    std::string formula;
    int solvedFaces;
    LayerState upper;
    LayerState lower;
};

std::string goalsMet(CubeState cube) {
    // One letter per problem 1..15: 'o' correct, '.' wrong.
    std::string met;
    for (int n = 1; n <= kProblemCount; ++n) {
        met += judgeProblem(n, cube) ? 'o' : '.';
    }
    return met;
}

const std::string kAll = "ooooooooooooooo";
const std::string kNone = "...............";
const std::string kGoalA = "ooooo..........";
const std::string kGoalsAB = "oooooooo.......";
const std::string kGoalB = ".....ooo.......";

struct JudgeCase {
    LayerCase layers;
    std::string met;
};

const JudgeCase kCases[] = {
    {{"solved", "", 6, kComplete, kComplete}, kAll},
    {{"upper layer turned", "U+", 2, kComplete, kComplete}, kGoalsAB},
    {{"upside down", "Z2", 6, kComplete, kComplete}, kAll},
    {{"on its side", "Y+", 6, kComplete, kComplete}, kAll},
    {{"both layers turned apart", "U+D+", 2, kComplete, kComplete}, kGoalsAB},
    {{"both layers turned alike", "U+D-", 6, kComplete, kComplete}, kAll},
    // Upside down the yellow pieces make the upper layer.
    {{"yellow layer up, turned", "Z2U+", 2, kComplete, kComplete}, kGoalsAB},
    {{"right face turned", "R+", 2, kOut, kOut}, kNone},
    {{"front face turned", "F+", 2, kOut, kOut}, kNone},
    // Goal B: the upper pieces in order though twisted, the lower layer whole.
    {{"two upper corners twisted", kTwistTwoUpper, 2, kInOrder, kComplete}, kGoalB},
    {{"two upper corners swapped", kSwapTwoUpper, 3, kOut, kComplete}, kNone},
    {{"two yellow corners swapped, yellow up", std::string("Z2") + kSwapTwoUpper, 3, kOut,
      kComplete},
     kNone},
    // Goal A: the upper layer complete, the lower pieces in order or not.
    {{"two lower corners twisted", std::string("Z2") + kTwistTwoUpper + "Z2", 2, kComplete,
      kInOrder},
     kGoalA},
    {{"two lower corners swapped", std::string("Z2") + kSwapTwoUpper + "Z2", 3, kComplete, kOut},
     kGoalA},
};

TEST(LayerCheck, FacesAndLayersOfKnownCubes) {
    for (const JudgeCase& c : kCases) {
        SCOPED_TRACE(c.layers.name);
        CubeState cube = stateAfter(c.layers.formula);
        cube.cornerLabelsByIndex.fill("stale");
        const LayerReading reading = readLayers(cube);
        EXPECT_EQ(reading.solvedFaces, c.layers.solvedFaces);
        EXPECT_EQ(reading.upper, c.layers.upper);
        EXPECT_EQ(reading.lower, c.layers.lower);
        EXPECT_NE(cube.cornerLabels(1), "stale") << "the labels are read afresh";
    }
}

TEST(ProblemJudge, GoalsOfKnownCubes) {
    for (const JudgeCase& c : kCases) {
        SCOPED_TRACE(c.layers.name);
        EXPECT_EQ(goalsMet(stateAfter(c.layers.formula)), c.met);
    }
}

TEST(ProblemJudge, EachSetUpIsWrongForItsOwnProblem) {
    for (int n = 1; n <= kProblemCount; ++n) {
        SCOPED_TRACE(n);
        CubeState cube = stateAfter(kProblems[n - 1].setup);
        EXPECT_FALSE(judgeProblem(n, cube));
    }
}

TEST(ProblemJudge, NumbersOutsideTheTableAreNeverCorrect) {
    CubeState solved = solvedCube();
    for (int n : {0, 16, -1, 32767}) {
        EXPECT_FALSE(judgeProblem(n, solved)) << n;
    }
    EXPECT_TRUE(judgeProblem(1, solved));
}

}  // namespace
}  // namespace tekora::challenge
