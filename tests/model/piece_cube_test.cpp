// The cube of pieces against the sticker tables: every move and formula it
// makes must show the stickers the interpreter turns, reading stickers must
// give back the pieces, and it must behave as a group (a formula and its
// inverse cancel).

#include "model/piece_cube.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "cube_fixture.h"
#include "model/formula_text.h"
#include "model/turn_tables.h"

namespace tekora {
namespace {

using testing::letters;
using testing::sameCubeInOtherColours;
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

TEST(PieceCube, EveryMoveAndFormulaShowsWhatTheInterpreterTurns) {
    for (int m = 0; m < kMoveCount; ++m) {
        const Move move = static_cast<Move>(m);
        SCOPED_TRACE(std::string(moveText(move)));
        EXPECT_EQ(letters(stickersOf(pieceMove(move))),
                  letters(stateAfter(moveText(move)).stickers));
    }
    std::mt19937_64 random(7);
    for (int n = 0; n < 200; ++n) {
        const std::string formula = randomFormula(random, 1 + n % 25);
        SCOPED_TRACE(formula);
        const PieceCube cube = *piecesAfter(formula);
        EXPECT_EQ(letters(stickersOf(cube)), letters(stateAfter(formula).stickers));
        EXPECT_EQ(piecesOf(stickersOf(cube)), cube);
        EXPECT_EQ(cube.then(*piecesAfter(invertFormula(formula))), PieceCube{});
        EXPECT_EQ(cube.then(cube.inverse()), PieceCube{});
        // Held still: the down-back-left piece at home, the same cube in
        // other colours.
        const PieceCube held = heldStill(cube);
        EXPECT_EQ(held.pieceAt(Corner::DBL), Corner::DBL);
        EXPECT_EQ(held.twistAt(Corner::DBL), 0);
        EXPECT_TRUE(sameCubeInOtherColours(stickersOf(cube), stickersOf(held)));
    }
}

TEST(PieceCube, MalformedFormulasNameTheirFirstBadMove) {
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
        EXPECT_EQ(piecesAfter(row.formula).has_value(), !row.bad.has_value());
    }
}

// The clockwise quarter moves as they carry the pieces, worked out from the
// cube itself rather than from the sticker tables: "UFR>UBR:2" is the piece at
// UFR going to UBR, where its U-or-D colour then lies two stickers round
// (kCornerCycles). Every other corner keeps its piece, untwisted.
struct MoveCase {
    Move move;
    const char* carries;
};
constexpr MoveCase kMoveCases[] = {
    {Move::UPlus, "UBR>UFR:0 UBL>UBR:0 UFL>UBL:0 UFR>UFL:0"},
    {Move::DPlus, "DFL>DFR:0 DFR>DBR:0 DBR>DBL:0 DBL>DFL:0"},
    {Move::FPlus, "UFL>UFR:2 DFL>UFL:1 UFR>DFR:1 DFR>DFL:2"},
    {Move::BPlus, "DBR>UBR:1 UBR>UBL:2 DBL>DBR:2 UBL>DBL:1"},
    {Move::RPlus, "DFR>UFR:1 UFR>UBR:2 DBR>DFR:2 UBR>DBR:1"},
    {Move::LPlus, "DBL>UBL:1 UBL>UFL:2 DFL>DBL:2 UFL>DFL:1"},
    {Move::XPlus,
     "UBR>UFR:0 UBL>UBR:0 UFL>UBL:0 UFR>UFL:0 DBR>DFR:0 DBL>DBR:0 DFL>DBL:0 DFR>DFL:0"},
    {Move::YPlus,
     "UFL>UFR:2 UBL>UBR:1 DBL>UBL:2 DFL>UFL:1 UFR>DFR:1 UBR>DBR:2 DBR>DBL:1 DFR>DFL:2"},
    {Move::ZPlus,
     "DFR>UFR:1 UFR>UBR:2 UFL>UBL:1 DFL>UFL:2 DBR>DFR:2 UBR>DBR:1 UBL>DBL:2 DBL>DFL:1"},
};

Corner cornerNamed(const std::string& name) {
    constexpr const char* kNames[] = {"UFR", "UBR", "UBL", "UFL", "DFR", "DBR", "DBL", "DFL"};
    for (const Corner corner : kCorners) {
        if (name == kNames[cornerIndex(corner)]) return corner;
    }
    ADD_FAILURE() << "no corner " << name;
    return Corner::UFR;
}

PieceCube cubeCarrying(const char* carries) {
    PieceCube cube;
    std::istringstream words(carries);
    std::string word;
    while (words >> word) {
        const Corner to = cornerNamed(word.substr(4, 3));
        cube.setPiece(to, cornerNamed(word.substr(0, 3)));
        cube.setTwist(to, word[8] - '0');
    }
    return cube;
}

TEST(PieceCube, MovesCarryThePiecesAsTheCubeTurnsAndAsTheStickerTablesDo) {
    std::mt19937_64 random(11);
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(std::string(moveText(c.move)));
        const PieceCube expected = cubeCarrying(c.carries);
        EXPECT_EQ(pieceMove(c.move), expected);
        // "-" undoes "+", "2" is "+" twice, on the pieces as on the stickers.
        const Move minus = static_cast<Move>(moveIndex(c.move) + 1);
        const Move half = static_cast<Move>(moveIndex(c.move) + 2);
        EXPECT_EQ(pieceMove(minus), expected.inverse());
        EXPECT_EQ(pieceMove(half), expected.then(expected));
        // On any cube, the move's pieces show what its sticker row turns.
        const std::string letter(moveText(c.move).substr(0, 1));
        for (const char* sense : {"+", "-"}) {
            const MoveRow row = *findQuarterMove(letter, sense);
            const Move move = sense[0] == '+' ? c.move : minus;
            for (int n = 0; n < 20; ++n) {
                const PieceCube cube = *piecesAfter(randomFormula(random, 12));
                const Stickers before = stickersOf(cube);
                Stickers turned = before;
                applyMoveRow(row, before, turned);
                EXPECT_EQ(piecesOf(turned), cube.then(move)) << letter << sense;
            }
        }
    }
}

// Stickers no turning makes, one corner at fault: how that corner reads, and
// that the cube as a whole reads as no cube of pieces.
TEST(PieceCube, CornersThatAreNoPieceOrMirroredOrTwistedAreRefused) {
    const auto at = [](Face face, int index) { return slotIndex(face, index); };
    struct Case {
        const char* name;
        std::function<void(Stickers&)> spoil;
        Corner place;                 // the corner at fault
        std::optional<Corner> piece;  // how it reads
        bool mirrored;
        int twist;
    };
    const Case cases[] = {
        {"solved", [](Stickers&) {}, Corner::UFR, Corner::UFR, false, 0},
        {"a colour outside the palette", [&](Stickers& s) { s[at(Face::F, 1)] = 0x123456; },
         Corner::UFR, std::nullopt, false, 0},
        {"a colour twice", [&](Stickers& s) { s[at(Face::F, 1)] = colorW; }, Corner::UFR,
         std::nullopt, false, 0},
        {"two opposite colours", [&](Stickers& s) { s[at(Face::F, 1)] = colorY; }, Corner::UFR,
         std::nullopt, false, 0},
        {"front and right stickers exchanged",
         [&](Stickers& s) { std::swap(s[at(Face::F, 1)], s[at(Face::R, 3)]); }, Corner::UFR,
         Corner::UFR, true, 0},
        {"turned round once in place",
         [&](Stickers& s) {
             const CornerSlots& slots = kCornerCycles[cornerIndex(Corner::DBR)];
             const ColorCode last = s[slots[2]];
             s[slots[2]] = s[slots[1]];
             s[slots[1]] = s[slots[0]];
             s[slots[0]] = last;
         },
         Corner::DBR, Corner::DBR, false, 1},
        // White-red-green repainted as a second white-red-blue piece, which
        // then runs round the corner the mirrored way.
        {"a piece twice", [&](Stickers& s) { s[at(Face::L, 1)] = colorB; }, Corner::UFL,
         Corner::UFR, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stickers stickers = solvedCube().stickers;
        c.spoil(stickers);
        EXPECT_EQ(piecesOf(stickers).has_value(), std::string_view(c.name) == "solved");
        const CornerReading reading = readCorner(stickers, c.place);
        EXPECT_EQ(reading.piece, c.piece);
        if (!c.piece) continue;
        EXPECT_EQ(reading.mirrored, c.mirrored);
        EXPECT_EQ(reading.twist, c.twist);
    }
}

}  // namespace
}  // namespace tekora
