#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cube_fixture.h"
#include "model/turn_tables.h"

namespace tekora {
namespace {

using testing::letters;
using testing::stateAfter;

std::string moveName(const QuarterMove& move) {
    return {move.letter, move.modifier};
}

// Give every slot a colour of its own, so that any wrong source shows.
Stickers distinctStickers() {
    Stickers s{};
    for (int i = 0; i < kSlotCount; ++i) s[i] = 1000 + i;
    return s;
}

TEST(TurnTables, EveryRowIsAPermutation) {
    for (const auto& move : quarterMoves()) {
        SCOPED_TRACE(moveName(move));
        std::set<int> sources(move.source.begin(), move.source.end());
        EXPECT_EQ(sources.size(), 24u);
    }
}

// The cycle table, written independently of the row table: colour at a goes to b.
struct CycleCase {
    const char* move;
    const char* cycles;
};
constexpr CycleCase kCycles[] = {
    {"U+", "B1 R1 F1 L1, B3 R3 F3 L3, U1 U2 U4 U3"},
    {"D+", "B2 L2 F2 R2, B4 L4 F4 R4, D1 D2 D4 D3"},
    {"F+", "U3 R3 D3 L2, U4 R4 D4 L1, F1 F2 F4 F3"},
    {"B+", "U1 L4 D1 R1, U2 L3 D2 R2, B1 B2 B4 B3"},
    {"R+", "U4 B3 D1 F2, U2 B4 D3 F1, R1 R2 R4 R3"},
    {"L+", "U3 F4 D2 B1, U1 F3 D4 B2, L1 L2 L4 L3"},
    {"X+", "B1 R1 F1 L1, B2 R2 F2 L2, B3 R3 F3 L3, B4 R4 F4 L4, U1 U2 U4 U3, D1 D3 D4 D2"},
    {"Y+", "U1 R1 D1 L4, U2 R2 D2 L3, U3 R3 D3 L2, U4 R4 D4 L1, F1 F2 F4 F3, B1 B3 B4 B2"},
    {"Z+", "U3 B1 D2 F4, U1 B2 D4 F3, U4 B3 D1 F2, U2 B4 D3 F1, R1 R2 R4 R3, L1 L3 L4 L2"},
};

// Applying the cycles (forwards for "+", backwards for "-") to distinct colours.
Stickers applyCycles(const char* cycles, bool backwards) {
    const Stickers before = distinctStickers();
    Stickers after = before;
    std::string text = cycles;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::vector<int> cycle;
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] >= 'A' && text[i] <= 'Z') {
                cycle.push_back(slotIndex(text[i], text[i + 1]));
                ++i;
            }
        }
        if (backwards) std::reverse(cycle.begin(), cycle.end());
        for (std::size_t k = 0; k < cycle.size(); ++k) {
            after[cycle[(k + 1) % cycle.size()]] = before[cycle[k]];
        }
        start = end + 1;
    }
    return after;
}

TEST(TurnTables, RowsAgreeWithCycles) {
    for (const auto& c : kCycles) {
        for (const char* modifier : {"+", "-"}) {
            SCOPED_TRACE(std::string(c.move, 1) + modifier);
            Stickers viaTable = distinctStickers();
            applyQuarterMove(std::string_view(c.move, 1), modifier, viaTable);
            EXPECT_EQ(viaTable, applyCycles(c.cycles, modifier[0] == '-'));
        }
    }
}

TEST(TurnTables, InverseAndOrderFour) {
    for (const char letter : std::string("UDFBRLXYZ")) {
        const std::string l(1, letter);
        SCOPED_TRACE(l);
        const Stickers start = distinctStickers();
        Stickers s = start;
        applyQuarterMove(l, "+", s);
        EXPECT_NE(s, start);
        applyQuarterMove(l, "-", s);
        EXPECT_EQ(s, start);
        for (int k = 0; k < 4; ++k) applyQuarterMove(l, "+", s);
        EXPECT_EQ(s, start);
    }
}

TEST(TurnTables, FromSolvedAFaceTurnRecoloursEightSlotsAndARotationKeepsFacesUniform) {
    const CubeState solved = solvedCube();
    for (const auto& move : quarterMoves()) {
        SCOPED_TRACE(moveName(move));
        Stickers s = solved.stickers;
        applyQuarterMove(std::string_view(&move.letter, 1), std::string_view(&move.modifier, 1), s);
        int changed = 0;
        for (int i = 0; i < kSlotCount; ++i) changed += s[i] != solved.stickers[i];
        const bool rotation = std::string("XYZ").find(move.letter) != std::string::npos;
        if (rotation) {
            for (int f = 0; f < 6; ++f) {
                for (int i = 1; i < 4; ++i) EXPECT_EQ(s[f * 4 + i], s[f * 4]);
            }
        } else {
            EXPECT_EQ(changed, 8);
        }
    }
}

struct EquivalenceCase {
    const char* rotation;
    const char* faceTurns;
};
constexpr EquivalenceCase kEquivalences[] = {
    {"X+", "U+D-"}, {"X-", "U-D+"}, {"Y+", "F+B-"}, {"Y-", "F-B+"}, {"Z+", "R+L-"}, {"Z-", "R-L+"},
};

TEST(TurnTables, RotationEqualsOppositeFaceTurns) {
    for (const auto& c : kEquivalences) {
        SCOPED_TRACE(c.rotation);
        // Distinct colours so that every slot is checked, not only the colour pattern.
        CubeState start;
        start.stickers = distinctStickers();
        EXPECT_EQ(stateAfter(c.rotation, start).stickers, stateAfter(c.faceTurns, start).stickers);
    }
}

TEST(TurnTables, DirectionsShownInTheMainDrawing) {
    // U+ brings R's upper row onto F; F+ carries U's front row onto R; R+ carries
    // F's right column up onto U.
    const CubeState u = stateAfter("U+");
    EXPECT_EQ(u.stickersF(1), colorB);
    EXPECT_EQ(u.stickersF(3), colorB);
    EXPECT_EQ(u.stickersL(1), colorR);
    EXPECT_EQ(u.stickersL(3), colorR);
    const CubeState f = stateAfter("F+");
    EXPECT_EQ(f.stickersR(3), colorW);
    EXPECT_EQ(f.stickersR(4), colorW);
    const CubeState r = stateAfter("R+");
    EXPECT_EQ(r.stickersU(2), colorR);
    EXPECT_EQ(r.stickersU(4), colorR);
}

TEST(TurnTables, SexyMoveSixTimesRestores) {
    std::string formula;
    for (int k = 0; k < 6; ++k) formula += "R+U+R-U-";
    EXPECT_EQ(stateAfter(formula), solvedCube());
    EXPECT_NE(stateAfter("R+U+R-U-"), solvedCube());
}

TEST(TurnTables, SolverCornerSwapExchangesUfrAndUbrUntwisted) {
    const CubeState s = stateAfter("R+U+R-U-R-F+R2U-R-U-R+U+R-F-");
    // U stays white; only the side stickers of the up layer change.
    EXPECT_EQ(letters(s.stickers).substr(0, 4), "WWWW");
    CubeState expected = solvedCube();
    // UFR now holds the white-blue-orange piece, untwisted: F1 blue, R3 orange.
    expected.stickersF(1) = colorB;
    expected.stickersR(3) = colorO;
    // UBR holds the white-red-blue piece: R1 red, B3 blue.
    expected.stickersR(1) = colorR;
    expected.stickersB(3) = colorB;
    EXPECT_EQ(letters(s.stickers), letters(expected.stickers));
}

TEST(TurnTables, UnknownLettersAndModifiersChangeNothing) {
    const Stickers start = distinctStickers();
    const char* letters[] = {"u", "x", "Q", "", "UU", " "};
    const char* modifiers[] = {"+", "-", "2", "", "*", "++"};
    for (const char* l : letters) {
        for (const char* m : modifiers) {
            Stickers live = start;
            turnFace(l, m, start, live);
            turnCube(l, m, start, live);
            EXPECT_EQ(live, start) << "'" << l << "' '" << m << "'";
        }
    }
    for (const char* l : {"U", "R", "X", "Z"}) {
        for (const char* m : {"2", "", "*", "++"}) {
            Stickers live = start;
            turnFace(l, m, start, live);
            turnCube(l, m, start, live);
            EXPECT_EQ(live, start) << l << "'" << m << "'";
        }
    }
    // A face letter does nothing through turnCube, a rotation letter nothing through turnFace.
    Stickers live = start;
    turnCube("U", "+", start, live);
    turnFace("X", "+", start, live);
    EXPECT_EQ(live, start);
}

TEST(TurnTables, MovesWriteOnlyChangedSlotsFromTheSnapshot) {
    // A live slot that the move does not touch keeps its (stale) value.
    Stickers snapshot = distinctStickers();
    Stickers live = snapshot;
    live[slotIndex('D', '1')] = 7;
    turnFace("U", "+", snapshot, live);
    EXPECT_EQ(live[slotIndex('D', '1')], 7);
    EXPECT_EQ(live[slotIndex('F', '1')], snapshot[slotIndex('R', '1')]);
}

}  // namespace
}  // namespace tekora
