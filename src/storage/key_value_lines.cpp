/*
 * Reads and writes the keyed preference text. parse splits the text with splitLines and passes
 * each `key=value` line to set, so a repeated key overwrites its earlier value in place and the
 * first-set order is kept for text(). Lookups scan entries_ in a straight line; flag and number
 * are both built on value.
 */
#include "storage/key_value_lines.h"

#include <algorithm>
#include <charconv>

#include "storage/text_file.h"

namespace tekora {

namespace {

// More lines than any of the files will ever have keys.
constexpr std::size_t kMaxLines = 64;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

KeyValueLines KeyValueLines::parse(std::string_view text, std::size_t maxLineLength) {
    KeyValueLines parsed;
    // Lines past the 64th are never looked at. Each line is cut to maxLineLength before its '=' is
    // searched for, so an overlong value comes back truncated rather than rejected.
    for (const std::string& line : splitLines(text, kMaxLines, maxLineLength)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The key ends at the first '=', so a value may hold '=' itself: " a = b=c " gives key "a"
        // and value "b=c".
        const std::string_view key = trimmed(std::string_view(line).substr(0, equals));
        if (key.empty()) continue;
        parsed.set(std::string(key),
                   std::string(trimmed(std::string_view(line).substr(equals + 1))));
    }
    return parsed;
}

std::optional<std::string_view> KeyValueLines::value(std::string_view key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (found == entries_.end()) return std::nullopt;
    // The view points into entries_. A later set that changes this value, or that adds a key and
    // makes the vector grow, can leave the view dangling.
    return std::string_view(found->second);
}

bool KeyValueLines::flag(std::string_view key, bool fallback) const {
    const auto text = value(key);
    // An empty optional compares unequal to "1" and to "0", so a missing key falls through to
    // fallback.
    if (text == "1") return true;
    if (text == "0") return false;
    return fallback;
}

std::optional<int> KeyValueLines::number(std::string_view key, int least, int most) const {
    const auto text = value(key);
    if (!text || text->empty()) return std::nullopt;
    int parsed = 0;
    // from_chars takes a leading '-' but no '+' or blanks. A value too large for int gives an
    // error, and the end check rejects trailing text, so "12a" yields nothing.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
    if (parsed < least || parsed > most) return std::nullopt;
    return parsed;
}

void KeyValueLines::set(std::string key, std::string value) {
    // A line end in a value would start a line of its own.
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&key](const auto& entry) { return entry.first == key; });
    // Overwriting in place keeps the key at its first position, so a rewritten file keeps its line
    // order.
    if (found != entries_.end()) {
        found->second = std::move(value);
    } else {
        entries_.emplace_back(std::move(key), std::move(value));
    }
}

std::string KeyValueLines::text() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const auto& [key, value] : entries_) lines.push_back(key + "=" + value);
    // joinLinesCrLf also drops any CR or LF inside a key, which set does not strip.
    return joinLinesCrLf(lines);
}

}  // namespace tekora
