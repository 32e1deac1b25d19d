// The two solving methods step by step: what they execute, say and show, for
// the cases of their decision tables, and how they answer the user's pause,
// abort and step-confirmation clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/corner_identification.h"
#include "solver/cube_reading.h"
#include "solver/method_tables.h"
#include "solver/solve_methods.h"
#include "solver_fixture.h"

namespace tekora {
namespace {

using testing::executedFormulas;
using testing::letters;
using testing::messages;
using testing::record;
using testing::stateAfter;

const std::string kOpening = "まず白の面を揃えます。\r\n白・赤・青の三面体を正面に持ってきます。";
const std::string kSecond = "次に白・青・橙の三面体を正面に持ってきます。";
const std::string kThird = "次に白・橙・緑の三面体を正面に持ってきます。";
const std::string kFourth = "次に白・赤・緑の三面体を正面に持ってきます。";
const std::string kTurnOver = "白の面が揃ったので、逆さまにします。";
const std::string kLastLayer = "最後に上段の色を揃えます。";
const std::string kAllYellow = "４面が黄色になっています。";
const std::string kYellowDone = "黄色が揃いました。\r\n上面キューブの位置を入れ替えます。";
const std::string kDone = "すべての面が完成しました。";

const CubeState kSolved = solvedCube();

// --- The solved cube, request by request ---------------------------------------

struct SolvedCase {
    const char* name;
    SolveMethodChoice method;
    bool confirm;
    std::vector<std::string> events;
};

void PrintTo(const SolvedCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> whiteLayerOfSolvedCube(bool confirm) {
    std::vector<std::string> events;
    auto say = [&](const std::string& text) {
        if (confirm) events.push_back("message " + text);
    };
    say(kOpening);
    events.push_back("progress 白の１個目移動中");
    say(kSecond);
    events.insert(events.end(), {"progress 白の 2 個目移動中", "execute X+"});
    say(kThird);
    events.insert(events.end(), {"progress 白の 3 個目移動中", "execute X+"});
    say(kFourth);
    events.insert(events.end(), {"progress 白の 4 個目移動中", "execute X+"});
    say(kTurnOver);
    return events;
}

std::vector<std::string> solvedCubeEvents(SolveMethodChoice method, bool confirm) {
    std::vector<std::string> events = whiteLayerOfSolvedCube(confirm);
    auto say = [&](const std::string& text) {
        if (confirm) events.push_back("message " + text);
    };
    if (method == SolveMethodChoice::Method1) {
        events.insert(events.end(), {"execute Z2", "progress 上段三面体の移動中"});
        say(kLastLayer);
        events.push_back("progress 上段の向きを揃えます。");
        say(kAllYellow);
        events.insert(events.end(), {"stop timer", "progress ６面完成", "message " + kDone,
                                     "execute Z2", "execute X+"});
    } else {
        events.insert(events.end(), {"progress 逆さまにして黄色の面を揃えます。", "execute Z2"});
        say(kAllYellow);
        say(kYellowDone);
        events.insert(events.end(),
                      {"progress 上段三面体の移動中", "execute X2", "stop timer",
                       "progress ６面完成", "message " + kDone, "execute Z2", "execute X-"});
    }
    return events;
}

class SolvedCubeSolve : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedCubeSolve, MakesOnlyRotationsAndSaysWhatItDoes) {
    const SolvedCase& c = GetParam();
    const testing::Recorded run = record(c.method, kSolved, c.confirm);
    EXPECT_EQ(run.outcome, SolveOutcome::Completed);
    EXPECT_EQ(run.events, c.events);
    EXPECT_EQ(run.end.stickers, kSolved.stickers);
    EXPECT_EQ(run.record.moveCount, 0);
    // Each formula is one entry of the undo trail, most recent first.
    std::string trail;
    for (const std::string& formula : executedFormulas(c.events)) trail.insert(0, formula);
    EXPECT_EQ(run.record.undoTrail, trail);
}

INSTANTIATE_TEST_SUITE_P(
    BothMethods, SolvedCubeSolve,
    ::testing::Values(SolvedCase{"Method1Explained", SolveMethodChoice::Method1, true,
                                 solvedCubeEvents(SolveMethodChoice::Method1, true)},
                      SolvedCase{"Method1Quiet", SolveMethodChoice::Method1, false,
                                 solvedCubeEvents(SolveMethodChoice::Method1, false)},
                      SolvedCase{"Method2Explained", SolveMethodChoice::Method2, true,
                                 solvedCubeEvents(SolveMethodChoice::Method2, true)},
                      SolvedCase{"Method2Quiet", SolveMethodChoice::Method2, false,
                                 solvedCubeEvents(SolveMethodChoice::Method2, false)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolvedCubeSolve, ExplainsEightTimesWithEitherMethod) {
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        EXPECT_EQ(messages(record(method, kSolved, true).events).size(), 8u);
    }
}

// --- Each formula is its own interpreter call ------------------------------------

class HistoryLines : public InterpreterEffects {
  public:
    void listHistory(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

TEST(SolveFormulas, EachBecomesOneHistoryLine) {
    const CubeState start = stateAfter("R+U-F2R-D+B+L-U2R+F-");
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        CubeModel model;
        model.live = start;
        model.syncSnapshot();
        AppFlags flags;
        TurnRecord record;
        SolveControls controls;
        HistoryLines history;
        FormulaInterpreter interpreter(model, flags, record, history);
        testing::RecordingHost host(interpreter, model.live);
        controls.begin(false);
        ASSERT_EQ(runSolveMethod(method, {model.live, controls, flags, host}),
                  SolveOutcome::Completed);

        std::vector<std::string> expected;
        for (const std::string& formula : executedFormulas(host.events)) {
            std::string line;
            for (std::size_t i = 0; i < formula.size(); i += 2) line += formula.substr(i, 2) + " ";
            expected.push_back(line);
        }
        EXPECT_EQ(history.lines, expected);
    }
}

// --- The white-red-blue piece wherever it starts ----------------------------------

// The rotation that brings the white-red-blue piece from each position to UFR.
const char* const kFirstRotation[] = {"", "", "X+", "X2", "X-", "Z+", "Z2", "X+Z2", "Y2"};

TEST(WhiteRedBluePiece, IsBroughtToUpFrontRightWhiteUpFromEachPlaceAndTwist) {
    // The solved cube held in each of its 24 ways puts the piece at each of the
    // eight positions in each of its three twists.
    std::vector<std::string> seen;
    for (const std::string& formula : testing::wholeCubeOrientations()) {
        CubeState start = stateAfter(formula);
        identifyCorners(start);
        int position = 0;
        for (int p = 1; p <= 8; ++p) {
            if (start.cornerLabels(p) == "WRB") position = p;
        }
        const std::string raw = rawCornerLetters(start, position);
        seen.push_back(std::to_string(position) + raw);
        SCOPED_TRACE("held as \"" + formula + "\": WRB at " + std::to_string(position) +
                     " reading " + raw);

        const testing::Recorded run = record(SolveMethodChoice::Method1, start, false);
        // Up to the first white-corner step, the rotations that stand the
        // cube in the start orientation.
        const auto firstCorner =
            std::find(run.events.begin(), run.events.end(), "progress 白の 2 個目移動中");
        const std::size_t before = static_cast<std::size_t>(firstCorner - run.events.begin());
        ASSERT_LT(before, run.events.size());
        const std::string firstRotation = kFirstRotation[position];
        std::vector<std::string> turns(run.events.begin() + 1, firstCorner);
        if (!firstRotation.empty()) {
            ASSERT_FALSE(turns.empty());
            EXPECT_EQ(turns.front(), "execute " + firstRotation);
        }
        EXPECT_LE(turns.size(), firstRotation.empty() ? 1u : 2u);
        // Then white up: "Z+X+" when white shows on F1, "Y-X-" when on R3,
        // nothing when it is up already.
        const CubeState& turned = firstRotation.empty() ? start : run.cubes[1];
        std::vector<std::string> expectedTurns;
        if (!firstRotation.empty()) expectedTurns.push_back("execute " + firstRotation);
        if (turned.stickersU(4) != colorW) {
            expectedTurns.push_back(turned.stickersF(1) == colorW ? "execute Z+X+"
                                                                  : "execute Y-X-");
        }
        EXPECT_EQ(turns, expectedTurns);
        EXPECT_EQ(letters(run.cubes[before - 1].stickers), letters(kSolved.stickers));
        EXPECT_EQ(run.end.stickers, kSolved.stickers);
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 24u) << "24 different starts";
}

TEST(WhiteRedBluePiece, AtDownBackLeftIsFirstTurnedWithXPlusZ2) {
    // Holding the solved cube turned half about the left-right axis and a
    // quarter back about the vertical one puts the piece at DBL.
    CubeState start = stateAfter("Z2X-");
    identifyCorners(start);
    ASSERT_EQ(start.cornerLabels(7), "WRB");
    const testing::Recorded run = record(SolveMethodChoice::Method1, start, false);
    EXPECT_EQ(executedFormulas(run.events).front(), "X+Z2");
}

// --- The white corners --------------------------------------------------------------

// The formula for each place of the target piece and sticker that shows its
// white: "5D3" is the piece at DFR with white on D3.
const std::map<std::string, const char*> kWhiteCornerFormulas{
    {"1F1", "F+D+F-D-F+D+F-"},
    {"1R3", "R-D-R+D+R-D-R+"},
    {"1U4", ""},
    {"2R1", "R+D-R+"},
    {"2B3", "R-"},
    {"2U2", "L2U+L2"},
    {"3B1", "B-R-"},
    {"3L3", "B+D-R2"},
    {"3U1", "B2R2"},
    {"5F2", "F+D+F-"},
    {"5R4", "R-D-R+"},
    {"5D3", "R-D2R+D+R-D-R+"},
    {"6R2", "D-F+D+F-"},
    {"6B4", "D-R-D-R+"},
    {"6D1", "D-R-D2R+D+R-D-R+"},
    {"7B2", "D2F+D+F-"},
    {"7L4", "D2R-D-R+"},
    {"7D2", "D2R-D2R+D+R-D-R+"},
    {"8L2", "D+F+D+F-"},
    {"8F4", "D+R-D-R+"},
    {"8D4", "D+R-D2R+D+R-D-R+"},
};

// After each white-corner formula the target is at UFR with white up and the
// pieces placed before it are where the step left them, white up; the formula
// is the one given for the target's place and the sticker that shows white.
// Scrambles are run until every (position, white sticker) case has been seen.
TEST(WhiteCorners, EachCaseBringsTheTargetUpFrontRightAndKeepsThePlacedOnes) {
    const char* const kTargets[] = {"WBO", "WOG", "WRG"};
    // Placed pieces after step k: position -> piece, all white up.
    const std::vector<std::pair<int, std::string>> kPlaced[] = {
        {{4, "WRB"}}, {{3, "WRB"}, {4, "WBO"}}, {{2, "WRB"}, {3, "WBO"}, {4, "WOG"}}};
    std::vector<std::string> casesSeen;
    std::uint32_t seed = 12345;
    auto nextRandom = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 18;
    };
    const char* const kMoves[] = {"U+", "U-", "U2", "D+", "D-", "D2", "F+", "F-", "F2",
                                  "B+", "B-", "B2", "R+", "R-", "R2", "L+", "L-", "L2"};
    for (int scramble = 0; scramble < 400; ++scramble) {
        std::string formula;
        for (int i = 0; i < 18; ++i) formula += kMoves[nextRandom()];
        const testing::Recorded run = record(SolveMethodChoice::Method1, stateAfter(formula), true);
        ASSERT_EQ(run.outcome, SolveOutcome::Completed);
        for (int k = 0; k < 3; ++k) {
            const auto step = std::find(run.events.begin(), run.events.end(),
                                        "progress 白の " + std::to_string(k + 2) + " 個目移動中");
            ASSERT_NE(step, run.events.end());
            const std::size_t turn = static_cast<std::size_t>(step - run.events.begin()) + 1;
            ASSERT_EQ(run.events[turn], "execute X+");
            CubeState before = run.cubes[turn];
            identifyCorners(before);
            int position = 0;
            for (int p = 1; p <= 8; ++p) {
                if (before.cornerLabels(p) == kTargets[k]) position = p;
            }
            int whiteSlot = 0;
            for (int slot : kCornerSlots[position - 1]) {
                if (before.stickers[slot] == colorW) whiteSlot = slot;
            }
            const std::string faceNames = "UFRLBD";
            casesSeen.push_back(std::to_string(position) + faceNames[whiteSlot / 4] +
                                std::to_string(whiteSlot % 4 + 1));
            const bool formulaFollows = run.events[turn + 1].starts_with("execute ");
            CubeState after = run.cubes[formulaFollows ? turn + 1 : turn];
            identifyCorners(after);
            SCOPED_TRACE(formula + ": target " + kTargets[k] + " case " + casesSeen.back());
            EXPECT_EQ(formulaFollows, !(position == 1 && whiteSlot == slotIndex('U', '4')));
            const auto expected = kWhiteCornerFormulas.find(casesSeen.back());
            ASSERT_NE(expected, kWhiteCornerFormulas.end());
            if (formulaFollows) {
                EXPECT_EQ(run.events[turn + 1], "execute " + std::string(expected->second));
            } else {
                EXPECT_EQ(std::string(expected->second), "");
            }
            EXPECT_EQ(after.cornerLabels(1), kTargets[k]);
            EXPECT_EQ(after.stickersU(4), colorW);
            for (const auto& [placedAt, piece] : kPlaced[k]) {
                EXPECT_EQ(after.cornerLabels(placedAt), piece);
                EXPECT_EQ(after.stickers[kCornerSlots[placedAt - 1][0]], colorW);
            }
        }
    }
    std::sort(casesSeen.begin(), casesSeen.end());
    casesSeen.erase(std::unique(casesSeen.begin(), casesSeen.end()), casesSeen.end());
    const std::vector<std::string> kAllCases{"1F1", "1R3", "1U4", "2B3", "2R1", "2U2", "3B1",
                                             "3L3", "3U1", "5D3", "5F2", "5R4", "6B4", "6D1",
                                             "6R2", "7B2", "7D2", "7L4", "8D4", "8F4", "8L2"};
    EXPECT_EQ(casesSeen, kAllCases);
}

// --- Placing the yellow corners -------------------------------------------------

struct PlacingCase {
    const char* code;
    std::array<std::string, 4> pieces;  // at UFR, UBR, UBL, UFL in the judging frame
    const char* message;                // "" when nothing is to be done
    const char* formula;
};

// Method 1 judges with red-blue-yellow at UFR; "2" RGY, "3" OGY, "4" BOY for
// UBR, UBL, UFL.
const PlacingCase kMethod1Placing[] = {
    {"234", {"RBY", "RGY", "OGY", "BOY"}, "", ""},
    {"423",
     {"RBY", "BOY", "RGY", "OGY"},
     "右、左、後のキューブを右回りに動かします。",
     "F+R-F-R+U+R+U-R-"},
    {"342",
     {"RBY", "OGY", "BOY", "RGY"},
     "右、左、後のキューブを左回りに動かします。",
     "R-F+R+F-U-F-U+F+"},
    {"324", {"RBY", "OGY", "RGY", "BOY"}, "右と後のキューブを入れ替えます。", "X+R+U+R-U-F-U-F+X-"},
    {"243", {"RBY", "RGY", "BOY", "OGY"}, "左と後のキューブを入れ替えます。", "X-F-U-F+U+R+U+R-X+"},
    {"432", {"RBY", "BOY", "OGY", "RGY"}, "右と左のキューブを入れ替えます。", "F+U+R+U-R-F-U-"},
};

TEST(Method1Placing, EachCodeSaysAndDoesItsRowAndEndsSolved) {
    for (const PlacingCase& c : kMethod1Placing) {
        SCOPED_TRACE(c.code);
        const CubeState start = testing::withUpPieces(testing::yellowUpFrame(), c.pieces);
        const testing::Recorded run = record(SolveMethodChoice::Method1, start, true);
        EXPECT_EQ(run.outcome, SolveOutcome::Completed);
        EXPECT_EQ(run.end.stickers, kSolved.stickers);
        const auto placing = std::find(run.events.begin(), run.events.end(),
                                       std::string("progress 上段三面体の移動中"));
        ASSERT_NE(placing, run.events.end());
        // The pieces were built in the judging frame: nothing to turn first.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(*(placing + 1), "message " + kLastLayer);
        } else {
            EXPECT_EQ(*(placing + 1), "message " + std::string(c.message));
            EXPECT_EQ(*(placing + 2), "execute " + std::string(c.formula));
            EXPECT_EQ(*(placing + 3), "message " + kLastLayer);
        }
    }
}

// Method 2 judges with red-blue-yellow at UBL; "1" OGY, "2" BOY, "3" RGY for
// UFR, UBR, UFL.
const PlacingCase kMethod2Placing[] = {
    {"123", {"OGY", "BOY", "RBY", "RGY"}, "", ""},
    {"312",
     {"RGY", "OGY", "RBY", "BOY"},
     "前、右、左のキューブを右回りに動かします。",
     "F-L+F-R2F+L-F-R2F2"},
    {"231",
     {"BOY", "RGY", "RBY", "OGY"},
     "前、右、左のキューブを左回りに動かします。",
     "R+B-R+F2R-B+R+F2R2"},
    {"213",
     {"BOY", "OGY", "RBY", "RGY"},
     "前と右のキューブを入れ替えます。",
     "R+U+R-U-R-F+R2U-R-U-R+U+R-F-"},
    {"321",
     {"RGY", "BOY", "RBY", "OGY"},
     "前と左のキューブを入れ替えます。",
     "F-U-F+U+F+R-F2U+F+U+F-U-F+R+"},
    {"132",
     {"OGY", "RGY", "RBY", "BOY"},
     "右と左のキューブを入れ替えます。",
     "R+B+U-B-U-B+U+B-R-B+U+B-U-B-R+B+R-"},
};

// --- Twisting the yellow corners ------------------------------------------------

struct TwistCase {
    const char* code;
    const char* message;
    const char* rotation;  // "" when the pattern is its group's base pattern
    const char* formula;   // the group's formula, run after the rotation
};

// The formula of each twist group.
constexpr const char* kTwoA = "F+U2F-U-F+U-F-R+U+R-U+R+U2R-";
constexpr const char* kTwoB = "R+U2R-U-R+U-R-F+U+F-U+F+U2F-";
constexpr const char* kTwoC = "R+U+R-U+R+U2R-U2F-U-F+U-F-U2F+U2";
constexpr const char* kThreeA = "F+U+F-U+F+U2F-U2";
constexpr const char* kThreeB = "R-U-R+U-R-U2R+U2";
constexpr const char* kFourA = "F+R+U+R-U-R+U+R-U-F-";
constexpr const char* kFourB = "R-U-R+U-R-U+R+U-R-U2R+";
constexpr const char* kTwo = "２面の向きを変えます。";
constexpr const char* kThree = "３面の向きを変えます。";
constexpr const char* kFour = "４面の向きを変えます。";

// All 27 patterns a real cube shows, the message, rotation and formula for each.
const TwistCase kTwists[] = {
    {"0000", "４面が黄色になっています。", "", ""},
    {"1200", kTwo, "", kTwoA},
    {"0120", kTwo, "X+", kTwoA},
    {"0012", kTwo, "X2", kTwoA},
    {"2001", kTwo, "X-", kTwoA},
    {"2100", kTwo, "", kTwoB},
    {"0210", kTwo, "X+", kTwoB},
    {"0021", kTwo, "X2", kTwoB},
    {"1002", kTwo, "X-", kTwoB},
    {"0102", kTwo, "", kTwoC},
    {"2010", kTwo, "X+", kTwoC},
    {"0201", kTwo, "X2", kTwoC},
    {"1020", kTwo, "X-", kTwoC},
    {"1101", kThree, "", kThreeA},
    {"1110", kThree, "X+", kThreeA},
    {"0111", kThree, "X2", kThreeA},
    {"1011", kThree, "X-", kThreeA},
    {"2202", kThree, "", kThreeB},
    {"2220", kThree, "X+", kThreeB},
    {"0222", kThree, "X2", kThreeB},
    {"2022", kThree, "X-", kThreeB},
    {"1221", kFour, "", kFourA},
    {"1122", kFour, "X+", kFourA},
    {"2112", kFour, "X2", kFourA},
    {"2211", kFour, "X-", kFourA},
    {"2121", kFour, "", kFourB},
    {"1212", kFour, "X+", kFourB},
};

// Checks the twisting step that starts at `said` (its message): the rotation,
// then the group's formula, after which every up sticker is yellow.
void expectTwistStep(const testing::Recorded& run, std::size_t said, const TwistCase& c) {
    ASSERT_LT(said + 1, run.events.size());
    EXPECT_EQ(run.events[said], "message " + std::string(c.message));
    if (std::string(c.code) == "0000") {
        EXPECT_FALSE(run.events[said + 1].starts_with("execute "));
        return;
    }
    std::size_t next = said + 1;
    if (std::string(c.rotation).empty()) {
        EXPECT_NE(run.events[next].substr(0, 10), "execute X");
    } else {
        EXPECT_EQ(run.events[next], "execute " + std::string(c.rotation));
        ++next;
    }
    ASSERT_LT(next, run.events.size());
    EXPECT_EQ(run.events[next], "execute " + std::string(c.formula));
    const CubeState& twisted = run.cubes[next];
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(twisted.stickersU(i), colorY) << "U" << i;
}

std::size_t indexOf(const std::vector<std::string>& events, const std::string& event,
                    std::size_t from = 0) {
    return static_cast<std::size_t>(
        std::find(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(), event) -
        events.begin());
}

TEST(Method1Twisting, EachPatternIsRotatedToItsBaseAndTwistedToSolved) {
    for (const TwistCase& c : kTwists) {
        SCOPED_TRACE(c.code);
        const CubeState start = testing::withTwists(testing::yellowUpFrame(), c.code);
        const testing::Recorded run = record(SolveMethodChoice::Method1, start, true);
        EXPECT_EQ(run.outcome, SolveOutcome::Completed);
        EXPECT_EQ(run.end.stickers, kSolved.stickers);
        const std::size_t twisting = indexOf(run.events, "progress 上段の向きを揃えます。");
        ASSERT_LT(twisting, run.events.size());
        expectTwistStep(run, twisting + 1, c);
    }
}

TEST(Method2Yellow, EveryTwistPatternWithEveryPlacingCodeEndsSolved) {
    for (const PlacingCase& placing : kMethod2Placing) {
        // Built in method 2's judging frame, then turned back to the frame in
        // which the twists are read.
        const CubeState arranged = stateAfter(
            "X2",
            testing::withUpPieces(stateAfter("X2", testing::yellowUpFrame()), placing.pieces));
        for (const TwistCase& twist : kTwists) {
            SCOPED_TRACE(std::string("permCode ") + placing.code + ", orientCode " + twist.code);
            const CubeState start = testing::withTwists(arranged, twist.code);
            const testing::Recorded run = record(SolveMethodChoice::Method2, start, true);
            EXPECT_EQ(run.outcome, SolveOutcome::Completed);
            EXPECT_EQ(run.end.stickers, kSolved.stickers);

            const std::size_t turnedOver = indexOf(run.events, "execute Z2");
            ASSERT_LT(turnedOver, run.events.size());
            expectTwistStep(run, turnedOver + 1, twist);

            // Twisting in place keeps the pieces where they were built, so at
            // most a rotation comes before the turn to the judging frame.
            const std::size_t placingStep =
                indexOf(run.events, "progress 上段三面体の移動中", turnedOver);
            std::size_t judged = placingStep + 1;
            while (judged < run.events.size() && run.events[judged].starts_with("execute ")) {
                ++judged;
            }
            ASSERT_LT(judged, run.events.size());
            EXPECT_LE(judged - placingStep - 1, 2u);
            EXPECT_EQ(run.events[judged - 1], "execute X2");
            if (std::string(placing.message).empty()) {
                EXPECT_EQ(run.events[judged], "stop timer");
            } else {
                EXPECT_EQ(run.events[judged], "message " + std::string(placing.message));
                EXPECT_EQ(run.events[judged + 1], "execute " + std::string(placing.formula));
            }
        }
    }
}

TEST(YellowTwisting, MirrorPatternsShareTheFormulaAfterTheirRotation) {
    // "0210" and "1002" are the base pattern "2100" turned by X+ and X-.
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        for (const auto& [code, rotation] :
             {std::pair{"0210", "X+"}, std::pair{"1002", "X-"}, std::pair{"2100", ""}}) {
            SCOPED_TRACE(code);
            const testing::Recorded run =
                record(method, testing::withTwists(testing::yellowUpFrame(), code), false);
            const std::vector<std::string> formulas = executedFormulas(run.events);
            const auto formula =
                std::find(formulas.begin(), formulas.end(), "R+U2R-U-R+U-R-F+U+F-U+F+U2F-");
            ASSERT_NE(formula, formulas.end());
            if (std::string(rotation).empty()) {
                EXPECT_EQ(*(formula - 1), "Z2");
            } else {
                EXPECT_EQ(*(formula - 1), rotation);
            }
        }
    }
}

// --- Both methods on scrambles -----------------------------------------------------

const char* const kScrambles[] = {"R+U+F-R2U-F+R-U2F+", "F2R-U+R+F-U2R2F+U-", "U+R2F+R-U-F2U+R+F-",
                                  "R+D-R+U+L2B-F+D2",   "L+F-B2U+D-R2F+L-B+", "B+L-D+F2U-R+B2L+D-"};

TEST(SolveScrambles, MethodsAgreeUntilTheCubeIsTurnedOverAndTellOnlyCompletionUnasked) {
    for (const char* scramble : kScrambles) {
        SCOPED_TRACE(scramble);
        const CubeState start = stateAfter(scramble);
        const testing::Recorded one = record(SolveMethodChoice::Method1, start, true);
        const testing::Recorded two = record(SolveMethodChoice::Method2, start, true);
        const std::size_t turnOver = indexOf(one.events, "message " + kTurnOver);
        ASSERT_LT(turnOver, one.events.size());
        EXPECT_TRUE(
            std::equal(one.events.begin(), one.events.begin() + turnOver + 1, two.events.begin()));
        EXPECT_NE(one.events, two.events);

        for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
            const testing::Recorded quiet = record(method, start, false);
            EXPECT_EQ(messages(quiet.events), std::vector<std::string>{kDone});
            EXPECT_EQ(quiet.end.stickers, kSolved.stickers);
        }
    }
}

// --- Back to the start orientation ---------------------------------------------------

// After the completion message the cube is turned white up with "Z2", then by
// the colour of F1: blue "X-", red nothing, orange "X2", green "X+".
TEST(SolveCompletion, TurnsBackByTheColourInFront) {
    const std::map<ColorCode, std::vector<std::string>> kLastTurns{
        {colorB, {"execute Z2", "execute X-"}},
        {colorR, {"execute Z2"}},
        {colorO, {"execute Z2", "execute X2"}},
        {colorG, {"execute Z2", "execute X+"}},
    };
    const char* const kMoves[] = {"U+", "U-", "U2", "D+", "D-", "D2", "F+", "F-", "F2",
                                  "B+", "B-", "B2", "R+", "R-", "R2", "L+", "L-", "L2"};
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        std::uint32_t seed = 4321;
        // Method 2 places the corners last, judged from one fixed way of holding
        // the cube, so it always ends with blue in front; method 1 twists last,
        // and the twisting rotations leave any colour in front.
        const std::size_t colours = method == SolveMethodChoice::Method1 ? 4 : 1;
        std::map<ColorCode, int> seen;
        for (int scramble = 0; scramble < 200; ++scramble) {
            std::string formula;
            for (int i = 0; i < 12; ++i) {
                seed = seed * 1103515245u + 12345u;
                formula += kMoves[(seed >> 16) % 18];
            }
            SCOPED_TRACE(formula);
            const testing::Recorded run = record(method, stateAfter(formula), false);
            ASSERT_EQ(run.outcome, SolveOutcome::Completed);
            const std::size_t done = indexOf(run.events, "message " + kDone);
            ASSERT_LT(done + 1, run.events.size());
            ASSERT_EQ(run.events[done + 1], "execute Z2");
            const ColorCode front = run.cubes[done + 1].stickersF(1);
            ASSERT_EQ(kLastTurns.count(front), 1u);
            EXPECT_EQ(
                std::vector<std::string>(run.events.begin() + static_cast<std::ptrdiff_t>(done) + 1,
                                         run.events.end()),
                kLastTurns.at(front));
            EXPECT_EQ(run.end.stickers, kSolved.stickers);
            ++seen[front];
        }
        EXPECT_EQ(seen.size(), colours);
    }
}

// --- Check points ---------------------------------------------------------------

// A check point lies just before the request that follows it; an abort asked
// for during any request up to that one stops the method right there.
struct CheckPointMarker {
    const char* afterEvent;  // "" or the event the marker is searched after
    const char* marker;      // "message" alone: the first message after afterEvent
};

const CheckPointMarker kMethod1CheckPoints[] = {
    {"", "message 次に白・青・橙の三面体を正面に持ってきます。"},
    {"", "message 次に白・橙・緑の三面体を正面に持ってきます。"},
    {"", "message 次に白・赤・緑の三面体を正面に持ってきます。"},
    {"", "message 白の面が揃ったので、逆さまにします。"},
    {"progress 上段三面体の移動中", "message"},  // before judging the placing
    {"", "message 最後に上段の色を揃えます。"},
    {"progress 上段の向きを揃えます。", "message"},  // after reading the twists
};

const CheckPointMarker kMethod2CheckPoints[] = {
    {"", "message 次に白・青・橙の三面体を正面に持ってきます。"},
    {"", "message 次に白・橙・緑の三面体を正面に持ってきます。"},
    {"", "message 次に白・赤・緑の三面体を正面に持ってきます。"},
    {"", "message 白の面が揃ったので、逆さまにします。"},
    {"progress 逆さまにして黄色の面を揃えます。", "message"},  // after reading the twists
    {"", "message 黄色が揃いました。\r\n上面キューブの位置を入れ替えます。"},
    {"progress 上段三面体の移動中", "message"},  // after judging the placing
};

struct AbortCase {
    const char* name;
    SolveMethodChoice method;
    const CheckPointMarker* checkPoints;
};

void PrintTo(const AbortCase& c, std::ostream* os) {
    *os << c.name;
}

class SolveAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(SolveAbort, TakesEffectAtTheNextCheckPointOnly) {
    const AbortCase& c = GetParam();
    // A scramble whose every step has something to say and do.
    const CubeState start = testing::withTwists(
        testing::withUpPieces(testing::yellowUpFrame(), {"RBY", "BOY", "RGY", "OGY"}), "1221");
    const CubeState scrambled = stateAfter("R+U-F2R-D+", start);
    const testing::Recorded full = record(c.method, scrambled, true);
    ASSERT_EQ(full.outcome, SolveOutcome::Completed);

    std::vector<std::size_t> stops;
    for (int k = 0; k < 7; ++k) {
        const CheckPointMarker& point = c.checkPoints[k];
        std::size_t from = 0;
        if (*point.afterEvent != '\0') from = indexOf(full.events, point.afterEvent) + 1;
        std::size_t at = from;
        while (at < full.events.size() && !full.events[at].starts_with(point.marker)) ++at;
        ASSERT_LT(at, full.events.size()) << "check point " << k;
        stops.push_back(at);
    }
    ASSERT_TRUE(std::is_sorted(stops.begin(), stops.end()));

    for (std::size_t event = 0; event < full.events.size(); ++event) {
        const auto next = std::upper_bound(stops.begin(), stops.end(), event);
        const testing::Recorded run =
            record(c.method, scrambled, true, [event](std::size_t now, SolveControls& controls) {
                if (now == event) controls.requestAbort();
            });
        SCOPED_TRACE("abort during " + full.events[event]);
        if (next == stops.end()) {
            EXPECT_EQ(run.outcome, SolveOutcome::Completed);
            EXPECT_EQ(run.events, full.events);
        } else {
            EXPECT_EQ(run.outcome, SolveOutcome::Aborted);
            EXPECT_EQ(run.events, std::vector<std::string>(
                                      full.events.begin(),
                                      full.events.begin() + static_cast<std::ptrdiff_t>(*next)));
            // The formula under way completed; the cube is left as it made it.
            EXPECT_EQ(run.end.stickers, full.cubes[*next - 1].stickers);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothMethods, SolveAbort,
    ::testing::Values(AbortCase{"Method1", SolveMethodChoice::Method1, kMethod1CheckPoints},
                      AbortCase{"Method2", SolveMethodChoice::Method2, kMethod2CheckPoints}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The user's clicks during the waits of a solve ----------------------------------

// Stands in for the main window's waits: after a given number of quarter-turn
// waits it presses buttons, running their handlers nested as the window does.
class ClickingUser : public InterpreterEffects {
  public:
    explicit ClickingUser(SolveControls& controls) : controls_(controls) {}

    void waitMs(int) override {
        ++waits;
        if (waits == atWait) {
            for (pending = 0; pending < clicks.size();) press(clicks[pending++]);
        }
    }
    void redraw() override { ++quarterTurns; }

    int atWait = 0;
    std::vector<std::string> clicks;  // "停止/再開", "中止", "確認オフ", "確認オン"
    int waits = 0;
    int quarterTurns = 0;
    int quarterTurnsWhilePaused = 0;
    std::vector<bool> runningAfterEachClick;

  private:
    void press(const std::string& button) {
        if (button == "停止/再開") {
            if (controls_.togglePause()) {
                // The pause handler's loop: events go on being handled while
                // the solve is not running; the solve below it cannot go on.
                const int turnsAtPause = quarterTurns;
                while (!controls_.running && pending < clicks.size()) press(clicks[pending++]);
                quarterTurnsWhilePaused += quarterTurns - turnsAtPause;
            }
        } else if (button == "中止") {
            controls_.requestAbort();
        } else {
            controls_.confirmBoxClicked(button == "確認オン");
        }
        runningAfterEachClick.push_back(controls_.running);
    }

    SolveControls& controls_;
    std::size_t pending = 0;
};

struct ClickRun {
    SolveOutcome outcome;
    std::vector<std::string> events;
    CubeState end;
    int waits;
    int quarterTurnsWhilePaused;
    std::vector<bool> running;  // after each click
};

ClickRun runWithClicks(SolveMethodChoice method, const CubeState& start, bool confirm, int atWait,
                       std::vector<std::string> clicks) {
    CubeModel model;
    model.live = start;
    model.syncSnapshot();
    AppFlags flags;
    TurnRecord record;
    SolveControls controls;
    ClickingUser user(controls);
    user.atWait = atWait;
    user.clicks = std::move(clicks);
    FormulaInterpreter interpreter(model, flags, record, user);
    testing::RecordingHost host(interpreter, model.live);
    controls.begin(confirm);
    const SolveOutcome outcome = runSolveMethod(method, {model.live, controls, flags, host});
    return {outcome,
            host.events,
            model.live,
            user.waits,
            user.quarterTurnsWhilePaused,
            user.runningAfterEachClick};
}

TEST(SolveClicks, PauseAndResumeContinueExactlyWhereTheSolveStopped) {
    const CubeState start = stateAfter(kScrambles[0]);
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        const ClickRun plain = runWithClicks(method, start, true, 0, {});
        for (int atWait : {1, 7, plain.waits / 2, plain.waits}) {
            SCOPED_TRACE("paused at wait " + std::to_string(atWait));
            const ClickRun paused =
                runWithClicks(method, start, true, atWait, {"停止/再開", "停止/再開"});
            EXPECT_EQ(paused.running, (std::vector<bool>{true, true}));
            EXPECT_EQ(paused.quarterTurnsWhilePaused, 0);
            EXPECT_EQ(paused.outcome, SolveOutcome::Completed);
            EXPECT_EQ(paused.events, plain.events);
            EXPECT_EQ(paused.waits, plain.waits);
            EXPECT_EQ(paused.end.stickers, kSolved.stickers);
        }
    }
}

TEST(SolveClicks, AbortDuringAPauseWaitsForTheResumeAndThenTheNextCheckPoint) {
    const CubeState start = stateAfter(kScrambles[1]);
    const ClickRun plain = runWithClicks(SolveMethodChoice::Method1, start, true, 0, {});
    // The first wait belongs to the first formula, before the check of the
    // first white-corner step.
    const ClickRun run = runWithClicks(SolveMethodChoice::Method1, start, true, 1,
                                       {"停止/再開", "中止", "停止/再開"});
    // Still paused after the abort; the resume is what lets the solve go on.
    EXPECT_EQ(run.running, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(run.outcome, SolveOutcome::Aborted);
    const std::size_t check = indexOf(plain.events, "message " + kSecond);
    ASSERT_LT(check, plain.events.size());
    EXPECT_EQ(run.events,
              std::vector<std::string>(plain.events.begin(),
                                       plain.events.begin() + static_cast<std::ptrdiff_t>(check)));
}

TEST(SolveClicks, ConfirmBoxClickedDuringASolveEndsItsExplanations) {
    const CubeState start = stateAfter(kScrambles[2]);
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        const ClickRun plain = runWithClicks(method, start, true, 0, {});
        // Unticking gives 0, ticking -1: either way no more explanations.
        for (const char* click : {"確認オフ", "確認オン"}) {
            SCOPED_TRACE(click);
            const ClickRun run = runWithClicks(method, start, true, 1, {click});
            EXPECT_EQ(run.outcome, SolveOutcome::Completed);
            EXPECT_EQ(run.end.stickers, kSolved.stickers);
            // Only the explanations before the first formula, then completion.
            const std::vector<std::string> said = messages(run.events);
            EXPECT_EQ(said, (std::vector<std::string>{kOpening, kDone}));
            EXPECT_EQ(executedFormulas(run.events), executedFormulas(plain.events));
        }
    }
}

// --- An impossible cube -------------------------------------------------------------

TEST(ImpossibleCubeSolve, IsRefusedWithANoticeBeforeAnyTurn) {
    CubeState twisted = stateAfter("R+U+F-");
    // Turn one corner's stickers round in place.
    const auto& corner = kCornerSlots[0];
    std::swap(twisted.stickers[corner[0]], twisted.stickers[corner[1]]);
    std::swap(twisted.stickers[corner[1]], twisted.stickers[corner[2]]);
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        for (bool confirm : {true, false}) {
            const testing::Recorded run = record(method, twisted, confirm);
            EXPECT_EQ(run.outcome, SolveOutcome::Refused);
            ASSERT_EQ(run.events.size(), 1u);
            EXPECT_TRUE(run.events[0].starts_with("message この状態からは揃えられません。"));
            EXPECT_EQ(run.end.stickers, twisted.stickers);
            EXPECT_EQ(run.record.moveCount, 0);
        }
    }
}

// --- Searches ------------------------------------------------------------------------

TEST(PieceSearch, TakesTheHighestMatchAndFallsBackWhenNothingMatches) {
    // Only a cube with a piece twice can show either rule: the white-red-green
    // piece replaced by a second white-red-blue one at UFL.
    PieceCube cube;
    cube.setPiece(Corner::UFL, piece::kWhiteRedBlue);
    const std::vector<Corner> kFirstThree{Corner::UFR, Corner::UBR, Corner::UBL};
    struct Case {
        Corner piece;
        std::span<const Corner> places;
        std::optional<Corner> expected;
    };
    const Case kCases[] = {
        {piece::kWhiteRedBlue, kCorners, Corner::UFL},
        {piece::kWhiteRedBlue, kFirstThree, Corner::UFR},
        {piece::kWhiteRedBlue, kDownLayer, std::nullopt},
        {piece::kWhiteRedGreen, kCorners, std::nullopt},
        {piece::kRedBlueYellow, kCorners, Corner::DFR},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(solver::findPiece(cube, c.piece, c.places), c.expected)
            << cornerIndex(c.piece) << " among " << c.places.size();
    }
}

// --- Closing the program during a solve ----------------------------------------------

TEST(SolveEnding, StopsTheMethodWithoutFurtherRequests) {
    const CubeState start = stateAfter(kScrambles[3]);
    for (SolveMethodChoice method : {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        HeadlessSolver solver;
        testing::RecordingHost host(solver.interpreter(), solver.model().live);
        host.during = [&](std::size_t event) {
            if (event == 5) solver.flags().ending.start();
        };
        EXPECT_EQ(solver.solve(method, start, true, &host), SolveOutcome::Aborted);
        EXPECT_EQ(host.events.size(), 6u);
    }
}

}  // namespace
}  // namespace tekora
