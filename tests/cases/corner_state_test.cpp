// The corner model against the sticker tables: every move and formula it
// makes must show the stickers the interpreter turns, and it must behave as
// a group (a formula and its inverse cancel).

#include <gtest/gtest.h>

#include <random>

#include "case_fixture.h"
#include "cases/case_algorithms.h"
#include "cases/corner_state.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"

namespace tekora::cases {
namespace {

using testing::letters;
using testing::stateAfter;

std::string randomFormula(std::mt19937_64& random, int moves) {
    constexpr std::string_view kLetters = "UDFBRLXYZ";
    constexpr std::string_view kSenses = "+-2";
    std::string formula;
    for (int m = 0; m < moves; ++m) {
        formula += kLetters[random() % kLetters.size()];
        formula += kSenses[random() % kSenses.size()];
    }
    return formula;
}

TEST(CornerState, EveryMoveAndFormulaShowsWhatTheInterpreterTurns) {
    for (const char letter : std::string_view("UDFBRLXYZ")) {
        for (const char sense : std::string_view("+-2")) {
            const std::string move{letter, sense};
            SCOPED_TRACE(move);
            EXPECT_EQ(letters(stickersOf(*moveState(letter, sense))),
                      letters(stateAfter(move).stickers));
        }
    }
    std::mt19937_64 random(7);
    for (int n = 0; n < 200; ++n) {
        const std::string formula = randomFormula(random, 1 + n % 25);
        SCOPED_TRACE(formula);
        const CornerState state = *formulaState(formula);
        EXPECT_EQ(letters(stickersOf(state)), letters(stateAfter(formula).stickers));
        EXPECT_EQ(cornerStateOf(stickersOf(state)), state);
        EXPECT_EQ(state.then(*formulaState(invertFormula(formula))), CornerState{});
        EXPECT_EQ(state.then(state.inverse()), CornerState{});
        // Held still: the same position as the solver reads it, DBL at home.
        const CornerState held = heldStill(state);
        EXPECT_EQ(held.piece[kHeldCorner], kHeldCorner);
        EXPECT_EQ(held.twist[kHeldCorner], 0);
        EXPECT_EQ(positionOf(held), *::tekora::positionOf(stateAfter(formula).stickers));
    }
}

TEST(CornerState, MalformedFormulasNameTheirFirstBadMove) {
    const struct {
        const char* formula;
        std::optional<std::size_t> bad;
    } rows[] = {{"R+U-F2X+", std::nullopt},
                {"", std::nullopt},
                {"R+Q+", 2},
                {"R+U", 2},
                {"r+", 1},
                {"R+U'", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.formula);
        EXPECT_EQ(firstBadMove(row.formula), row.bad);
        EXPECT_EQ(formulaState(row.formula).has_value(), !row.bad.has_value());
    }
}

}  // namespace
}  // namespace tekora::cases
