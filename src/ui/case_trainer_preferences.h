#pragma once
// What the case trainer keeps between runs, in "cases.ini" beside the
// settings file, one `key=value` line each (key_value_lines.h):
//
//   left, top, width, height   its window's place (none: never placed)
//   weak_often                 weak cases more often: 1 on, 0 off (none: off)
//   colour_neutral             the cube held at random: 1 on, 0 off (none: off)
//   cases                      the chosen cases' identifiers, separated by blanks
//
// A file of the first form (the same in this order on lines 1..7, no keys) is
// read as such and written in the keyed form.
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
