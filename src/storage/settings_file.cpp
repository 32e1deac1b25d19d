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
    if (std::isnan(twips)) return 0.0;
    return std::fmin(std::fmax(twips, kPositionMin), kPositionMax);
}

}  // namespace

std::string& Settings::line(int n) {
    if (n < 1 || n > kSettingsLineCount) {
        scratch_.clear();
        return scratch_;
    }
    return lines_[static_cast<std::size_t>(n - 1)];
}

const std::string& Settings::line(int n) const {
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
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(positionAt(n));
    return clampToInt16(static_cast<std::int64_t>(rounded));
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
    for (std::size_t i = 0; i < lines.size(); ++i) settings.lines_[i] = lines[i];
    return settings;
}

std::string Settings::serialize() const {
    return joinLinesCrLf(std::vector<std::string>(lines_.begin(), lines_.end()));
}

std::string positionText(double twips) {
    twips = clampPosition(twips);
    if (twips == std::trunc(twips)) return numberText(static_cast<std::int64_t>(twips));
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, twips, std::chars_format::fixed);
    if (error != std::errc{}) return numberText(static_cast<std::int64_t>(twips));
    std::string text(buffer, end);
    return twips < 0 ? text : " " + text;
}

double leadingDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    // Digits beyond these only make the value larger than any position.
    constexpr std::size_t kMaxDigits = 400;
    std::size_t digits = 0;
    std::string whole;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (whole.size() < kMaxDigits) whole += text[i];
        ++digits;
    }
    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (fraction.size() < kMaxDigits) fraction += text[i];
        }
    }
    if (whole.empty() && fraction.empty()) return 0.0;
    if (digits > kMaxDigits) return number.empty() ? kPositionMax : kPositionMin;
    number += whole.empty() ? "0" : whole;
    if (!fraction.empty()) number += "." + fraction;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        return number.front() == '-' ? kPositionMin : kPositionMax;
    }
    if (error != std::errc{}) return 0.0;
    return value;
}

std::filesystem::path settingsPath(const std::filesystem::path& directory) {
    return directory / kSettingsFileName;
}

std::optional<Settings> readSettingsFile(const std::filesystem::path& directory) {
    const TextLines read = readTextLines(settingsPath(directory), kSettingsLineCount);
    if (read.status != ReadStatus::Ok) return std::nullopt;
    Settings settings;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        settings.line(static_cast<int>(i) + 1) = read.lines[i];
    }
    return settings;
}

bool writeSettingsFile(const std::filesystem::path& directory, const Settings& settings) {
    return writeFileAtomically(settingsPath(directory), settings.serialize());
}

}  // namespace tekora
