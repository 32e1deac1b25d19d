// The case sets as the enumeration makes them, checked from outside: the
// counts the group gives, every cube of every case turned by the interpreter
// and recognised again, well-known algorithms naming their cases.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "case_fixture.h"
#include "cases/case_algorithms.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"

namespace tekora::cases {
namespace {

using testing::after;
using testing::letters;
using testing::upTurns;

using testing::kSolved;

TEST(CaseSets, CountsAndShapesComeOutOfTheEnumeration) {
    // The shapes' counts are the well-known ones: H keeps a half-turn
    // symmetry, so its six permutations fall into four cases.
    const std::map<std::string, int> lastLayerShapes{
        {"H", 4}, {"Pi", 6}, {"Sune", 6}, {"Antisune", 6}, {"L", 6}, {"T", 6}, {"U", 6}, {"O", 2}};
    const struct {
        CaseSet set;
        std::size_t count;
        const char* prefix;
    } rows[] = {{CaseSet::OrtegaOll, 7, "ortega-oll-"},
                {CaseSet::Pbl, 5, "pbl-"},
                {CaseSet::Cll, 42, "cll-"},
                {CaseSet::Eg1, 42, "eg1-"},
                {CaseSet::Eg2, 42, "eg2-"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prefix);
        const std::vector<Case>& list = casesOf(row.set);
        EXPECT_EQ(list.size(), row.count);
        std::set<std::string> ids;
        std::set<std::string> names;
        std::map<std::string, int> perShape;
        for (const Case& c : list) {
            EXPECT_TRUE(c.id.starts_with(row.prefix)) << c.id;
            ids.insert(c.id);
            names.insert(c.name);
            EXPECT_EQ(c.number, ++perShape[c.shape]) << c.name;
        }
        EXPECT_EQ(ids.size(), list.size());
        EXPECT_EQ(names.size(), list.size());
        if (row.count == 42) {
            EXPECT_EQ(perShape, lastLayerShapes);
        }
        if (row.set == CaseSet::OrtegaOll) {
            EXPECT_EQ(perShape.size(), 7u);
        }
    }
    // Built afresh, a set is the same: identifiers, names, states, algorithms.
    for (const CaseSet set : kCaseSets) {
        const std::vector<Case> again = buildCases(set);
        ASSERT_EQ(again.size(), casesOf(set).size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i].id, casesOf(set)[i].id);
            EXPECT_EQ(again[i].name, casesOf(set)[i].name);
            EXPECT_EQ(again[i].algorithms, casesOf(set)[i].algorithms);
        }
    }
}

// Every cube of a last-layer case (the top layer turned before and after the
// case) is recognised as that case and as no other: together they are all
// 27 x 24 last layers but the four solved ones, each exactly once.
TEST(CaseSets, LastLayerCasesPartitionEveryLastLayer) {
    for (const CaseSet set : {CaseSet::Cll, CaseSet::Eg1, CaseSet::Eg2}) {
        SCOPED_TRACE(std::string(caseSetName(set)));
        std::set<std::string> seen;
        std::size_t members = 0;
        const auto& list = casesOf(set);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::set<std::string> own;
            for (int before = 0; before < 4; ++before) {
                for (int later = 0; later < 4; ++later) {
                    const Stickers cube =
                        after(kSolved, upTurns(before) + list[i].setup + upTurns(later));
                    own.insert(letters(cube));
                    EXPECT_EQ(caseIndexOf(set, cube), i) << list[i].name;
                }
            }
            members += own.size();
            seen.insert(own.begin(), own.end());
        }
        EXPECT_EQ(members, 27u * 24u - 4u);
        EXPECT_EQ(seen.size(), members);
    }
    // Ortega OLL: the 27 orientations of the top but the solved one.
    std::set<std::string> patterns;
    for (const Case& c : casesOf(CaseSet::OrtegaOll)) {
        for (int later = 0; later < 4; ++later) {
            const Stickers cube = after(kSolved, c.setup + upTurns(later));
            std::string pattern;
            for (const Face face : {Face::U, Face::F, Face::R, Face::B, Face::L}) {
                for (int i = 1; i <= 4; ++i)
                    pattern += cube[slotIndex(face, i)] == colorW ? '1' : '0';
            }
            patterns.insert(pattern);
        }
    }
    EXPECT_EQ(patterns.size(), 26u);
}

// The set-up formula makes the case's cube, and the easiest algorithm solves
// exactly that cube, with no final turn.
TEST(CaseSets, SetUpAndShownCubeAgree) {
    for (const CaseSet set : kCaseSets) {
        for (const Case& c : casesOf(set)) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(letters(after(kSolved, c.setup)), letters(c.stickers));
            EXPECT_EQ(c.setup.size() / 2, static_cast<std::size_t>(*shortestDistance(c.stickers)));
            EXPECT_FALSE(testing::goalWithFirstLayerDown(set, c.stickers));
            EXPECT_TRUE(
                testing::goalWithFirstLayerDown(set, after(c.stickers, c.algorithms.front())));
        }
    }
}

// Well-known algorithms, undone on the solved cube, make the cases they are
// known by; a cube of another set or of none is no case.
TEST(CaseSets, WellKnownAlgorithmsNameTheirCases) {
    const struct {
        CaseSet set;
        const char* algorithm;
        const char* name;
    } rows[] = {
        {CaseSet::OrtegaOll, "R+U+R-U+R+U2R-", "Sune"},
        {CaseSet::OrtegaOll, "R+U2R-U-R+U-R-", "Antisune"},
        {CaseSet::OrtegaOll, "R2U2R+U2R2", "H"},
        {CaseSet::OrtegaOll, "R+U2R2U-R2U-R2U2R+", "Pi"},
        {CaseSet::OrtegaOll, "F+R+U+R-U-F-", "U"},
        {CaseSet::OrtegaOll, "R+U+R-U-R-F+R+F-", "T"},
        {CaseSet::OrtegaOll, "F+R+U-R-U-R+U+R-F-", "L"},
        {CaseSet::Pbl, "R+U+R-U-R-F+R2U-R-U-R+U+R-F-", "Adjacent"},
        {CaseSet::Pbl, "F+R+U-R-U-R+U+R-F-R+U+R-U-R-F+R+F-", "Diagonal"},
        {CaseSet::Pbl, "R2F2R2", "Diagonal/Diagonal"},
        {CaseSet::Pbl, "R2U-B2U2R2U-R2", "Adjacent/Adjacent"},
        {CaseSet::Cll, "R+U+R-U+R+U2R-", "Sune 1"},
        {CaseSet::Cll, "R+U2R-U-R+U-R-", "Antisune 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.algorithm);
        const auto index = caseIndexOf(row.set, after(kSolved, invertFormula(row.algorithm)));
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(casesOf(row.set)[*index].name, row.name);
    }
    // Turned over, a diagonal swap under a solved layer is the diagonal case.
    const Stickers overturned =
        after(kSolved, invertFormula("F+R+U-R-U-R+U+R-F-R+U+R-U-R-F+R+F-") + "Z2");
    EXPECT_EQ(casesOf(CaseSet::Pbl)[*caseIndexOf(CaseSet::Pbl, overturned)].name, "Diagonal");

    const Stickers eg1 = casesOf(CaseSet::Eg1).front().stickers;
    const struct {
        const char* what;
        CaseSet set;
        Stickers cube;
    } none[] = {
        {"solved, CLL", CaseSet::Cll, kSolved},
        {"solved, PBL", CaseSet::Pbl, kSolved},
        {"solved, OLL", CaseSet::OrtegaOll, kSolved},
        {"EG-1 cube as CLL", CaseSet::Cll, eg1},
        {"EG-1 cube as EG-2", CaseSet::Eg2, eg1},
        {"first layer not done", CaseSet::Cll, after(kSolved, "R+")},
        {"twisted top as PBL", CaseSet::Pbl, after(kSolved, "R+U+R-U+R+U2R-")},
    };
    for (const auto& row : none) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(caseIndexOf(row.set, row.cube), std::nullopt);
    }
}

TEST(CaseSets, GoalAndTopView) {
    const struct {
        CaseSet set;
        const char* formula;
        bool reached;
    } goals[] = {
        {CaseSet::OrtegaOll, "", true},
        {CaseSet::OrtegaOll, "R2F2R2", true},
        {CaseSet::OrtegaOll, "R+U+R-", false},
        {CaseSet::OrtegaOll, "X+Z2", true},
        {CaseSet::OrtegaOll, "R2F2R2X+", true},         // held on its side
        {CaseSet::OrtegaOll, "R+U+R-U+R+U2R-", false},  // the first face alone
        {CaseSet::OrtegaOll, "R+", false},              // only the other axes' faces one colour
        {CaseSet::OrtegaOll, "R2F2R2Z+U+", false},
        {CaseSet::Cll, "R2F2R2", false},
        {CaseSet::Cll, "X+Y+", true},
        {CaseSet::Pbl, "R+U+R-U-R-F+R+F-", false},
    };
    for (const auto& g : goals) {
        SCOPED_TRACE(g.formula);
        EXPECT_EQ(reachedGoal(g.set, after(kSolved, g.formula)), g.reached);
    }
    // After R+ the front's top-right sticker is yellow (from the bottom), the
    // back's top-left one white (from the top), looking at each face.
    const TopView view = topView(after(kSolved, "R+"));
    EXPECT_EQ(view.top, (std::array<ColorCode, 4>{colorW, colorR, colorW, colorR}));
    EXPECT_EQ(view.front, (std::array<ColorCode, 2>{colorR, colorY}));
    EXPECT_EQ(view.right, (std::array<ColorCode, 2>{colorB, colorB}));
    EXPECT_EQ(view.back, (std::array<ColorCode, 2>{colorW, colorO}));
    EXPECT_EQ(view.left, (std::array<ColorCode, 2>{colorG, colorG}));
}

}  // namespace
}  // namespace tekora::cases
