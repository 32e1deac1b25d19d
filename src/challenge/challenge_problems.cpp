#include "challenge/challenge_problems.h"

#include <algorithm>

#include "model/number_text.h"

namespace tekora::challenge {

std::optional<CurrentProblem> loadProblem(int n) {
    if (n < 1 || n > kProblemCount) return std::nullopt;
    const Problem& row = kProblems[n - 1];
    return CurrentProblem{std::string(row.text), row.allowance, std::string(row.setup)};
}

std::string gradeName(int problemIndex) {
    return std::string(kGradeNames[std::clamp(problemIndex, 0, kProblemCount - 1) / 5]);
}

UserText numberLabelText(int problemIndex) {
    const int index = std::clamp(problemIndex, 0, kProblemCount - 1);
    return UserText("%1問目").verbatim(numberText(index % 5 + 1));
}

std::string numberLabel(int problemIndex) {
    return numberLabelText(problemIndex).japanese();
}

// Grade and number: "初級 1" (a pattern with nothing to translate).
UserText chooserItemText(int index) {
    if (index == kMasterLevel) return kMasterItem;
    return UserText("%1%2")
        .arg(gradeName(index))
        .verbatim(numberText(std::clamp(index, 0, kProblemCount - 1) % 5 + 1));
}

std::string chooserItem(int index) {
    return chooserItemText(index).japanese();
}

UserText progressUserText(int level) {
    if (level > kMasterLevel) return kMasterProgress;
    const int grade = level <= 5 ? 0 : (level <= 10 ? 1 : 2);
    return UserText("%1%2％")
        .arg(kGradeNames[grade])
        .verbatim(numberText((level - grade * 5) * 20));
}

std::string progressText(int level) {
    return progressUserText(level).japanese();
}

std::string levelDiagnostic(int level) {
    return "kyu=" + numberText(level);
}

std::int16_t clampLevel(std::int64_t level) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(level, 0, kMasterLevel));
}

}  // namespace tekora::challenge
