#include "ui/practice_preferences.h"

#include <charconv>
#include <vector>

#include "storage/text_file.h"
#include "storage/whole_file.h"

namespace tekora {

namespace {

constexpr std::size_t kMaxPracticeIniBytes = 4096;
// Beyond any screen: a larger number is an edit, not a place.
constexpr int kMaxCoordinate = 1'000'000;

std::optional<int> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
    return value;
}

}  // namespace

void putPlacementLines(const std::optional<QRect>& placement, std::vector<std::string>& lines) {
    if (!placement) return;
    lines.at(0) = std::to_string(placement->left());
    lines.at(1) = std::to_string(placement->top());
    lines.at(2) = std::to_string(placement->width());
    lines.at(3) = std::to_string(placement->height());
}

std::optional<QRect> placementFromLines(const std::vector<std::string>& lines) {
    const auto line = [&](std::size_t i) -> std::string_view {
        return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
    };
    const auto left = wholeNumber(line(0));
    const auto top = wholeNumber(line(1));
    const auto width = wholeNumber(line(2));
    const auto height = wholeNumber(line(3));
    if (left && top && width && height && *width > 0 && *height > 0) {
        return QRect(*left, *top, *width, *height);
    }
    return std::nullopt;
}

std::string practicePreferencesText(const PracticePreferences& preferences) {
    std::vector<std::string> lines(5);
    putPlacementLines(preferences.placement, lines);
    lines[4] = preferences.inspection ? '1' : '0';
    return joinLinesCrLf(lines);
}

PracticePreferences parsePracticePreferences(std::string_view text) {
    const std::vector<std::string> lines = splitLines(text, 5, 64);
    const auto line = [&](std::size_t i) -> std::string_view {
        return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
    };
    PracticePreferences preferences;
    preferences.placement = placementFromLines(lines);
    preferences.inspection = line(4) != "0";
    return preferences;
}

PracticePreferences readPracticePreferences(const std::filesystem::path& folder) {
    const WholeFile file =
        readWholeFile(folder / kPracticePreferencesFileName, kMaxPracticeIniBytes);
    return file.ok ? parsePracticePreferences(file.content) : PracticePreferences{};
}

bool writePracticePreferences(const std::filesystem::path& folder,
                              const PracticePreferences& preferences, std::string* problem) {
    const WriteResult written = writeFileAtomically(folder / kPracticePreferencesFileName,
                                                    practicePreferencesText(preferences));
    if (written) return true;
    if (problem) *problem = writeProblemText(written);
    return false;
}

}  // namespace tekora
