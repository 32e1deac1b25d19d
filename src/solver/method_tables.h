#pragma once
// The decision tables of the two automatic solving methods, as data.
//
// Both methods build the white layer the same way, turn the cube over and then
// work on the yellow layer: method 1 places the yellow corners and then twists
// them, method 2 twists them first and then places them with formulas that
// keep the yellow face. The guided solve of the support mode follows method 1
// and reads the same tables.
//
// The tables name corners and pieces as the cube of pieces does
// (model/piece_cube.h: a piece by its home corner, or by its colours), and a
// sticker of a known corner by its face. An empty formula means that nothing
// is executed.

#include <array>
#include <span>
#include <string_view>

#include "model/palette.h"
#include "model/piece_cube.h"

namespace tekora::solver {

// --- Texts -----------------------------------------------------------------
// Every Japanese literal of this file is a text of the translation (context
// "tekora::solver"), listed by tools/update-translations.sh.

inline constexpr std::string_view kConfirmCaption = "確認";

inline constexpr std::string_view kExplainStart =
    "まず白の面を揃えます。\r\n白・赤・青の三面体を正面に持ってきます。";
inline constexpr std::string_view kProgressFirstWhite = "白の１個目移動中";
// The mode label during white corner k + 1 (k = 1, 2, 3): %1 is the number text of k + 1.
inline constexpr std::string_view kProgressWhite = "白の%1 個目移動中";
inline constexpr std::string_view kExplainTurnOver = "白の面が揃ったので、逆さまにします。";
inline constexpr std::string_view kProgressPlacing = "上段三面体の移動中";
inline constexpr std::string_view kExplainLastLayer = "最後に上段の色を揃えます。";
inline constexpr std::string_view kProgressTwisting = "上段の向きを揃えます。";
inline constexpr std::string_view kProgressDone = "６面完成";
inline constexpr std::string_view kCompletionMessage = "すべての面が完成しました。";

// Method 2 only.
inline constexpr std::string_view kProgressTurnOverYellow = "逆さまにして黄色の面を揃えます。";
inline constexpr std::string_view kExplainYellowDone =
    "黄色が揃いました。\r\n上面キューブの位置を入れ替えます。";

// A whole-cube turn for each corner a piece may stand at.
struct CornerTurn {
    Corner place;
    std::string_view turn;
};

// --- Stage 1: the white layer ------------------------------------------------

// The rotation that carries the white-red-blue piece from each corner to UFR.
inline constexpr std::array<CornerTurn, 8> kBringWhiteRedBlueToFront{{
    {Corner::UFR, ""},
    {Corner::UBR, "X+"},
    {Corner::UBL, "X2"},
    {Corner::UFL, "X-"},
    {Corner::DFR, "Z+"},
    {Corner::DBR, "Z2"},
    {Corner::DBL, "X+Z2"},
    {Corner::DFL, "Y2"},
}};

// With the white-red-blue piece at UFR but white not up.
inline constexpr std::string_view kWhiteOnFrontTurn = "Z+X+";  // white on the front face
inline constexpr std::string_view kWhiteOnRightTurn = "Y-X-";  // otherwise

struct WhiteCornerStep {
    Corner piece;
    std::string_view explanation;
};

// The three white corners after the first, k = 1, 2, 3.
inline constexpr std::array<WhiteCornerStep, 3> kWhiteCornerSteps{{
    {piece::kWhiteBlueOrange, "次に白・青・橙の三面体を正面に持ってきます。"},
    {piece::kWhiteOrangeGreen, "次に白・橙・緑の三面体を正面に持ってきます。"},
    {piece::kWhiteRedGreen, "次に白・赤・緑の三面体を正面に持ってきます。"},
}};

// Turns the next empty slot of the white layer to UFR.
inline constexpr std::string_view kNextWhiteSlot = "X+";

// Brings the target white piece to UFR with white up, keeping the white pieces
// already placed, by the face on which the piece at `place` shows white: the
// first face, the second, or else the third (its U or D face).
struct WhiteCornerCase {
    Corner place;
    Face firstFace;
    std::string_view firstFormula;
    Face secondFace;
    std::string_view secondFormula;
    Face otherFace;
    std::string_view otherFormula;
};

inline constexpr std::array<WhiteCornerCase, 7> kWhiteCornerTable{{
    // clang-format off
    {Corner::UFR, Face::F, "F+D+F-D-F+D+F-", Face::R, "R-D-R+D+R-D-R+", Face::U, ""},
    {Corner::UBR, Face::R, "R+D-R+",         Face::B, "R-",             Face::U, "L2U+L2"},
    {Corner::UBL, Face::B, "B-R-",           Face::L, "B+D-R2",         Face::U, "B2R2"},
    {Corner::DFR, Face::F, "F+D+F-",         Face::R, "R-D-R+",         Face::D, "R-D2R+D+R-D-R+"},
    {Corner::DBR, Face::R, "D-F+D+F-",       Face::B, "D-R-D-R+",       Face::D, "D-R-D2R+D+R-D-R+"},
    {Corner::DBL, Face::B, "D2F+D+F-",       Face::L, "D2R-D-R+",       Face::D, "D2R-D2R+D+R-D-R+"},
    {Corner::DFL, Face::L, "D+F+D+F-",       Face::F, "D+R-D-R+",       Face::D, "D+R-D2R+D+R-D-R+"},
    // clang-format on
}};

// White face down, yellow face up (and back again at the end).
inline constexpr std::string_view kTurnOver = "Z2";

// --- Bringing the reference pieces into place before placing -----------------

// The white-red-blue piece from the down layer to DFR.
inline constexpr std::array<CornerTurn, 4> kWhiteRedBlueToDownFront{{
    {Corner::DFR, ""},
    {Corner::DBR, "X+"},
    {Corner::DBL, "X2"},
    {Corner::DFL, "X-"},
}};
// The red-blue-yellow piece from the up layer to UFR.
inline constexpr std::array<CornerTurn, 4> kRedBlueYellowToUpFront{{
    {Corner::UFR, ""},
    {Corner::UBR, "U+"},
    {Corner::UBL, "U2"},
    {Corner::UFL, "U-"},
}};

// Method 2 then judges the other three pieces against these two from behind.
inline constexpr std::string_view kMethod2JudgeFromBehind = "X2";

// --- Placing the yellow corners ----------------------------------------------

// permCode: one digit per judged corner, each the first test that matches:
// the digit of the first piece, else the digit of the second piece, else the
// fallback digit.
struct PermutationDigit {
    Corner place;
    Corner firstPiece;
    char firstDigit;
    Corner secondPiece;
    char secondDigit;
    char fallbackDigit;
};

struct PermutationCase {
    std::string_view code;
    std::string_view message;  // empty: nothing to say, nothing to do
    std::string_view formula;
};

// Method 1: UBR, UBL, UFL with the red-blue-yellow piece at UFR;
// "2" RGY, "3" OGY, "4" BOY. "右" is UBR, "左" UFL and "後" UBL.
inline constexpr std::array<PermutationDigit, 3> kMethod1PermDigits{{
    // clang-format off
    {Corner::UBR, piece::kOrangeGreenYellow, '3', piece::kBlueOrangeYellow,  '4', '2'},
    {Corner::UBL, piece::kBlueOrangeYellow,  '4', piece::kRedGreenYellow,    '2', '3'},
    {Corner::UFL, piece::kRedGreenYellow,    '2', piece::kOrangeGreenYellow, '3', '4'},
    // clang-format on
}};

inline constexpr std::array<PermutationCase, 6> kMethod1Permutations{{
    // clang-format off
    {"234", "", ""},
    {"423", "右、左、後のキューブを右回りに動かします。", "F+R-F-R+U+R+U-R-"},
    {"342", "右、左、後のキューブを左回りに動かします。", "R-F+R+F-U-F-U+F+"},
    {"324", "右と後のキューブを入れ替えます。",           "X+R+U+R-U-F-U-F+X-"},
    {"243", "左と後のキューブを入れ替えます。",           "X-F-U-F+U+R+U+R-X+"},
    {"432", "右と左のキューブを入れ替えます。",           "F+U+R+U-R-F-U-"},
    // clang-format on
}};

// Method 2: UFR, UBR, UFL with the red-blue-yellow piece at UBL;
// "1" OGY, "2" BOY, "3" RGY. "前" is UFR, "右" UBR and "左" UFL.
inline constexpr std::array<PermutationDigit, 3> kMethod2PermDigits{{
    // clang-format off
    {Corner::UFR, piece::kOrangeGreenYellow, '1', piece::kBlueOrangeYellow,  '2', '3'},
    {Corner::UBR, piece::kBlueOrangeYellow,  '2', piece::kRedGreenYellow,    '3', '1'},
    {Corner::UFL, piece::kRedGreenYellow,    '3', piece::kOrangeGreenYellow, '1', '2'},
    // clang-format on
}};

inline constexpr std::array<PermutationCase, 6> kMethod2Permutations{{
    // clang-format off
    {"123", "", ""},
    {"312", "前、右、左のキューブを右回りに動かします。", "F-L+F-R2F+L-F-R2F2"},
    {"231", "前、右、左のキューブを左回りに動かします。", "R+B-R+F2R-B+R+F2R2"},
    {"213", "前と右のキューブを入れ替えます。",           "R+U+R-U-R-F+R2U-R-U-R+U+R-F-"},
    {"321", "前と左のキューブを入れ替えます。",           "F-U-F+U+F+R-F2U+F+U+F-U-F+R+"},
    {"132", "右と左のキューブを入れ替えます。",           "R+B+U-B-U-B+U+B-R-B+U+B-U-B-R+B+R-"},
    // clang-format on
}};

// --- Twisting the yellow corners ---------------------------------------------

// orientCode: one digit per up-layer corner holding a yellow piece, in the
// order UFR UBR UBL UFL, "0" when yellow is on the up sticker, "1" on the
// first side sticker, "2" on the second (U4 F1 R3, U2 R1 B3, U1 B1 L3, U3 L1
// F3): the piece's twist there.

struct OrientationCase {
    std::string_view code;
    std::string_view rotation;  // turns the pattern into the group's base pattern
    std::string_view formula;
};

// Two twisted corners.
inline constexpr std::string_view kTwoTwistedA = "F+U2F-U-F+U-F-R+U+R-U+R+U2R-";
inline constexpr std::string_view kTwoTwistedB = "R+U2R-U-R+U-R-F+U+F-U+F+U2F-";
inline constexpr std::string_view kTwoTwistedC = "R+U+R-U+R+U2R-U2F-U-F+U-F-U2F+U2";
inline constexpr std::array<OrientationCase, 12> kTwoTwisted{{
    {"1200", "", kTwoTwistedA},
    {"0120", "X+", kTwoTwistedA},
    {"0012", "X2", kTwoTwistedA},
    {"2001", "X-", kTwoTwistedA},
    {"2100", "", kTwoTwistedB},
    {"0210", "X+", kTwoTwistedB},
    {"0021", "X2", kTwoTwistedB},
    {"1002", "X-", kTwoTwistedB},
    {"0102", "", kTwoTwistedC},
    {"2010", "X+", kTwoTwistedC},
    {"0201", "X2", kTwoTwistedC},
    {"1020", "X-", kTwoTwistedC},
}};

// Three twisted corners.
inline constexpr std::string_view kThreeTwistedA = "F+U+F-U+F+U2F-U2";
inline constexpr std::string_view kThreeTwistedB = "R-U-R+U-R-U2R+U2";
inline constexpr std::array<OrientationCase, 8> kThreeTwisted{{
    {"1101", "", kThreeTwistedA},
    {"1110", "X+", kThreeTwistedA},
    {"0111", "X2", kThreeTwistedA},
    {"1011", "X-", kThreeTwistedA},
    {"2202", "", kThreeTwistedB},
    {"2220", "X+", kThreeTwistedB},
    {"0222", "X2", kThreeTwistedB},
    {"2022", "X-", kThreeTwistedB},
}};

// Four twisted corners.
inline constexpr std::string_view kFourTwistedA = "F+R+U+R-U-R+U+R-U-F-";
inline constexpr std::string_view kFourTwistedB = "R-U-R+U-R-U+R+U-R-U2R+";
inline constexpr std::array<OrientationCase, 6> kFourTwisted{{
    {"1221", "", kFourTwistedA},
    {"1122", "X+", kFourTwistedA},
    {"2112", "X2", kFourTwistedA},
    {"2211", "X-", kFourTwistedA},
    {"2121", "", kFourTwistedB},
    {"1212", "X+", kFourTwistedB},
}};

// What to do by the number of yellow up stickers (3 cannot occur: nothing).
struct OrientationGroup {
    int yellowUpCount;
    std::string_view message;
    std::span<const OrientationCase> rows;  // empty: no formula
};

inline constexpr std::array<OrientationGroup, 4> kOrientationGroups{{
    {4, "４面が黄色になっています。", {}},
    {2, "２面の向きを変えます。", kTwoTwisted},
    {1, "３面の向きを変えます。", kThreeTwisted},
    {0, "４面の向きを変えます。", kFourTwisted},
}};

// --- Completion --------------------------------------------------------------

// After turning white up again: the rotation chosen by the colour of F1 that
// brings red to the front (any other value: none).
struct FrontColourTurn {
    ColorCode front;
    std::string_view rotation;
};

inline constexpr std::array<FrontColourTurn, 4> kBackToStartOrientation{{
    {colorB, "X-"},
    {colorR, ""},
    {colorO, "X2"},
    {colorG, "X+"},
}};

}  // namespace tekora::solver
