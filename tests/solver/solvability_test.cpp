// Cubes that cannot arise by turning, as loading a file or entering colours can
// give them, must be refused with a notice that says what is wrong; cubes that
// can must never be (every reachable position is checked in the exhaustive
// tests).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../model/cube_fixture.h"
#include "model/corner_identification.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"

namespace tekora {
namespace {

using testing::stateAfter;

const std::string kFirstLine = "この状態からは揃えられません。\r\n";

ColorCode& slot(CubeState& cube, const char* name) {
    return cube.stickers[slotIndex(name[0], name[1])];
}

void swapStickers(CubeState& cube, const char* a, const char* b) {
    std::swap(slot(cube, a), slot(cube, b));
}

// Turns the stickers of one corner round in place, as if the piece had been
// taken out and put back twisted: each sticker moves `steps` places along the
// reading order. The up and the down layer are read the opposite way round, so
// the same steps twist an up corner and a down corner in opposite senses.
void twistInPlace(CubeState& cube, int position, int steps) {
    const auto& slots = kCornerSlots[position - 1];
    const CubeState before = cube;
    for (int i = 0; i < 3; ++i) {
        cube.stickers[slots[(i + steps) % 3]] = before.stickers[slots[i]];
    }
}

// Exchanges two corners sticker for sticker in reading order.
void exchangeCorners(CubeState& cube, int a, int b) {
    for (int i = 0; i < 3; ++i) {
        std::swap(cube.stickers[kCornerSlots[a - 1][i]], cube.stickers[kCornerSlots[b - 1][i]]);
    }
}

struct FaultCase {
    const char* name;
    const char* scramble;
    std::function<void(CubeState&)> spoil;
    CubeFault fault;
    const char* detail;  // second line of the notice; "" when only the kind is checked
};

const FaultCase kFaults[] = {
    {"StrangeColour", "", [](CubeState& c) { slot(c, "F2") = 0x123456; }, CubeFault::ForeignColour,
     "前面に六色のどれでもない色のシールがあります。"},
    // Colours one step from a palette colour, and black: a file edited by hand
    // may hold them, and none of them is one of the six.
    {"NearlyWhite", "", [](CubeState& c) { slot(c, "U1") = 0xFFFFFE; }, CubeFault::ForeignColour,
     "上面に六色のどれでもない色のシールがあります。"},
    {"NearlyRed", "R+U-F2", [](CubeState& c) { slot(c, "D3") = 0x0000E1; },
     CubeFault::ForeignColour, "下面に六色のどれでもない色のシールがあります。"},
    {"Black", "", [](CubeState& c) { slot(c, "B4") = 0x000000; }, CubeFault::ForeignColour,
     "後面に六色のどれでもない色のシールがあります。"},
    {"WhiteRepaintedGreen", "", [](CubeState& c) { slot(c, "U1") = colorG; },
     CubeFault::ColourCount, "白色が３枚、緑色が５枚あります。どの色も４枚ずつのはずです。"},
    {"FiveYellowsOnAScramble", "R+U-F2", [](CubeState& c) { slot(c, "B4") = colorY; },
     CubeFault::ColourCount, ""},
    {"CornerWithTwoEqualColours", "", [](CubeState& c) { swapStickers(c, "U4", "F2"); },
     CubeFault::EqualColours, "上・前・右の角に、同じ色を二つ持つ三面体があります（赤・赤・青）。"},
    {"CornerWithOppositeColours", "", [](CubeState& c) { swapStickers(c, "F1", "D1"); },
     CubeFault::OppositeColours,
     "上・前・右の角に、ありえない色の組み合わせの三面体があります（白・黄・青）。"
     "白と黄は向かい合う面の色です。"},
    {"PieceTwiceWithCountsRight", "",
     [](CubeState& c) {
         // White-red-green becomes a second white-red-blue, blue-orange-yellow
         // a second orange-green-yellow: every colour still four times.
         slot(c, "L1") = colorB;
         slot(c, "R2") = colorG;
     },
     CubeFault::DuplicatePiece, "白・赤・青の三面体が二つあり、白・赤・緑の三面体がありません。"},
    {"TwoStickersOfOneCornerSwapped", "", [](CubeState& c) { swapStickers(c, "F1", "R3"); },
     CubeFault::MirroredPiece,
     "上・前・右の角の白・赤・青の三面体は、色の並びが鏡に映したように逆になっています。"},
    {"CornersExchangedAcrossTheLayers", "", [](CubeState& c) { exchangeCorners(c, 1, 5); },
     CubeFault::MirroredPiece,
     "上・前・右の角の赤・青・黄の三面体は、色の並びが鏡に映したように逆になっています。"},
    {"CornersExchangedAcrossTheLayersOfAScramble", "F+R-U2B+",
     [](CubeState& c) { exchangeCorners(c, 3, 8); }, CubeFault::MirroredPiece, ""},
    {"OneCornerTwistedClockwise", "", [](CubeState& c) { twistInPlace(c, 1, 1); },
     CubeFault::TwistedPiece,
     "三面体のねじれが合いません。一つの角だけをねじって付け直した状態なので、"
     "回すだけでは揃いません。"},
    {"UpAndDownCornerTwistedTheSameWay", "R+U+F-",
     [](CubeState& c) {
         twistInPlace(c, 2, 1);
         twistInPlace(c, 7, 2);
     },
     CubeFault::TwistedPiece, ""},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpossibleCubes : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ImpossibleCubes, IsRefusedWithTheRightNotice) {
    const FaultCase& c = GetParam();
    CubeState cube = stateAfter(c.scramble);
    c.spoil(cube);
    const Solvability verdict = checkSolvable(cube);
    EXPECT_FALSE(verdict.solvable());
    EXPECT_EQ(verdict.fault, c.fault);
    EXPECT_TRUE(verdict.message.starts_with(kFirstLine)) << verdict.message;
    if (*c.detail != '\0') {
        EXPECT_EQ(verdict.message, kFirstLine + c.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(Cubes, ImpossibleCubes, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Each corner by its three faces, and the piece at home there by its colours:
// two stickers of the corner exchanged mirror the piece, and the notice names
// that corner and that piece.
TEST(ImpossibleCubeNotice, NamesEveryCornerAndEveryPiece) {
    struct Case {
        int position;
        const char* corner;
        const char* piece;
    };
    const Case kCases[] = {
        {1, "上・前・右", "白・赤・青"}, {2, "上・後・右", "白・青・橙"},
        {3, "上・後・左", "白・橙・緑"}, {4, "上・前・左", "白・赤・緑"},
        {5, "下・前・右", "赤・青・黄"}, {6, "下・後・右", "青・橙・黄"},
        {7, "下・後・左", "橙・緑・黄"}, {8, "下・前・左", "赤・緑・黄"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.position);
        CubeState cube = solvedCube();
        const auto& slots = kCornerSlots[c.position - 1];
        std::swap(cube.stickers[slots[1]], cube.stickers[slots[2]]);
        const Solvability verdict = checkSolvable(cube);
        EXPECT_EQ(verdict.fault, CubeFault::MirroredPiece);
        EXPECT_EQ(verdict.message, kFirstLine + c.corner + "の角の" + c.piece +
                                       "の三面体は、色の並びが鏡に映したように逆になっています。");
    }
}

TEST(SolvableCubes, TurnedAndLegallyRearrangedCubesAreAccepted) {
    struct Case {
        const char* name;
        const char* scramble;
        std::function<void(CubeState&)> change;
    };
    const Case kCases[] = {
        {"Solved", "", [](CubeState&) {}},
        {"Scrambled", "R+U-F2R-D+B+L-U2R+F-", [](CubeState&) {}},
        {"HeldUpsideDown", "F+R-Z2Y+", [](CubeState&) {}},
        // Within one layer, two corners can be exchanged by turning.
        {"TwoUpCornersExchanged", "", [](CubeState& c) { exchangeCorners(c, 1, 2); }},
        {"TwoDownCornersExchanged", "U+R-", [](CubeState& c) { exchangeCorners(c, 6, 8); }},
        // Twists that add up to whole turns.
        {"TwoUpCornersTwistedOppositeWays", "",
         [](CubeState& c) {
             twistInPlace(c, 1, 1);
             twistInPlace(c, 2, 2);
         }},
        {"UpAndDownCornerTwistedOppositeWays", "",
         [](CubeState& c) {
             twistInPlace(c, 1, 1);
             twistInPlace(c, 6, 1);
         }},
        {"ThreeCornersTwistedTheSameWay", "F2U-",
         [](CubeState& c) {
             twistInPlace(c, 3, 2);
             twistInPlace(c, 4, 2);
             twistInPlace(c, 8, 1);
         }},
    };
    for (const Case& c : kCases) {
        CubeState cube = stateAfter(c.scramble);
        c.change(cube);
        const Solvability verdict = checkSolvable(cube);
        EXPECT_TRUE(verdict.solvable()) << c.name << ": " << verdict.message;
        EXPECT_TRUE(verdict.message.empty()) << c.name;
        // Accepted means solvable: both methods must finish it.
        for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
            HeadlessSolver solver;
            EXPECT_EQ(solver.solve(method, cube), SolveOutcome::Completed) << c.name;
            EXPECT_EQ(solver.model().live.stickers, solvedCube().stickers) << c.name;
        }
    }
}

TEST(SolvableCubes, AnySingleTwistedCornerIsRefusedAnywhere) {
    for (const char* scramble : {"", "R+U-F2R-D+B+L-U2R+F-", "X+Y-"}) {
        for (int position = 1; position <= kCornerCount; ++position) {
            for (int steps : {1, 2}) {
                CubeState cube = stateAfter(scramble);
                twistInPlace(cube, position, steps);
                EXPECT_EQ(checkSolvable(cube).fault, CubeFault::TwistedPiece)
                    << scramble << " corner " << position << " by " << steps;
            }
        }
    }
}

TEST(SolvableCubes, OldCornerLabelsDoNotMatter) {
    CubeState cube = stateAfter("R+U+");
    for (int p = 1; p <= kCornerCount; ++p) cube.cornerLabels(p) = "???";
    EXPECT_TRUE(checkSolvable(cube).solvable());
}

}  // namespace
}  // namespace tekora
