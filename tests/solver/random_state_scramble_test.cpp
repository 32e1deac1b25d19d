// Random-state scrambles: drawn uniformly (their distances follow the group's
// counts), each a shortest formula the interpreter turns into its state, in
// up, right and front turns, said alike in both notations, and a seed's series
// is the same every time and differs from other seeds'.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/corner_identification.h"
#include "solver/random_state_scramble.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::letters;
using testing::stateAfter;

// Positions at each face-turn distance with one corner held still, from the
// group's own census (not from the program's table).
constexpr std::array<std::int64_t, 12> kGroupCounts{
    1, 9, 54, 321, 1'847, 9'992, 50'136, 227'536, 870'072, 1'887'748, 623'800, 2'644};

// Pearson's statistic of observed counts against expected ones.
double chiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
    double sum = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double gap = observed[i] - expected[i];
        sum += gap * gap / expected[i];
    }
    return sum;
}

// Critical values a fair draw exceeds with probability 0.001: the fixed seed
// makes the test repeatable, the small level keeps it from failing a fair
// generator by bad luck at some later change of the series.
constexpr double kCritical7Degrees = 24.32;
constexpr double kCritical20Degrees = 45.31;

// 200,000 scrambles take about 0.3 s in the optimised build, the distance
// table's build included.
TEST(RandomStateScramble, DrawsAreUniform) {
    constexpr int kDraws = 200'000;
    RandomStateScrambler scrambler(20240601);
    std::array<std::int64_t, 16> byDistance{};
    // Which piece sits at the up-front-right corner and which way it is
    // turned: by the cube's symmetry each of the 7 x 3 is equally likely.
    std::map<std::string, double> atUpFrontRight;
    for (int i = 0; i < kDraws; ++i) {
        const Scramble scramble = scrambler.next();
        ++byDistance[static_cast<std::size_t>(scramble.length)];
        const Stickers cube = stickersOf(scramble.position);
        std::string corner;
        for (const int slot : kCornerSlots[0]) corner += colorLetter(cube[slot]);
        ++atUpFrontRight[corner];
    }

    for (int d = 0; d < kLeastScrambleTurns; ++d) EXPECT_EQ(byDistance[d], 0) << "distance " << d;
    for (std::size_t d = kMostFaceTurns + 1; d < byDistance.size(); ++d) {
        EXPECT_EQ(byDistance[d], 0);
    }

    // Drawn uniformly among the positions at distance 4 or more, distance d
    // turns up in proportion to the group's count at d: eight classes (4..11),
    // 7 degrees of freedom. The smallest class (11 turns) expects about 144.
    std::int64_t eligible = 0;
    for (int d = kLeastScrambleTurns; d <= kMostFaceTurns; ++d) eligible += kGroupCounts[d];
    std::vector<double> observed;
    std::vector<double> expected;
    for (int d = kLeastScrambleTurns; d <= kMostFaceTurns; ++d) {
        observed.push_back(static_cast<double>(byDistance[d]));
        expected.push_back(static_cast<double>(kDraws) * kGroupCounts[d] / eligible);
    }
    const double distanceChiSquare = chiSquare(observed, expected);
    EXPECT_LT(distanceChiSquare, kCritical7Degrees) << "distances off the group's shares";
    RecordProperty("distance_chi_square", std::to_string(distanceChiSquare));

    // 21 classes, 20 degrees of freedom; the 385 positions left out shift
    // each class's share by under 0.02 %.
    EXPECT_EQ(atUpFrontRight.size(), 21u);
    observed.clear();
    for (const auto& [corner, count] : atUpFrontRight) observed.push_back(count);
    const double cornerChiSquare =
        chiSquare(observed, std::vector<double>(observed.size(), kDraws / 21.0));
    EXPECT_LT(cornerChiSquare, kCritical20Degrees) << "pieces at UFR not uniform";
    RecordProperty("corner_chi_square", std::to_string(cornerChiSquare));
}

// The moves of a formula in the usual notation, back in the program's: the
// test's own reading, so that both texts are compared move by move.
std::string programNotation(const std::string& usual) {
    std::string formula;
    std::size_t i = 0;
    while (i < usual.size()) {
        const std::size_t end = usual.find(' ', i);
        const std::string move = usual.substr(i, end == std::string::npos ? end : end - i);
        formula += move.substr(0, 1);
        if (move.size() == 1) {
            formula += '+';
        } else if (move == std::string(1, move[0]) + "'") {
            formula += '-';
        } else {
            formula += move.substr(1);
        }
        i = end == std::string::npos ? usual.size() : end + 1;
    }
    return formula;
}

TEST(RandomStateScramble, EachIsAShortestFormulaReachingItsState) {
    const DistanceTable& table = DistanceTable::instance();
    RandomStateScrambler scrambler(5);
    for (int i = 0; i < 3000; ++i) {
        const Scramble scramble = scrambler.next();
        SCOPED_TRACE(scramble.formula + " / " + scramble.notation);
        EXPECT_EQ(scramble.length, table.distance(scramble.position));
        EXPECT_GE(scramble.length, kLeastScrambleTurns);
        EXPECT_LE(scramble.length, kMostFaceTurns);
        ASSERT_EQ(scramble.formula.size(), 2 * static_cast<std::size_t>(scramble.length));
        for (std::size_t m = 0; m < scramble.formula.size(); m += 2) {
            EXPECT_NE(std::string("RUF").find(scramble.formula[m]), std::string::npos);
            EXPECT_NE(std::string("+-2").find(scramble.formula[m + 1]), std::string::npos);
        }
        const Stickers reached = stateAfter(scramble.formula).stickers;
        EXPECT_EQ(letters(reached), letters(stickersOf(scramble.position)));
        EXPECT_EQ(programNotation(scramble.notation), scramble.formula);
    }
}

struct KnownScramble {
    const char* name;
    const char* turned;    // turned on the solved cube to reach the position
    const char* formula;   // the scramble expected, when it is the only shortest one
    const char* notation;  // its usual notation
};

// Up to two turns the shortest formula is unique (the 9 + 54 positions there
// are exactly the formulas of one turn and of two turns on different faces).
// The last rows reach positions that also need every turn given.
const KnownScramble kKnownScrambles[] = {
    {"Solved", "", "", ""},
    {"RightClockwise", "R+", "R+", "R"},
    {"UpCounter", "U-", "U-", "U'"},
    {"FrontHalf", "F2", "F2", "F2"},
    {"TwoFaces", "R+U-", "R+U-", "R U'"},
    {"HalfThenCounter", "F2R-", "F2R-", "F2 R'"},
    {"OppositeFacesStayOneTurn", "L+", nullptr, nullptr},
    {"SuneLike", "R+U+R-U+R+U2R-", nullptr, nullptr},
    {"LongFormula", "R+U2R-F2U-R2F+U-R2U+F-", nullptr, nullptr},
};

class KnownScrambles : public ::testing::TestWithParam<KnownScramble> {};

TEST_P(KnownScrambles, ReachTheirPositionInFewestTurns) {
    const KnownScramble& known = GetParam();
    const std::optional<PositionIndex> position = positionOf(stateAfter(known.turned).stickers);
    ASSERT_TRUE(position.has_value());
    const Scramble scramble = scrambleOf(*position);
    EXPECT_EQ(scramble.position, *position);
    EXPECT_EQ(letters(stateAfter(scramble.formula).stickers), letters(stickersOf(*position)));
    EXPECT_EQ(scramble.length, shortestDistance(stateAfter(known.turned).stickers));
    if (known.formula != nullptr) {
        EXPECT_EQ(scramble.formula, known.formula);
        EXPECT_EQ(scramble.notation, known.notation);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, KnownScrambles, ::testing::ValuesIn(kKnownScrambles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UsualNotation, WritesEachMoveAsCompetitionsDo) {
    const std::pair<const char*, const char*> kCases[] = {
        {"", ""},
        {"R+", "R"},
        {"R+U-F2", "R U' F2"},
        {"F-F-U2U+", "F' F' U2 U"},
    };
    for (const auto& [formula, usual] : kCases) EXPECT_EQ(usualNotation(formula), usual) << formula;
}

std::vector<Scramble> series(std::uint64_t seed, int count) {
    RandomStateScrambler scrambler(seed);
    std::vector<Scramble> scrambles;
    for (int i = 0; i < count; ++i) scrambles.push_back(scrambler.next());
    return scrambles;
}

TEST(RandomStateScramble, SameSeedSameSeries) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{42}, ~std::uint64_t{0}}) {
        EXPECT_EQ(series(seed, 40), series(seed, 40)) << seed;
    }
}

// Seeds that differ only in their high 32 bits must differ too: a seed cut to
// 32 bits would give them one series.
TEST(RandomStateScramble, OtherSeedsOtherSeries) {
    const std::pair<std::uint64_t, std::uint64_t> kPairs[] = {
        {0, 1},
        {42, 43},
        {7, 7 + (std::uint64_t{1} << 32)},
        {1, ~std::uint64_t{0} - 1},
    };
    for (const auto& [a, b] : kPairs) {
        SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
        const std::vector<Scramble> first = series(a, 40);
        const std::vector<Scramble> second = series(b, 40);
        int samePositions = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            samePositions += first[i].position == second[i].position ? 1 : 0;
        }
        // Two fair series share a position at one place with chance 1 in
        // 3.67 million: more than one shared place means correlated series.
        EXPECT_LE(samePositions, 1);
    }
}

}  // namespace
}  // namespace tekora
