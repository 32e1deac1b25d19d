// The timed solve's rules: when the time starts and stops, what inspection
// costs, and what is recorded.

#include "practice/timed_solve.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/formula_interpreter.h"

namespace tekora::practice {
namespace {

struct Turn {
    std::int64_t atMs;
    int faceTurns;
    const char* moves;
    bool solvedNow;
};

struct FlowCase {
    const char* name;
    bool inspection;
    std::vector<Turn> turns;  // after the scramble at 0 ms
    // The solve, when the last turn finished one.
    std::optional<std::int64_t> timeMs;
    Penalty penalty = Penalty::None;
    std::optional<std::int64_t> inspectionMs;
    int faceTurns = 0;
    const char* moves = "";
};

class TimedSolveFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(TimedSolveFlow, StartsAtTheFirstFaceTurnAndStopsWhenSolved) {
    const FlowCase& c = GetParam();
    TimedSolve solve;
    solve.scrambled({"R U' F2", 3}, c.inspection, 0);
    std::optional<Solve> finished;
    for (const Turn& turn : c.turns) {
        ASSERT_FALSE(finished) << "turned after the solve was over";
        finished =
            solve.turned(turn.faceTurns, turn.moves, turn.solvedNow, turn.atMs, turn.atMs + 5);
    }
    ASSERT_EQ(finished.has_value(), c.timeMs.has_value());
    if (!finished) {
        EXPECT_TRUE(solve.running());
        return;
    }
    EXPECT_FALSE(solve.running());
    EXPECT_EQ(finished->timeMs, *c.timeMs);
    EXPECT_EQ(finished->penalty, c.penalty);
    EXPECT_EQ(finished->inspectionMs, c.inspectionMs);
    EXPECT_EQ(finished->faceTurns, c.faceTurns);
    EXPECT_EQ(finished->moves, c.moves);
    EXPECT_EQ(finished->scramble, "R U' F2");
    EXPECT_EQ(finished->optimalLength, 3);
    EXPECT_EQ(finished->dateMs, c.turns.back().atMs + 5);
    // The looking time ends where the clock started: at the first face turn.
    std::int64_t firstFaceTurnMs = 0;
    for (const Turn& turn : c.turns) {
        if (turn.faceTurns > 0) {
            firstFaceTurnMs = turn.atMs;
            break;
        }
    }
    EXPECT_EQ(solve.lookingMs(), firstFaceTurnMs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimedSolveFlow,
    ::testing::Values(
        FlowCase{"NoInspection",
                 false,
                 {{1000, 1, "F2", false}, {2500, 1, "U+", false}, {4000, 1, "R-", true}},
                 3000,
                 Penalty::None,
                 std::nullopt,
                 3,
                 "F2U+R-"},
        FlowCase{"RotationsBeforeTheStartStartNothing",
                 true,
                 {{3000, 0, "X+", false},
                  {9000, 0, "Y2", false},
                  {10000, 2, "F2U+", false},
                  {12000, 1, "R-", true}},
                 2000,
                 Penalty::None,
                 10000,
                 3,
                 "F2U+R-"},
        FlowCase{"RotationsDuringTheSolveAreKeptButNotCounted",
                 false,
                 {{1000, 1, "F2", false}, {1500, 0, "X+", false}, {2000, 2, "U+R-", true}},
                 1000,
                 Penalty::None,
                 std::nullopt,
                 3,
                 "F2X+U+R-"},
        FlowCase{"ExactlyFifteenSecondsIsNoPenalty",
                 true,
                 {{15000, 1, "F2", false}, {16000, 1, "R+", true}},
                 1000,
                 Penalty::None,
                 15000,
                 2,
                 "F2R+"},
        FlowCase{"JustOverFifteenIsPlusTwo",
                 true,
                 {{15001, 1, "F2", false}, {16000, 1, "R+", true}},
                 999,
                 Penalty::PlusTwo,
                 15001,
                 2,
                 "F2R+"},
        FlowCase{"SeventeenIsStillPlusTwo",
                 true,
                 {{17000, 1, "F2", false}, {18000, 1, "R+", true}},
                 1000,
                 Penalty::PlusTwo,
                 17000,
                 2,
                 "F2R+"},
        FlowCase{"OverSeventeenIsDnf",
                 true,
                 {{17001, 1, "F2", false}, {18000, 1, "R+", true}},
                 999,
                 Penalty::Dnf,
                 17001,
                 2,
                 "F2R+"},
        FlowCase{"ATypedFormulaThatSolvesAtOnceTakesNoTime",
                 false,
                 {{2000, 3, "F2U+R-", true}},
                 0,
                 Penalty::None,
                 std::nullopt,
                 3,
                 "F2U+R-"},
        FlowCase{"AnUndoIsATurnLikeAnyOther",
                 false,
                 {{1000, 1, "R+", false}, {1200, 1, "R-", false}, {3000, 3, "F2U+R-", true}},
                 2000,
                 Penalty::None,
                 std::nullopt,
                 5,
                 "R+R-F2U+R-"},
        FlowCase{"NotSolvedYet",
                 true,
                 {{1000, 1, "R+", false}},
                 std::nullopt,
                 Penalty::None,
                 std::nullopt,
                 0,
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimedSolve, AbandonedOrRescrambledRecordsNothingOfThePreviousSolve) {
    TimedSolve solve;
    solve.scrambled({"R U", 2}, false, 0);
    solve.turned(1, "R+", false, 100, 100);
    solve.abandon();
    EXPECT_FALSE(solve.running());
    EXPECT_FALSE(solve.turned(1, "U-", true, 200, 200))
        << "a turn after abandoning recorded a solve";

    solve.scrambled({"F2", 1}, false, 1000);
    solve.turned(1, "R+", false, 1100, 1100);
    solve.scrambled({"U2", 1}, false, 2000);
    const auto finished = solve.turned(1, "U2", true, 2500, 2500);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->faceTurns, 1);
    EXPECT_EQ(finished->moves, "U2");
    EXPECT_EQ(finished->scramble, "U2");
}

TEST(TimedSolve, InspectionClockCountsDownThenShowsThePenalty) {
    TimedSolve solve;
    solve.scrambled({"R", 1}, true, 1000);
    const std::vector<std::pair<std::int64_t, std::string>> expected{
        {1000, "15"},  {1001, "15"},  {2000, "14"},   {15999, "1"},  {16000, "1"},
        {16001, "+2"}, {18000, "+2"}, {18001, "DNF"}, {90000, "DNF"}};
    for (const auto& [at, clock] : expected) EXPECT_EQ(solve.inspectionClock(at), clock) << at;
}

TEST(FaceTurnCount, CountsWhatTurnsAFaceAsTheInterpreterReadsIt) {
    const std::vector<std::pair<const char*, int>> cases{
        {"R+U-F2", 3}, {" R+ ", 1}, {"X+Y2Z-", 0},
        {"R+X+D2", 2}, {"Q+R+", 1},  // an unknown letter turns nothing
        {"R R+", 1},                 // "R " pairs a letter with a blank and turns nothing
        {"Ｒ+R2", 1},                // a full-width letter is one character and turns nothing
        {"", 0},       {"r+", 0}};
    for (const auto& [formula, count] : cases) EXPECT_EQ(faceTurnCount(formula), count) << formula;
}

}  // namespace
}  // namespace tekora::practice
