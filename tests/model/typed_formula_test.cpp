// Typed text read as the formula box reads it: the formula the interpreter
// runs, and the first character that turns nothing.

#include "model/typed_formula.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cube_fixture.h"

namespace tekora {
namespace {

using testing::stateAfter;

TEST(TypedFormulaReading, TheFirstCharacterThatTurnsNothingIsNamed) {
    struct Case {
        const char* typed;
        const char* formula;
        std::optional<std::size_t> firstUnturned;
    };
    const std::vector<Case> cases = {
        {"ru2F-", "R+U2F-", std::nullopt},
        {"  R2  ", "R2", std::nullopt},
        {"X2Y-z", "X2Y-z+", 5},  // rotations are upper case only
        {"R U2 F'", "R+ +U2 +F+'+", 2},
        {"R+ U-", "R+ +U-", 3},
        {"Q+W-", "Q+W-", 1},
        {"   Q", "Q+", 4},  // the blanks dropped before it still count
        {"R2F'", "R2F+'+", 4},
        {"+R", "++R+", 1},      // a modifier first is a letter that turns nothing
        {"Ｒ＋", "Ｒ+＋+", 1},  // a character, not a byte
        {"R+Ｆ", "R+Ｆ+", 3},
        {"R+\xff"
         "U",
         "R+\xff+U+", 3},  // a byte of no character is one
        {"R\tU", "R+\t+U+", 2},
        {"", "", std::nullopt},
        {"   ", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedFormula read = readTypedFormula(c.typed);
        EXPECT_EQ(read.formula, c.formula);
        EXPECT_EQ(read.firstUnturned, c.firstUnturned);
    }
}

// Every move of an accepted formula turns the cube: each, turned alone on the
// solved cube, changes it (the interpreter turns nothing for a move it does
// not know).
TEST(TypedFormulaReading, EveryMoveOfAnAcceptedFormulaTurns) {
    const std::string letters = "UDFBRLXYZudfbrlxyzQ +-2'";
    int accepted = 0;
    for (const char first : letters) {
        for (const char second : letters) {
            for (const char third : letters) {
                const std::string typed{first, second, third};
                const TypedFormula read = readTypedFormula(typed);
                if (read.firstUnturned) continue;
                ++accepted;
                SCOPED_TRACE(typed);
                ASSERT_EQ(read.formula.size() % 2, 0u);
                for (std::size_t i = 0; i < read.formula.size(); i += 2) {
                    EXPECT_NE(stateAfter(read.formula.substr(i, 2)), solvedCube())
                        << read.formula.substr(i, 2);
                }
            }
        }
    }
    EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace tekora
