// The offered algorithms turned by the program's interpreter on every cube
// of their cases, their length against the distance table, their ranking,
// and the check of a user's own formula.

#include <gtest/gtest.h>

#include "case_fixture.h"
#include "cases/case_algorithms.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"

namespace tekora::cases {
namespace {

using testing::after;
using testing::goalAfterSomeTopTurn;
using testing::goalWithFirstLayerDown;
using testing::upTurns;

using testing::kSolved;

// Whether some formula of `depth` turns in U, R and F reaches both faces
// oriented from `start`: a plain search, independent of the program's tables.
bool orientsWithin(const Stickers& start, int depth) {
    if (testing::faceOneColour(start, Face::U) && testing::faceOneColour(start, Face::D))
        return true;
    if (depth == 0) return false;
    for (const char* turn : {"U+", "U-", "U2", "R+", "R-", "R2", "F+", "F-", "F2"}) {
        if (orientsWithin(after(start, turn), depth - 1)) return true;
    }
    return false;
}

// Every algorithm of every set reaches the goal from every top-layer turn of
// the top against the first layer, possibly with a final top-layer turn, and
// keeps the first layer at the bottom. No case has a shorter formula.
TEST(CaseAlgorithms, EveryAlgorithmSolvesItsCaseFromEveryTopLayerTurn) {
    for (const CaseSet set : kCaseSets) {
        for (const Case& c : casesOf(set)) {
            SCOPED_TRACE(c.id);
            ASSERT_FALSE(c.algorithms.empty());
            EXPECT_LE(c.algorithms.size(), kOfferedAlgorithms);
            for (const std::string& algorithm : c.algorithms) {
                SCOPED_TRACE(algorithm);
                EXPECT_EQ(algorithm.size(), 2u * static_cast<std::size_t>(c.length));
                for (int before = 0; before < 4; ++before) {
                    const Stickers cube = after(kSolved, upTurns(before) + c.setup);
                    EXPECT_TRUE(goalAfterSomeTopTurn(set, after(cube, algorithm))) << before;
                }
            }
            if (set == CaseSet::OrtegaOll) {
                EXPECT_FALSE(orientsWithin(c.stickers, c.length - 1));
            } else {
                int shortest = kMostFaceTurns;
                for (int b = 0; b < 4; ++b) {
                    shortest =
                        std::min(shortest, *shortestDistance(after(kSolved, upTurns(b) + c.setup)));
                }
                EXPECT_EQ(c.length, shortest);
            }
        }
    }
}

TEST(CaseAlgorithms, EasierFormulasComeFirst) {
    // Each row: the easier formula, then the harder one.
    const struct {
        const char* easier;
        const char* harder;
    } rows[] = {
        {"R+U+R-U+R+U2R-", "R+U+F+"},  // fewer faces
        {"R+D+R-D-", "R+U+F+"},        // fewer faces even with D
        {"R+U+F+R-", "R+U+L+R-"},      // L, D and B after R, U and F
        {"R+U+L+L-", "R+D+L+"},        // fewer faces other than R, U, F
        {"R+U+F+L+", "R+U+F+L+L+"},    // fewer turns of those
        {"R+U+R-U-", "U+R+U-R-"},      // a fixed order: R before U
        {"R+U+R-", "R-U+R+"},          // "+" before "-"
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.easier) + " " + row.harder);
        EXPECT_LT(easeOf(row.easier), easeOf(row.harder));
    }
    for (const CaseSet set : kCaseSets) {
        for (const Case& c : casesOf(set)) {
            for (std::size_t i = 1; i < c.algorithms.size(); ++i) {
                EXPECT_LT(easeOf(c.algorithms[i - 1]), easeOf(c.algorithms[i])) << c.id;
            }
        }
    }
    // The best-known easy algorithms come out on top: Sune and Antisune in
    // R and U alone; the double adjacent swap in three faces, where R, U and
    // F alone would not do better than the known R2 U' B2 U2 R2 U' R2.
    const struct {
        CaseSet set;
        const char* known;
        const char* first;
    } tops[] = {{CaseSet::Cll, "R+U+R-U+R+U2R-", "R+U+R-U+R+U2R-"},
                {CaseSet::Cll, "R+U2R-U-R+U-R-", "R+U2R-U-R+U-R-"},
                {CaseSet::OrtegaOll, "R2U2R+U2R2", "R2U2R+U2R2"},
                {CaseSet::Pbl, "R2F2R2", "R2F2R2"}};
    for (const auto& t : tops) {
        const Case& c = casesOf(t.set)[*caseIndexOf(t.set, after(kSolved, invertFormula(t.known)))];
        EXPECT_EQ(c.algorithms.front(), t.first) << c.name;
    }
    const Case& adjacent =
        casesOf(CaseSet::Pbl)[*caseIndexOf(CaseSet::Pbl, after(kSolved, "R2U+R2U2B2U+R2"))];
    EXPECT_LE(easeOf(adjacent.algorithms.front()), easeOf("R2U-B2U2R2U-R2"));
}

// The wider search pays: Ortega's T case has a shortest formula of two faces,
// one of them D, and it comes first.
TEST(CaseAlgorithms, FewerFacesFoundBeyondRUAndF) {
    const Case& t = casesOf(CaseSet::OrtegaOll)[*caseIndexOf(
        CaseSet::OrtegaOll, after(kSolved, invertFormula("R+U+R-U-R-F+R+F-")))];
    EXPECT_EQ(t.length, 7);
    EXPECT_EQ(easeOf(t.algorithms.front()).faces, 2);
    EXPECT_EQ(easeOf(t.algorithms.front()).otherFaces, 1);
}

TEST(CaseAlgorithms, UserFormulaIsAcceptedOnlyWhenItSolvesTheCase) {
    const Case& sune = casesOf(
        CaseSet::Cll)[*caseIndexOf(CaseSet::Cll, after(kSolved, invertFormula("R+U+R-U+R+U2R-")))];
    const Case& h = casesOf(CaseSet::OrtegaOll)[*caseIndexOf(
        CaseSet::OrtegaOll, after(kSolved, invertFormula("R2U2R+U2R2")))];
    const struct {
        const char* what;
        const Case& c;
        std::string formula;
        bool accepted;
        const char* message;
    } rows[] = {
        {"offered", sune, sune.algorithms.front(), true, ""},
        {"with a final top turn", sune, "R+U+R-U+R+U2R-U2", true, ""},
        {"rotated about the vertical", sune, "X+F+U+F-U+F+U2F-", true, ""},
        {"a longer way round", sune,
         "R+U+R-U+R+U2R-R+U+R-U-R+U+R-U-R+U+R-U-R+U+R-U-R+U+R-U-R+U+R-U-", true, ""},
        {"another case's", sune, "R+U2R-U-R+U-R-", false,
         "does not solve the case from the case as shown: it leaves "},
        {"started at another angle", sune, "U+R+U+R-U+R+U2R-", false,
         "does not solve the case from the case as shown"},
        {"turned over at the end", sune, "R+U+R-U+R+U2R-Z2", false,
         "does not keep the first layer at the bottom"},
        {"empty", sune, "", false, "the formula is empty"},
        {"bad move", sune, "R+Q+", false, "move 2 ('Q+') is no move"},
        {"cut short", sune, "R+U", false, "move 2 ('U') is no move"},
        {"OLL orients, any permutation", h, "R2U2R-U2R2", true, ""},
        {"OLL twists left", h, "U+", false,
         "does not orient both faces from the case as shown: it leaves 4 corners twisted"},
        {"OLL takes a corner up", h, "R+U+R-", false,
         "does not keep the first layer at the bottom"},
        {"longer than any learner's", sune,
         [] {
             std::string many;
             for (int i = 0; i < 503; ++i) many += "U+U-";
             return many + "R+U+R-U+R+U2R-";
         }(),
         false, "has 1013 moves, more than 60"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const FormulaVerdict verdict = checkCaseFormula(row.c, row.formula);
        EXPECT_EQ(verdict.accepted, row.accepted);
        EXPECT_TRUE(verdict.message.starts_with(row.message)) << verdict.message;
        EXPECT_EQ(verdict.message.empty(), row.accepted);
    }
}

// Ortega OLL: one's own formula is kept exactly when, from every angle of the
// top layer against the first layer, it leaves both faces one colour with the
// first layer down, as read off the stickers the interpreter turns (not the
// check's own corner states). Every case meets every case's algorithms, which
// orient some cases and leave corners twisted in the others, and PBL's, which
// twist nothing.
TEST(CaseAlgorithms, OwnOllFormulaIsKeptExactlyWhenItOrientsFromEveryAngle) {
    std::vector<std::string> formulas;
    for (const CaseSet set : {CaseSet::OrtegaOll, CaseSet::Pbl}) {
        for (const Case& c : casesOf(set)) {
            formulas.insert(formulas.end(), c.algorithms.begin(), c.algorithms.end());
        }
    }
    int refused = 0;
    for (const Case& c : casesOf(CaseSet::OrtegaOll)) {
        const std::string setUp = invertFormula(c.algorithms.front());
        for (const std::string& formula : formulas) {
            SCOPED_TRACE(c.name + " with " + formula);
            bool orients = true;
            for (int before = 0; before < 4; ++before) {
                orients = orients &&
                          goalWithFirstLayerDown(CaseSet::OrtegaOll,
                                                 after(kSolved, upTurns(before) + setUp + formula));
            }
            const FormulaVerdict verdict = checkCaseFormula(c, formula);
            EXPECT_EQ(verdict.accepted, orients) << verdict.message;
            if (!orients) {
                ++refused;
                EXPECT_EQ(verdict.refusal, FormulaVerdict::Refusal::CornersTwisted);
                EXPECT_GT(verdict.corners, 0);
            }
        }
    }
    EXPECT_GT(refused, 50) << "too few formulas that leave corners twisted to tell";
}

}  // namespace
}  // namespace tekora::cases
