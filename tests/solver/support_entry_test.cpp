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
    SupportEntry entry;
    SupportEntryEffects effects{entry};
    FormulaInterpreter interpreter{cube, flags, record, effects};

    explicit EnteringSession(const char* asked) {
        resetToSolved(cube);
        entry.state = SupportState::Entering;
        entry.formula = asked;
    }
};

TEST(SupportEntry, CollectsTheMovesTurnedUntilTheFormulaIsComplete) {
    EnteringSession s("R+U+");
    s.interpreter.runFormula("R+");
    EXPECT_EQ(s.entry.entered, "R+");
    EXPECT_EQ(s.entry.state, SupportState::Entering);
    s.interpreter.runFormula("U+");
    EXPECT_EQ(s.entry.entered, "R+U+");
    EXPECT_EQ(s.entry.state, SupportState::EntryComplete);

    // Characters are compared, not bytes: "Ｒ+" is two characters of "R+U+".
    EnteringSession wide("R+U+");
    wide.interpreter.runFormula("Ｒ+");
    EXPECT_EQ(wide.entry.entered, "Ｒ+");
    EXPECT_EQ(wide.entry.state, SupportState::Entering);
    wide.interpreter.runFormula("U+");
    EXPECT_EQ(wide.entry.state, SupportState::EntryComplete);

    // After quitting, what was entered is dropped at the next formula's end.
    EnteringSession idle("R+");
    idle.entry.state = SupportState::Idle;
    idle.entry.entered = "stale";
    idle.interpreter.runFormula("R+");
    EXPECT_EQ(idle.entry.entered, "");
}

// The move joins the entry before it is turned: a "次の式" pressed during its
// pause judges an entry that holds it.
TEST(SupportEntry, AMoveJoinsTheEntryBeforeItIsTurned) {
    SupportEntry entry;
    entry.state = SupportState::Entering;
    EXPECT_TRUE(entry.moveStarting("R+"));
    entry.state = SupportState::EntryComplete;  // "次の式" during the pause
    EXPECT_FALSE(entry.moveStarting("U+"));
    EXPECT_EQ(entry.entered, "R+");
}

TEST(SupportEntry, AnEmptyFormulaEndsNothing) {
    EnteringSession s("");
    s.interpreter.runFormula("");
    EXPECT_EQ(s.entry.state, SupportState::Entering);
}

}  // namespace
}  // namespace tekora
