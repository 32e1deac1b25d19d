// The problem table, the grades, the chooser's items and the progress texts.

#include <gtest/gtest.h>

#include <string>

#include "challenge/challenge_problems.h"
#include "model/formula_interpreter.h"

namespace tekora::challenge {
namespace {

// Rows as the player reads them: text, allowance, set-up.
struct Row {
    int number;
    const char* text;
    // The expected value of CurrentProblem::allowance after loadProblem.
    int allowance;
    // A face-turn formula of two-character moves, a face letter then +, - or 2; the third test
    // checks this shape for every row.
    const char* setup;
    // Checked against kProblems directly, since only text, allowance and set-up are compared
    // through loadProblem.
    Goal goal;
};

// The rows follow problem order 1 to 15; the texts are compared byte for byte, so full-width
// punctuation and trailing blanks must match exactly.
const Row kRows[] = {
    {1, "「白赤青」のキューブを入れて、上段を完成させてください。", 6, "R-D+R+D-",
     Goal::UpperLayerComplete},
    {2, "「白赤青」のキューブを入れて、上段を完成させてください。", 8, "R-D-F-R-F+R+",
     Goal::UpperLayerComplete},
    {3, "「白赤青」の向きを変えて、上段を完成させてください。", 9, "R-D-R+D+R-D-R+",
     Goal::UpperLayerComplete},
    {4, "２つのキューブを入れて、上段を完成させてください。", 12, "R-D-R-D2",
     Goal::UpperLayerComplete},
    {5, "２つのキューブを入れて、上段を完成させてください。", 14, "R2D-R+F+D+F-R-",
     Goal::UpperLayerComplete},
    {6,
     "「白赤青」と「白青橙」の位置を交換してください。\r\n"
     "ただし上段の向きは問いませんが、下段は崩せません。",
     13, "R+U+R-U-R-F+R2U-R-U-R+U+R-F-", Goal::UpperLayerInOrder},
    {7,
     "「白赤緑」と「白青橙」の位置を交換してください。\r\n"
     "ただし上段の向きは問いませんが、下段は崩せません。",
     13, "R+B+U-B-U-B+U+B-R-B+U+B-U-B-R+B+R-", Goal::UpperLayerInOrder},
    {8,
     "上段の４つのキューブを正しい位置に置いてください。 \r\n"
     "ただし上段の向きは問いませんが、下段は崩せません。",
     13, "F+R-F-R+U+R+U-R-", Goal::UpperLayerInOrder},
    {9, "６面を完成させてください｡ ", 15, "R+B-R+F2R-B+R+F2R2", Goal::AllFacesOneColour},
    {10, "６面を完成させてください｡ ", 22, "R+B+U-B-U-B+U+B-R-B+U+B-U-B-R+B+R-",
     Goal::AllFacesOneColour},
    {11, "６面を完成させてください｡", 12, "F+U+F-U+F+U2F-U2", Goal::AllFacesOneColour},
    {12, "６面を完成させてください｡", 16, "F+U2F-U-F+U-F-R+U+R-U+R+U2R-", Goal::AllFacesOneColour},
    {13, "６面を完成させてください｡", 20, "R+U+R-U+R+U2R-U2F-U-F+U-F-U2F+U2",
     Goal::AllFacesOneColour},
    {14, "６面を完成させてください｡", 15, "F+R+U+R-U-R+U+R-U-F-", Goal::AllFacesOneColour},
    {15, "６面を完成させてください｡", 15, "R-U-R+U-R-U+R+U-R-U2R+", Goal::AllFacesOneColour},
};

TEST(ProblemTable, FillsTextAllowanceAndSetUpOfEachRow) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.number);
        // loadProblem returns an optional; the ASSERT ends the test before current-> is used on an
        // empty one.
        const std::optional<CurrentProblem> current = loadProblem(row.number);
        ASSERT_TRUE(current.has_value());
        EXPECT_EQ(current->text, row.text);
        EXPECT_EQ(current->allowance, row.allowance);
        EXPECT_EQ(current->setup, row.setup);
        EXPECT_EQ(kProblems[row.number - 1].goal, row.goal);
    }
}

TEST(ProblemTable, ANumberOutsideTheTableIsNoProblem) {
    // Numbers just outside 1..15, plus values far beyond, including the most negative 16-bit int.
    for (int n : {0, 16, -1, 100, -32768}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(loadProblem(n).has_value());
    }
}

// What distinguishes the rows: two-line texts only for 6 to 8, trailing blanks
// on 8's first line and on 9 and 10, problem 10 the scramble of 7.
TEST(ProblemTable, TextsAndSetUpsThatLookAlikeDifferWhereTheyShould) {
    for (int n = 1; n <= kProblemCount; ++n) {
        SCOPED_TRACE(n);
        const std::string_view text = kProblems[n - 1].text;
        // Only problems 6 to 8 hold a CRLF line break.
        EXPECT_EQ(text.find("\r\n") != std::string_view::npos, n >= 6 && n <= 8);
        // Rows 9 and 10 end in a blank, while 11 to 15 have the same words without one.
        EXPECT_EQ(text.back() == ' ', n == 9 || n == 10);
    }
    // kProblems is zero-based, so index 7 is problem 8, whose first line ends in a blank before
    // the CRLF.
    EXPECT_NE(kProblems[7].text.find(" \r\n"), std::string_view::npos);
    // Index 9 is problem 10 and index 6 is problem 7: the same set-up, with allowances of 22 and
    // 13.
    EXPECT_EQ(kProblems[9].setup, kProblems[6].setup);
    EXPECT_NE(kProblems[9].allowance, kProblems[6].allowance);
    // Every set-up is a well-formed formula of face turns only.
    for (const Problem& problem : kProblems) {
        // Every move is two characters, so the length is even; the ASSERT also keeps setup[i + 1]
        // in range.
        ASSERT_EQ(problem.setup.size() % 2, 0u) << problem.setup;
        for (std::size_t i = 0; i < problem.setup.size(); i += 2) {
            // For a move such as "R2" at i, 'R' must be a face letter and '2' one of the three
            // turn marks.
            EXPECT_NE(std::string_view("UDFBRL").find(problem.setup[i]), std::string_view::npos);
            EXPECT_NE(std::string_view("+-2").find(problem.setup[i + 1]), std::string_view::npos);
        }
    }
}

TEST(Grades, NamesNumbersAndChooserItems) {
    const char* const kItems[] = {"初級 1", "初級 2", "初級 3", "初級 4",    "初級 5", "中級 1",
                                  "中級 2", "中級 3", "中級 4", "中級 5",    "上級 1", "上級 2",
                                  "上級 3", "上級 4", "上級 5", "マスター級"};
    // Indices 0 to 14 are three grades of five items each; index 15 is the single master item with
    // no number.
    for (int index = 0; index <= 15; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(chooserItem(index), kItems[index]);
    }
    // The grade changes every five indices: 0 to 4, 5 to 9 and 10 to 14.
    EXPECT_EQ(gradeName(0), "初級");
    EXPECT_EQ(gradeName(4), "初級");
    EXPECT_EQ(gradeName(5), "中級");
    EXPECT_EQ(gradeName(9), "中級");
    EXPECT_EQ(gradeName(10), "上級");
    EXPECT_EQ(gradeName(14), "上級");
    // The tested points fit index % 5 + 1 after a leading blank, e.g. 7 % 5 + 1 = 3.
    EXPECT_EQ(numberLabel(0), " 1問目");
    EXPECT_EQ(numberLabel(7), " 3問目");
    EXPECT_EQ(numberLabel(14), " 5問目");
}

TEST(ProgressText, FromTheLevel) {
    // Each grade covers five levels at 20% each, so level 7 is the second level past 5 and reads
    // 中級 40%; level 5 is 初級 100%, not 中級 0%.
    const struct {
        int level;
        const char* text;
    } kCases[] = {
        {0, "初級 0％"},  {1, "初級 20％"},    {5, "初級 100％"}, {6, "中級 20％"},
        {7, "中級 40％"}, {10, "中級 100％"},  {11, "上級 20％"}, {15, "上級 100％"},
        {16, "マスター"}, {32767, "マスター"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(progressText(c.level), c.text);
    }
}

TEST(Level, DiagnosticAndClamping) {
    // The number follows "kyu= " with no padding.
    EXPECT_EQ(levelDiagnostic(0), "kyu= 0");
    EXPECT_EQ(levelDiagnostic(12), "kyu= 12");
    // clampLevel keeps levels in 0..15: -5 becomes 0 and 16 becomes 15, while progressText is
    // tested with 16 and above.
    EXPECT_EQ(clampLevel(-5), 0);
    EXPECT_EQ(clampLevel(0), 0);
    EXPECT_EQ(clampLevel(9), 9);
    EXPECT_EQ(clampLevel(15), 15);
    EXPECT_EQ(clampLevel(16), 15);
    EXPECT_EQ(clampLevel(32767), 15);
}

}  // namespace
}  // namespace tekora::challenge
