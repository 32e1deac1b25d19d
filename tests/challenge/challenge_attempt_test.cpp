// The player's turns counted against the allowance from the interpreter's
// reports: face turns outside quiet mode count, and the end of the formula
// that uses the allowance up asks for judging.
#include "challenge/challenge_attempt.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"

namespace tekora::challenge {
namespace {

struct Attempt {
    CubeModel cube;
    AppFlags flags;
    TurnRecord record;
    Session session;
    CountingEffects effects{session};
    FormulaInterpreter interpreter{cube, flags, record, effects};

    explicit Attempt(int limit) {
        resetToSolved(cube);
        session.active = true;
        session.limit = limit;
    }
};

TEST(ChallengeAttempt, CountsFaceTurnsAndAsksForJudgingWhenTheAllowanceIsUsedUp) {
    Attempt a(3);
    a.interpreter.runFormula("R+U-");
    EXPECT_EQ(a.session.count, 2);
    EXPECT_EQ(a.session.signal, ChallengeSignal::None);
    a.interpreter.runFormula("X+");  // a rotation is free
    EXPECT_EQ(a.session.signal, ChallengeSignal::None);
    a.interpreter.runFormula("F2");  // a half turn counts once
    EXPECT_EQ(a.session.count, 3);
    EXPECT_EQ(a.session.signal, ChallengeSignal::Judge);
}

TEST(ChallengeAttempt, NothingCountsInQuietModeOrWithoutAChallenge) {
    Attempt quiet(100);
    quiet.flags.quietMode = true;
    quiet.interpreter.runFormula("R-U2");
    EXPECT_EQ(quiet.session.count, 0);

    Attempt inactive(1);
    inactive.session.active = false;
    inactive.interpreter.runFormula("R+R+");
    EXPECT_EQ(inactive.session.count, 0);
    EXPECT_EQ(inactive.session.signal, ChallengeSignal::None);
}

TEST(ChallengeAttempt, AnEmptyFormulaAsksForNothing) {
    Attempt a(0);
    a.interpreter.runFormula("");
    EXPECT_EQ(a.session.signal, ChallengeSignal::None);
}

TEST(ChallengeAttempt, TheCountStopsAtTheLargestValue) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    Attempt a(kLargest);
    a.session.count = kLargest - 1;
    a.interpreter.runFormula("R+R-R+");
    EXPECT_EQ(a.session.count, kLargest);
    EXPECT_EQ(a.session.signal, ChallengeSignal::Judge);
}

}  // namespace
}  // namespace tekora::challenge
