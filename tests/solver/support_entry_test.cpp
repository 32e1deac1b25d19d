// The support mode's entry, kept from the interpreter's reports: the moves
// turned join it while the user is entering, and the end of a formula of as
// many characters as asked completes it.
#include "solver/support_entry.h"

#include <gtest/gtest.h>

#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"

namespace tekora {
namespace {

struct EnteringSession {
    CubeModel cube;
    AppFlags flags;
    TurnRecord record;
    SupportEntryEffects effects{flags};
    FormulaInterpreter interpreter{cube, flags, record, effects};

    explicit EnteringSession(const char* asked) {
        resetToSolved(cube);
        flags.supportState = SupportState::Entering;
        flags.supportFormula = asked;
    }
};

TEST(SupportEntry, CollectsTheMovesTurnedUntilTheFormulaIsComplete) {
    EnteringSession s("R+U+");
    s.interpreter.runFormula("R+");
    EXPECT_EQ(s.flags.supportEntered, "R+");
    EXPECT_EQ(s.flags.supportState, SupportState::Entering);
    s.interpreter.runFormula("U+");
    EXPECT_EQ(s.flags.supportEntered, "R+U+");
    EXPECT_EQ(s.flags.supportState, SupportState::EntryComplete);

    // Characters are compared, not bytes: "Ｒ+" is two characters of "R+U+".
    EnteringSession wide("R+U+");
    wide.interpreter.runFormula("Ｒ+");
    EXPECT_EQ(wide.flags.supportEntered, "Ｒ+");
    EXPECT_EQ(wide.flags.supportState, SupportState::Entering);
    wide.interpreter.runFormula("U+");
    EXPECT_EQ(wide.flags.supportState, SupportState::EntryComplete);

    // After quitting, what was entered is dropped at the next formula's end.
    EnteringSession idle("R+");
    idle.flags.supportState = SupportState::Idle;
    idle.flags.supportEntered = "stale";
    idle.interpreter.runFormula("R+");
    EXPECT_EQ(idle.flags.supportEntered, "");
}

// The move joins the entry before it is turned: a "次の式" pressed during its
// pause judges an entry that holds it.
TEST(SupportEntry, AMoveJoinsTheEntryBeforeItIsTurned) {
    AppFlags flags;
    flags.supportState = SupportState::Entering;
    EXPECT_TRUE(supportMoveStarting(flags, "R+"));
    flags.supportState = SupportState::EntryComplete;  // "次の式" during the pause
    EXPECT_FALSE(supportMoveStarting(flags, "U+"));
    EXPECT_EQ(flags.supportEntered, "R+");
}

TEST(SupportEntry, AnEmptyFormulaEndsNothing) {
    EnteringSession s("");
    s.interpreter.runFormula("");
    EXPECT_EQ(s.flags.supportState, SupportState::Entering);
}

}  // namespace
}  // namespace tekora
