#pragma once
// The fifteen challenge problems, their grades and the texts of the player's
// progress, as data.
//
// A problem is posed by running its set-up formula on the solved cube; the
// player then has `allowance` face turns to reach its goal. Problems are
// numbered 1..15 (`loadProblem`, `judgeProblem`) and indexed 0..14 (the
// chooser, the session's `problem`); index 15 is the master state, in which every
// problem has been solved and the table has no problem to pose.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/user_text.h"

namespace tekora::challenge {

// What the judge asks of the cube (challenge_judge.h).
enum class Goal {
    UpperLayerComplete,  // the upper layer complete
    UpperLayerInOrder,   // the upper layer's pieces in order, the lower layer intact
    AllFacesOneColour,   // all six faces one colour each
};

struct Problem {
    std::string_view text;  // CR LF between the lines of a two-line text
    int allowance;
    std::string_view setup;
    Goal goal;
};

// Three grades of five problems each: problems 1..5 are 初級, 6..10 中級,
// 11..15 上級.
inline constexpr int kGradeCount = 3;
inline constexpr int kProblemsPerGrade = 5;
inline constexpr int kProblemCount = kGradeCount * kProblemsPerGrade;
// The session's `level` when all fifteen are solved, and the chooser's extra item.
inline constexpr int kMasterLevel = kProblemCount;

// Every Japanese literal of this file and of challenge_problems.cpp is a text
// of the translation (context "tekora::challenge"), listed by
// tools/update-translations.sh.

// --- Problem texts (trailing blanks are part of them) -----------------------
inline constexpr std::string_view kInsertWhiteRedBlue =
    "「白赤青」のキューブを入れて、上段を完成させてください。";
inline constexpr std::string_view kTwistWhiteRedBlue =
    "「白赤青」の向きを変えて、上段を完成させてください。";
inline constexpr std::string_view kInsertTwo = "２つのキューブを入れて、上段を完成させてください。";
inline constexpr std::string_view kSwapWrbWbo =
    "「白赤青」と「白青橙」の位置を交換してください。\r\n"
    "ただし上段の向きは問いませんが、下段は崩せません。";
inline constexpr std::string_view kSwapWrgWbo =
    "「白赤緑」と「白青橙」の位置を交換してください。\r\n"
    "ただし上段の向きは問いませんが、下段は崩せません。";
inline constexpr std::string_view kPlaceUpperFour =
    "上段の４つのキューブを正しい位置に置いてください。 \r\n"
    "ただし上段の向きは問いませんが、下段は崩せません。";
inline constexpr std::string_view kAllFacesBlank = "６面を完成させてください｡ ";
inline constexpr std::string_view kAllFaces = "６面を完成させてください｡";

inline constexpr std::string_view kSwapSetup = "R+B+U-B-U-B+U+B-R-B+U+B-U-B-R+B+R-";

//  No.  Grade   Text                  Allowance  Set-up                              Goal
inline constexpr std::array<Problem, kProblemCount> kProblems{{
    // clang-format off
    /*  1 初級 1 */ {kInsertWhiteRedBlue, 6, "R-D+R+D-", Goal::UpperLayerComplete},
    /*  2 初級 2 */ {kInsertWhiteRedBlue, 8, "R-D-F-R-F+R+", Goal::UpperLayerComplete},
    /*  3 初級 3 */ {kTwistWhiteRedBlue, 9, "R-D-R+D+R-D-R+", Goal::UpperLayerComplete},
    /*  4 初級 4 */ {kInsertTwo, 12, "R-D-R-D2", Goal::UpperLayerComplete},
    /*  5 初級 5 */ {kInsertTwo, 14, "R2D-R+F+D+F-R-", Goal::UpperLayerComplete},
    /*  6 中級 1 */ {kSwapWrbWbo, 13, "R+U+R-U-R-F+R2U-R-U-R+U+R-F-", Goal::UpperLayerInOrder},
    /*  7 中級 2 */ {kSwapWrgWbo, 13, kSwapSetup, Goal::UpperLayerInOrder},
    /*  8 中級 3 */ {kPlaceUpperFour, 13, "F+R-F-R+U+R+U-R-", Goal::UpperLayerInOrder},
    /*  9 中級 4 */ {kAllFacesBlank, 15, "R+B-R+F2R-B+R+F2R2", Goal::AllFacesOneColour},
    /* 10 中級 5 */ {kAllFacesBlank, 22, kSwapSetup, Goal::AllFacesOneColour},
    /* 11 上級 1 */ {kAllFaces, 12, "F+U+F-U+F+U2F-U2", Goal::AllFacesOneColour},
    /* 12 上級 2 */ {kAllFaces, 16, "F+U2F-U-F+U-F-R+U+R-U+R+U2R-", Goal::AllFacesOneColour},
    /* 13 上級 3 */ {kAllFaces, 20, "R+U+R-U+R+U2R-U2F-U-F+U-F-U2F+U2", Goal::AllFacesOneColour},
    /* 14 上級 4 */ {kAllFaces, 15, "F+R+U+R-U-R+U+R-U-F-", Goal::AllFacesOneColour},
    /* 15 上級 5 */ {kAllFaces, 15, "R-U-R+U-R-U+R+U-R-U2R+", Goal::AllFacesOneColour},
    // clang-format on
}};

// The grades by problem index / kProblemsPerGrade.
inline constexpr std::array<std::string_view, kGradeCount> kGradeNames{"初級", "中級", "上級"};
inline constexpr std::string_view kMasterItem = "マスター級";
inline constexpr std::string_view kMasterProgress = "マスター";

// --- The run's texts ----------------------------------------------------------
inline constexpr std::string_view kCaption = "確認";
inline constexpr std::string_view kStartQuestion = "チャレンジモードを開始します。よろしいですか？";
inline constexpr std::string_view kMasterNotice =
    "これ以上問題がありません。 \r\nキューブマスターです。";
inline constexpr std::string_view kCorrectNotice = "正解です。次へ進みます。 ";
inline constexpr std::string_view kWrongQuestion = "残念です。もう一度挑戦してください。 ";
inline constexpr std::string_view kNotYetChoosable = "まだ選べないレベルです。";
inline constexpr std::string_view kResetQuestion = "問題レベルを１問目に戻します。";

// The current problem as the run shows and poses it.
struct CurrentProblem {
    std::string text;
    int allowance = 0;
    std::string setup;
};

// Problem n (1..15); nothing for any other n.
std::optional<CurrentProblem> loadProblem(int n);

// The grade 0..kGradeCount-1 of problem index 0..14 (indexes outside: the
// nearest grade), and its name: "初級", "中級" or "上級".
int gradeOf(int problemIndex);
std::string gradeName(int problemIndex);
// The number within the grade with "問目": " 1問目" … " 5問目".
std::string numberLabel(int problemIndex);
// The chooser's item for index 0..14 ("初級 1" … "上級 5"), 15 "マスター級".
std::string chooserItem(int index);
// The progress text of the challenge window's level: "初級 0％" … "上級 100％", "マスター"
// above 15.
std::string progressText(int level);
// The diagnostic label: "kyu=" and the level as a number text.
std::string levelDiagnostic(int level);
// The three texts above in their parts, for a window that shows them
// translated (numberLabel(i) is numberLabelText(i).japanese() and so on).
UserText numberLabelText(int problemIndex);
UserText chooserItemText(int index);
UserText progressUserText(int level);

// A level read from the settings file, brought into 0..15.
int clampLevel(std::int64_t level);

}  // namespace tekora::challenge
