#include "challenge/challenge_problems.h"

#include <algorithm>

#include "model/number_text.h"

namespace tekora::challenge {

std::optional<CurrentProblem> loadProblem(int n) {
    if (n < 1 || n > kProblemCount) return std::nullopt;
    const Problem& row = kProblems[n - 1];
    return CurrentProblem{std::string(row.text), row.allowance, std::string(row.setup)};
}

namespace {

// The problem's number within its grade, 1..kProblemsPerGrade (indexes
// outside 0..14: the nearest problem's).
int numberInGrade(int problemIndex) {
    return std::clamp(problemIndex, 0, kProblemCount - 1) % kProblemsPerGrade + 1;
}

// The grade that reaching `level` (problems solved) counts towards: the grade
// of the last problem solved, the first grade before any.
int gradeOfLevel(int level) {
    return std::clamp((level - 1) / kProblemsPerGrade, 0, kGradeCount - 1);
}

}  // namespace

int gradeOf(int problemIndex) {
    return std::clamp(problemIndex, 0, kProblemCount - 1) / kProblemsPerGrade;
}

std::string gradeName(int problemIndex) {
    return std::string(kGradeNames[static_cast<std::size_t>(gradeOf(problemIndex))]);
}

UserText numberLabelText(int problemIndex) {
    return UserText("%1問目").verbatim(numberText(numberInGrade(problemIndex)));
}

std::string numberLabel(int problemIndex) {
    return numberLabelText(problemIndex).japanese();
}

// Grade and number: "初級 1" (a pattern with nothing to translate).
UserText chooserItemText(int index) {
    if (index == kMasterLevel) return kMasterItem;
    return UserText("%1%2").arg(gradeName(index)).verbatim(numberText(numberInGrade(index)));
}

std::string chooserItem(int index) {
    return chooserItemText(index).japanese();
}

UserText progressUserText(int level) {
    if (level > kMasterLevel) return kMasterProgress;
    const int grade = gradeOfLevel(level);
    constexpr int kPercentPerProblem = 100 / kProblemsPerGrade;
    return UserText("%1%2％")
        .arg(kGradeNames[static_cast<std::size_t>(grade)])
        .verbatim(numberText((level - grade * kProblemsPerGrade) * kPercentPerProblem));
}

std::string progressText(int level) {
    return progressUserText(level).japanese();
}

std::string levelDiagnostic(int level) {
    return "kyu=" + numberText(level);
}

int clampLevel(std::int64_t level) {
    return static_cast<int>(std::clamp<std::int64_t>(level, 0, kMasterLevel));
}

}  // namespace tekora::challenge
