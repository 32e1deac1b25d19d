/*
 * Holds the fourteen settings lines as strings and turns single lines into numbers or positions
 * only when asked. Reading goes through readTextLines into line(); writing goes through serialize
 * and writeFileAtomically. Both line() overloads absorb out-of-range line numbers without touching
 * lines_. Positions are clamped to the 32-bit range both when read (positionAt) and when written
 * (positionText).
 */
#include "storage/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/number_text.h"
#include "storage/text_file.h"

namespace tekora {

namespace {

constexpr double kPositionMin = std::numeric_limits<std::int32_t>::min();
constexpr double kPositionMax = std::numeric_limits<std::int32_t>::max();

double clampPosition(double twips) {
    // fmax treats NaN as missing, so without this line a NaN would come out as the lower bound
    // instead of 0.
    if (std::isnan(twips)) return 0.0;
    return std::fmin(std::fmax(twips, kPositionMin), kPositionMax);
}

}  // namespace

std::string& Settings::line(int n) {
    if (n < 1 || n > kSettingsLineCount) {
        // Cleared on each call, so whatever an earlier out-of-range write left there is never
        // seen.
        scratch_.clear();
        return scratch_;
    }
    return lines_[static_cast<std::size_t>(n - 1)];
}

const std::string& Settings::line(int n) const {
    // The const overload cannot hand out scratch_, so it returns a shared empty string instead.
    static const std::string kEmpty;
    if (n < 1 || n > kSettingsLineCount) return kEmpty;
    return lines_[static_cast<std::size_t>(n - 1)];
}

std::int16_t Settings::int16At(int n) const {
    // " 100.6" is the decimal number 100.6, as in a position line: 101.
    return position16At(n);
}

double Settings::positionAt(int n) const {
    return clampPosition(leadingDecimal(line(n)));
}

std::int16_t Settings::position16At(int n) const {
    return clampToInt16(roundedLeadingNumber(line(n)));
}

void Settings::setNumber(int n, std::int64_t value) {
    line(n) = numberText(value);
}

void Settings::setPosition(int n, double twips) {
    line(n) = positionText(twips);
}

Settings Settings::parse(std::string_view text) {
    Settings settings;
    const std::vector<std::string> lines = splitLines(text, kSettingsLineCount);
    // splitLines returns at most 14 lines, so i stays within lines_, and any lines not present
    // remain empty.
    for (std::size_t i = 0; i < lines.size(); ++i) settings.lines_[i] = lines[i];
    return settings;
}

std::string Settings::serialize() const {
    return joinLinesCrLf(std::vector<std::string>(lines_.begin(), lines_.end()));
}

std::string positionText(double twips) {
    twips = clampPosition(twips);
    // A whole value such as 2520.0 takes the integer path and becomes " 2520".
    if (twips == std::trunc(twips)) return numberText(static_cast<std::int64_t>(twips));
    char buffer[64];
    // Without a precision, fixed to_chars gives the shortest text that reads back exactly: 2520.5
    // becomes "2520.5".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, twips, std::chars_format::fixed);
    if (error != std::errc{}) return numberText(static_cast<std::int64_t>(twips));
    std::string text(buffer, end);
    // A value that is not negative gets the leading blank that numberText gives, as in " 0.5".
    return twips < 0 ? text : " " + text;
}

std::int16_t animationDelayMs(const Settings& settings) {
    const std::int16_t delay = settings.int16At(settings_line::kAnimDelayMs);
    // int16At rounds first, so "300.4" reads as 300 and is kept, while "300.6" reads as 301 and
    // falls back to 100.
    return delay < 0 || delay > kLongestDelayMs ? kStandardDelayMs : delay;
}

std::filesystem::path settingsPath(const std::filesystem::path& directory) {
    return directory / kSettingsFileName;
}

std::optional<Settings> readSettingsFile(const std::filesystem::path& directory) {
    const TextLines read = readTextLines(settingsPath(directory), kSettingsLineCount);
    // An empty file (left by a full disk, or made by hand) holds no settings:
    // read as zeros it would start the window at 0,0 with the animation off.
    if (read.status != ReadStatus::Ok || read.lines.empty()) return std::nullopt;
    Settings settings;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        // The i + 1 keeps the 1-based numbering, and readTextLines was asked for at most 14 lines,
        // so every index is in range.
        settings.line(static_cast<int>(i) + 1) = read.lines[i];
    }
    return settings;
}

WriteResult writeSettingsFile(const std::filesystem::path& directory, const Settings& settings) {
    return writeFileAtomically(settingsPath(directory), settings.serialize());
}

}  // namespace tekora
