#pragma once
// What the case trainer keeps between runs, in "cases.ini" beside the
// settings file:
//
//   line 1..4   left, top, width, height of its window (blank: never placed)
//   line 5      weak cases more often: 1 on, 0 off (blank: off)
//   line 6      the cube held at random (colour neutral): 1 on, 0 off (blank: off)
//   line 7      the chosen cases' identifiers, separated by blanks
//
// Identifiers the program no longer knows are dropped by the window, not here:
// the file keeps what it was given.

#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tekora {

inline constexpr const char* kCaseTrainerPreferencesFileName = "cases.ini";

struct CaseTrainerPreferences {
    std::optional<QRect> placement;
    bool weakCasesOften = false;
    bool colourNeutral = false;
    std::vector<std::string> chosenCaseIds;

    bool operator==(const CaseTrainerPreferences&) const = default;
};

// Missing, unreadable or edited beyond sense: the defaults, line by line.
CaseTrainerPreferences readCaseTrainerPreferences(const std::filesystem::path& folder);
// Replaces the file atomically; false (with errno's words in `problem`) when
// it could not be written.
bool writeCaseTrainerPreferences(const std::filesystem::path& folder,
                                 const CaseTrainerPreferences& preferences, std::string* problem);

std::string caseTrainerPreferencesText(const CaseTrainerPreferences& preferences);
CaseTrainerPreferences parseCaseTrainerPreferences(std::string_view text);

}  // namespace tekora
