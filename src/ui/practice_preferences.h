#pragma once
// What the practice window keeps between runs, in "practice.ini" beside the
// settings file, one `key=value` line each (key_value_lines.h):
//
//   left, top, width, height   its place and size in pixels (none: never placed)
//   inspection                 1 on, 0 off (none: on)
//   timer                      the timer source: cube, space, typed, stackmat
//                              (none: cube, the program's cube)
//   hold_ms                    how long Space is held before the clock may
//                              start, 0 .. 1000 (none: 300)
//   tones                      the inspection's calls played: 1 on, 0 off
//                              (none: on)
//
// A file of the first form (lines 1..4 the place, line 5 inspection, no keys)
// is read as such and written in the keyed form.
//
// The settings file holds exactly the lines it always held, so the practice
// keeps its own small file instead of growing that one.

#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "practice/solve_record.h"

namespace tekora {

class KeyValueLines;

inline constexpr const char* kPracticePreferencesFileName = "practice.ini";

struct PracticePreferences {
    std::optional<QRect> placement;
    bool inspection = true;
    practice::SolveSource timerSource = practice::SolveSource::ScreenCube;
    int holdMs = 300;
    bool inspectionTones = true;

    bool operator==(const PracticePreferences&) const = default;
};

// Missing, unreadable or edited beyond sense: the defaults, line by line.
PracticePreferences readPracticePreferences(const std::filesystem::path& folder);
// Replaces the file atomically; false (with errno's words in `problem`) when
// it could not be written.
bool writePracticePreferences(const std::filesystem::path& folder,
                              const PracticePreferences& preferences, std::string* problem);

// A window's place as both the practice's and the case trainer's files keep
// it: keys left, top, width, height (nothing when one is missing or edited
// beyond sense), and lines 1..4 of the files' first form.
void putPlacementKeys(const std::optional<QRect>& placement, KeyValueLines& keys);
std::optional<QRect> placementFromKeys(const KeyValueLines& keys);
std::optional<QRect> placementFromLines(const std::vector<std::string>& lines);

std::string practicePreferencesText(const PracticePreferences& preferences);
PracticePreferences parsePracticePreferences(std::string_view text);

}  // namespace tekora
