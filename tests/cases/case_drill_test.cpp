// Posing cases, and the statistics and weighting of attempts, against the
// interpreter, the distance table and known histories.

#include <gtest/gtest.h>

#include "case_fixture.h"
#include "cases/case_algorithms.h"
#include "cases/case_drill.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"
#include "solver/random_state_scramble.h"

namespace tekora::cases {
namespace {

using testing::after;
using testing::upTurns;

using testing::kSolved;

// The formula without top-layer turns at its ends.
std::string core(std::string formula) {
    while (formula.starts_with("U")) formula.erase(0, 2);
    while (formula.size() >= 2 && formula[formula.size() - 2] == 'U')
        formula.resize(formula.size() - 2);
    return formula;
}

// Every posed cube is a cube of its case: the scramble turned by the
// interpreter makes it, is as short as the cube allows, does not undo the
// shown algorithm, and once the top-layer turn is undone an offered
// algorithm solves it.
TEST(CaseDrill, PosedScramblesLandInTheirCase) {
    for (const CaseSet set : kCaseSets) {
        CaseDrill drill(set, 2024);
        const auto& list = casesOf(set);
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (int n = 0; n < 6; ++n) {
                const PosedCase posed = drill.pose(i);
                SCOPED_TRACE(list[i].id + " " + posed.scramble);
                EXPECT_EQ(posed.caseIndex, i);
                const Stickers scrambled = after(kSolved, posed.scramble);
                EXPECT_EQ(::tekora::positionOf(scrambled), ::tekora::positionOf(posed.stickers));
                EXPECT_EQ(caseIndexOf(set, scrambled), i);
                // Shortest, or one turn longer where the only shortest way
                // is the shown algorithm undone, with top-layer turns.
                const int distance = *shortestDistance(scrambled);
                const int length = static_cast<int>(posed.scramble.size() / 2);
                if (length != distance) {
                    EXPECT_EQ(length, distance + 1);
                    const std::string undone = invertFormula(list[i].algorithms.front());
                    bool onlyWay = false;
                    for (int a = 0; a < 4; ++a) {
                        for (int b = 0; b < 4; ++b) {
                            const std::string way = upTurns(a) + undone + upTurns(b);
                            onlyWay = onlyWay ||
                                      (::tekora::positionOf(after(kSolved, way)) ==
                                           ::tekora::positionOf(scrambled) &&
                                       static_cast<int>(undone.size() / 2) + (a > 0) + (b > 0) ==
                                           distance);
                        }
                    }
                    EXPECT_TRUE(onlyWay);
                }
                EXPECT_EQ(posed.notation, usualNotation(posed.scramble));
                EXPECT_NE(core(posed.scramble), core(invertFormula(list[i].algorithms.front())));
                const Stickers turnedBack = after(posed.stickers, upTurns(4 - posed.topLayerTurn));
                EXPECT_TRUE(testing::goalAfterSomeTopTurn(
                    set, after(turnedBack, list[i].algorithms.front())));
            }
        }
    }
}

// The top-layer turns are uniform: a chi-square test with three degrees of
// freedom at the 0.1 % level, fixed seed.
TEST(CaseDrill, TopLayerTurnsAreUniform) {
    CaseDrill drill(CaseSet::Cll, 99);
    std::array<int, 4> counts{};
    constexpr int kPoses = 4000;
    for (int n = 0; n < kPoses; ++n)
        ++counts[drill.pose(static_cast<std::size_t>(n % 42)).topLayerTurn];
    double chiSquare = 0;
    for (const int c : counts)
        chiSquare += (c - kPoses / 4.0) * (c - kPoses / 4.0) / (kPoses / 4.0);
    EXPECT_LT(chiSquare, 16.27);
    // Not every count alike either: that would be no draw at all.
    EXPECT_GT(chiSquare, 0.0);
}

TEST(CaseDrill, StatisticsOfAKnownHistory) {
    const std::vector<CaseAttempt> history{
        {"a", 3000, 900}, {"b", 1500, 400}, {"a", 2000, 700},  {"a", 4000, 1000},
        {"a", 1001, 500}, {"b", 1502, 600}, {"a", 5000, 1200}, {"a", 2500, 800},
    };
    const CaseStatistics a = caseStatistics(history, "a");
    EXPECT_EQ(a.attempts, 6);
    EXPECT_EQ(a.meanMs, 2917);  // 17501 / 6 = 2916.8
    EXPECT_EQ(a.bestMs, 1001);
    EXPECT_EQ(a.lastFiveMs, (std::vector<std::int64_t>{2000, 4000, 1001, 5000, 2500}));
    EXPECT_EQ(a.recentMeanMs, 2900);  // 14501 / 5 = 2900.2
    EXPECT_EQ(a.meanRecognitionMs, 850);
    const CaseStatistics b = caseStatistics(history, "b");
    EXPECT_EQ(b.attempts, 2);
    EXPECT_EQ(b.meanMs, 1501);
    EXPECT_EQ(b.lastFiveMs, (std::vector<std::int64_t>{1500, 1502}));
    const CaseStatistics none = caseStatistics(history, "c");
    EXPECT_EQ(none.attempts, 0);
    EXPECT_EQ(none.meanMs, std::nullopt);
    EXPECT_EQ(none.bestMs, std::nullopt);
    EXPECT_TRUE(none.lastFiveMs.empty());
}

TEST(CaseDrill, WeakCasesArePosedMoreOften) {
    const std::vector<CaseAttempt> history{
        {"slow", 9000, 0}, {"slow", 3000, 0}, {"slow", 3000, 0}, {"slow", 3000, 0},
        {"slow", 3000, 0}, {"slow", 3000, 0}, {"fast", 1000, 0}, {"fast", 1000, 0},
    };
    // The slow case's first, slowest attempt is older than its last five.
    const std::vector<double> weights = weakCaseWeights({"slow", "fast", "untried"}, history);
    EXPECT_EQ(weights, (std::vector<double>{3000, 1000, 3000}));
    EXPECT_EQ(weakCaseWeights({"x", "y"}, {}), (std::vector<double>{1, 1}));

    std::mt19937_64 random(5);
    std::array<int, 3> drawn{};
    constexpr int kDraws = 7000;
    for (int n = 0; n < kDraws; ++n) ++drawn[drawWeighted(weights, random)];
    double chiSquare = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double expected = kDraws * weights[i] / 7000.0;
        chiSquare += (drawn[i] - expected) * (drawn[i] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 13.82);  // two degrees of freedom, 0.1 %

    // The drill follows the weights: only the weighted case is posed.
    CaseDrill drill(CaseSet::OrtegaOll, 3);
    std::vector<double> only(casesOf(CaseSet::OrtegaOll).size(), 0.0);
    only[4] = 1.0;
    for (int n = 0; n < 20; ++n) EXPECT_EQ(drill.poseWeighted(only).caseIndex, 4u);
}

}  // namespace
}  // namespace tekora::cases
