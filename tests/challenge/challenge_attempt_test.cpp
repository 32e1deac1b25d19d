// The player's turns counted against the allowance from the interpreter's
// reports: face turns outside quiet mode count, and the end of the formula
// that uses the allowance up asks for judging.
#include "challenge/challenge_attempt.h"

#include <gtest/gtest.h>

#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"

namespace tekora::challenge {
namespace {

struct Attempt {
    CubeModel cube;
    AppFlags flags;
    TurnRecord record;
    CountingEffects effects{flags};
    FormulaInterpreter interpreter{cube, flags, record, effects};

    explicit Attempt(std::int16_t limit) {
        resetToSolved(cube);
        flags.challengeActive = true;
        flags.challengeLimit = limit;
    }
};

TEST(ChallengeAttempt, CountsFaceTurnsAndAsksForJudgingWhenTheAllowanceIsUsedUp) {
    Attempt a(3);
    a.interpreter.runFormula("R+U-");
    EXPECT_EQ(a.flags.challengeCount, 2);
    EXPECT_EQ(a.flags.challengeSignal, ChallengeSignal::None);
    a.interpreter.runFormula("X+");  // a rotation is free
    EXPECT_EQ(a.flags.challengeSignal, ChallengeSignal::None);
    a.interpreter.runFormula("F2");  // a half turn counts once
    EXPECT_EQ(a.flags.challengeCount, 3);
    EXPECT_EQ(a.flags.challengeSignal, ChallengeSignal::Judge);
}

TEST(ChallengeAttempt, NothingCountsInQuietModeOrWithoutAChallenge) {
    Attempt quiet(100);
    quiet.flags.quietMode = true;
    quiet.interpreter.runFormula("R-U2");
    EXPECT_EQ(quiet.flags.challengeCount, 0);

    Attempt inactive(1);
    inactive.flags.challengeActive = false;
    inactive.interpreter.runFormula("R+R+");
    EXPECT_EQ(inactive.flags.challengeCount, 0);
    EXPECT_EQ(inactive.flags.challengeSignal, ChallengeSignal::None);
}

TEST(ChallengeAttempt, AnEmptyFormulaAsksForNothing) {
    Attempt a(0);
    a.interpreter.runFormula("");
    EXPECT_EQ(a.flags.challengeSignal, ChallengeSignal::None);
}

TEST(ChallengeAttempt, TheCountStopsAtTheLargest16BitValue) {
    Attempt a(32767);
    a.flags.challengeCount = 32766;
    a.interpreter.runFormula("R+R-R+");
    EXPECT_EQ(a.flags.challengeCount, 32767);
    EXPECT_EQ(a.flags.challengeSignal, ChallengeSignal::Judge);
}

}  // namespace
}  // namespace tekora::challenge
