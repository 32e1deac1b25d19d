#include <gtest/gtest.h>

#include <vector>

#include "cube_fixture.h"
#include "model/formula_interpreter.h"

namespace tekora {
namespace {

using testing::letters;
using testing::stateAfter;

// Records every effect in order, as one line of text each.
class RecordingEffects : public InterpreterEffects {
  public:
    std::vector<std::string> log;
    std::vector<std::string> history;
    std::vector<std::string> reports;  // moveStarting, moveDone, formulaEnded

    void animateMove(std::string_view letter, std::string_view modifier) override {
        log.push_back("animate " + std::string(letter) + std::string(modifier));
    }
    void redraw() override { log.push_back("redraw"); }
    void waitMs(int ms) override { log.push_back("wait " + std::to_string(ms)); }
    void listHistory(const std::string& line) override { history.push_back(line); }
    void moveStarting(std::string_view move) override {
        reports.push_back("start " + std::string(move));
    }
    void moveDone(std::string_view move, bool counted) override {
        reports.push_back("done " + std::string(move) + (counted ? " counted" : ""));
    }
    void formulaEnded() override { reports.push_back("end"); }
};

struct Session {
    CubeModel cube;
    AppFlags flags;
    TurnRecord record;
    RecordingEffects effects;
    FormulaInterpreter interpreter{cube, flags, record, effects};

    Session() {
        resetToSolved(cube);
        flags.animDelayMs = 7;
    }
};

struct InterpreterCase {
    const char* name;
    const char* formula;
    bool quietMode;
    const char* stickersAfter;  // nullptr: same as running the formula as given
    std::int16_t moveCount;
    const char* undoTrail;
    std::vector<std::string> history;
};

const InterpreterCase kCases[] = {
    {"single", "F+", false, nullptr, 1, "F+", {"F+ "}},
    {"three", "R+D-R+", false, nullptr, 3, "R+D-R+", {"R+ D- R+ "}},
    {"half turn counts once", "U2", false, "WWWW OROR GBGB BGBG RORO YYYY", 1, "U2", {"U2 "}},
    {"rotation not counted", "X+", false, "WWWW BBBB OOOO RRRR GGGG YYYY", 0, "X+", {"X+ "}},
    {"outer blanks trimmed", "  R+U-  ", false, nullptr, 2, "U-R+", {"R+ U- "}},
    {"empty does nothing", "", false, "WWWW RRRR BBBB GGGG OOOO YYYY", 0, "", {}},
    {"blank shifts the pairing", "R+ U+", false, nullptr, 3, "+ UR+", {"R+  U + "}},
    {"lower case turns nothing", "r+", false, "WWWW RRRR BBBB GGGG OOOO YYYY", 1, "r+", {"r+ "}},
    {"trailing single character", "R+U", false, nullptr, 2, "UR+", {"R+ U "}},
    {"stray characters are moves", "R+*-", false, nullptr, 2, "*-R+", {"R+ *- "}},
    {"quiet mode", "R+U2", true, nullptr, 0, "U2R+", {}},
    {"rotations and turns mixed", "X+R+X-", false, nullptr, 1, "X-R+X+", {"X+ R+ X- "}},
    // Characters of several bytes (typed full-width) pair like any other
    // character: "Ｒ+" is one move, "＋" a trailing single character.
    {"full-width characters",
     "Ｒ+＋",
     false,
     "WWWW RRRR BBBB GGGG OOOO YYYY",
     2,
     "＋Ｒ+",
     {"Ｒ+ ＋ "}},
    {"full-width half turn counts once",
     "ｘ2",
     false,
     "WWWW RRRR BBBB GGGG OOOO YYYY",
     1,
     "ｘ2",
     {"ｘ2 "}},
    // A character cut short at the end of the formula is a stray character
    // of its own, not read beyond the end.
    {"half a character at the end",
     "R+\xEF\xBC",
     false,
     nullptr,
     2,
     "\xEF\xBCR+",
     {"R+ \xEF\xBC "}},
    {"lone lead byte at the end", "R+\xE3", false, nullptr, 2, "\xE3R+", {"R+ \xE3 "}},
};

TEST(FormulaInterpreter, TableOfFormulas) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.flags.quietMode = c.quietMode;
        s.interpreter.runFormula(c.formula);
        if (c.stickersAfter != nullptr) {
            EXPECT_EQ(letters(s.cube.live.stickers), c.stickersAfter);
        }
        EXPECT_EQ(s.cube.snapshot, s.cube.live.stickers);
        EXPECT_EQ(s.record.moveCount, c.moveCount);
        EXPECT_EQ(s.record.undoTrail, c.undoTrail);
        EXPECT_EQ(s.effects.history, c.history);
    }
}

TEST(FormulaInterpreter, StrayPairsTurnNothingButRealMovesStillTurn) {
    // "R+ U+" pairs as "R+", " U", "++": only R+ turns.
    EXPECT_EQ(stateAfter("R+ U+"), stateAfter("R+"));
    EXPECT_EQ(stateAfter("R+U"), stateAfter("R+"));
    EXPECT_EQ(stateAfter("  R+U-  "), stateAfter("R+U-"));
    EXPECT_EQ(stateAfter("U2"), stateAfter("U+U+"));
    EXPECT_EQ(stateAfter("X2"), stateAfter("X+X+"));
    EXPECT_EQ(stateAfter("R+\xEF\xBC"), stateAfter("R+"));
}

TEST(FormulaInterpreter, LongFormulasRunEveryMoveOnBothSidesOfTheShortCopy) {
    // Up to 128 bytes a formula is copied onto the stack, beyond that to the
    // heap. R+ four times is no turn at all.
    struct LongCase {
        int quarterTurns;
        const char* tail;
    };
    for (const LongCase c : {LongCase{63, ""}, LongCase{64, ""}, LongCase{64, "U"},
                             LongCase{65, ""}, LongCase{96, ""}, LongCase{97, ""}}) {
        std::string formula;
        std::string history;
        for (int i = 0; i < c.quarterTurns; ++i) {
            formula += "R+";
            history += "R+ ";
        }
        formula += c.tail;
        if (*c.tail != '\0') history += std::string(c.tail) + " ";
        SCOPED_TRACE(std::to_string(formula.size()) + " bytes");
        Session s;
        s.interpreter.runFormula(formula);
        std::string sameTurn;
        for (int i = 0; i < c.quarterTurns % 4; ++i) sameTurn += "R+";
        EXPECT_EQ(s.cube.live.stickers, stateAfter(sameTurn).stickers);
        EXPECT_EQ(s.record.moveCount, c.quarterTurns + (*c.tail != '\0' ? 1 : 0));
        EXPECT_EQ(s.effects.history, std::vector<std::string>{history});
    }
}

TEST(FormulaInterpreter, HalfTurnIsTwoAnimatedDrawnAndPausedQuarterTurns) {
    Session s;
    s.interpreter.runFormula("U2");
    const std::vector<std::string> expected = {"animate U2", "redraw", "wait 7",
                                               "animate U2", "redraw", "wait 7"};
    EXPECT_EQ(s.effects.log, expected);
}

TEST(FormulaInterpreter, AnimationOffAndQuietModeSkipAnimationAndPauses) {
    Session off;
    off.flags.animEnabled = false;
    off.interpreter.runFormula("R-");
    EXPECT_EQ(off.effects.log, (std::vector<std::string>{"redraw", "wait 7"}));

    Session quiet;
    quiet.flags.quietMode = true;
    quiet.interpreter.runFormula("R-U2");
    EXPECT_EQ(quiet.effects.log, (std::vector<std::string>{"redraw", "redraw", "redraw"}));
    EXPECT_EQ(quiet.effects.reports,
              (std::vector<std::string>{"start R-", "done R-", "start U2", "done U2", "end"}));
}

// Whoever keeps count of the user's moves (the support mode's entry, the
// challenge's allowance) learns of each move before and after it is turned,
// and of the end of each formula: a nested one too, an empty one never.
TEST(FormulaInterpreter, ReportsEachMoveAndTheEndOfEachFormula) {
    Session s;
    s.interpreter.runFormula("R+X-U2");
    EXPECT_EQ(s.effects.reports,
              (std::vector<std::string>{"start R+", "done R+ counted", "start X-", "done X-",
                                        "start U2", "done U2 counted", "end"}));

    Session empty;
    empty.interpreter.runFormula("");
    EXPECT_TRUE(empty.effects.reports.empty());
    EXPECT_TRUE(empty.effects.history.empty());
}

TEST(FormulaInterpreter, TheMoveCountStopsAtTheLargest16BitValue) {
    Session s;
    s.record.moveCount = 32766;
    s.interpreter.runFormula("R+R-R+");
    EXPECT_EQ(s.record.moveCount, 32767);
}

// A pause in which the user clicks another move: the nested move runs whole,
// then the outer formula goes on from the refreshed snapshot.
class NestingEffects : public RecordingEffects {
  public:
    FormulaInterpreter* interpreter = nullptr;
    bool nested = false;
    void waitMs(int ms) override {
        RecordingEffects::waitMs(ms);
        if (!nested) {
            nested = true;
            interpreter->runFormula("U+");
        }
    }
};

TEST(FormulaInterpreter, NestedMoveDuringAPauseKeepsTheSnapshotInvariant) {
    CubeModel cube;
    resetToSolved(cube);
    AppFlags flags;
    TurnRecord record;
    NestingEffects effects;
    FormulaInterpreter interpreter(cube, flags, record, effects);
    effects.interpreter = &interpreter;
    interpreter.runFormula("R+F+");
    EXPECT_EQ(cube.live, stateAfter("R+U+F+"));
    EXPECT_EQ(record.moveCount, 3);
    EXPECT_EQ(record.undoTrail, "F+R+U+");  // the nested move is recorded first
    EXPECT_EQ(effects.history, (std::vector<std::string>{"U+ ", "R+ F+ "}));
}

TEST(FormulaInterpreter, NoMoveRunsAfterTheProgramStartsEnding) {
    class EndingEffects : public RecordingEffects {
      public:
        AppFlags* flags = nullptr;
        void waitMs(int) override { flags->ending.start(); }
    };
    CubeModel cube;
    resetToSolved(cube);
    AppFlags flags;
    TurnRecord record;
    EndingEffects effects;
    effects.flags = &flags;
    FormulaInterpreter interpreter(cube, flags, record, effects);
    interpreter.runFormula("R+U+F+");
    EXPECT_EQ(cube.live, stateAfter("R+"));
    EXPECT_TRUE(effects.history.empty());
    interpreter.runFormula("U+");
    EXPECT_EQ(cube.live, stateAfter("R+"));
}

}  // namespace
}  // namespace tekora
