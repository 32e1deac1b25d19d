#pragma once
// What the practice window keeps between runs, in "practice.ini" beside the
// settings file: its place and size in pixels, and whether inspection is on.
//
//   line 1..4   left, top, width, height (whole numbers; blank: never placed)
//   line 5      inspection: 1 on, 0 off (blank: on)
//
// The settings file holds exactly the lines it always held, so the practice
// keeps its own small file instead of growing that one.

#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tekora {

inline constexpr const char* kPracticePreferencesFileName = "practice.ini";

struct PracticePreferences {
    std::optional<QRect> placement;
    bool inspection = true;

    bool operator==(const PracticePreferences&) const = default;
};

// Missing, unreadable or edited beyond sense: the defaults, line by line.
PracticePreferences readPracticePreferences(const std::filesystem::path& folder);
// Replaces the file atomically; false (with errno's words in `problem`) when
// it could not be written.
bool writePracticePreferences(const std::filesystem::path& folder,
                              const PracticePreferences& preferences, std::string* problem);

// Lines 1..4, the window's place, as both the practice's and the case
// trainer's files keep it: put into `lines` (at least four long), and read
// back (nothing when a line is blank or edited beyond sense).
void putPlacementLines(const std::optional<QRect>& placement, std::vector<std::string>& lines);
std::optional<QRect> placementFromLines(const std::vector<std::string>& lines);

std::string practicePreferencesText(const PracticePreferences& preferences);
PracticePreferences parsePracticePreferences(std::string_view text);

}  // namespace tekora
