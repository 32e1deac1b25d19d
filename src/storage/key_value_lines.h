#pragma once
// The program's own small preference files ("practice.ini", "cases.ini"):
// one `key=value` line a preference, in any order. A reader takes the keys it
// knows and passes over the others, so that a file written by an older or a
// newer program still reads; a key that is missing keeps its default.
//
// Files written before these files had keys hold numbered lines instead (no
// line with a "="): their readers tell the two apart with hasKeys().

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tekora {

class KeyValueLines {
  public:
    // Blanks around keys and values are dropped; a line without "=" and a
    // blank key are passed over. Of a key given twice the last one holds.
    static KeyValueLines parse(std::string_view text, std::size_t maxLineLength);

    // True when some line is a `key=value` line: the file has the keyed form.
    bool hasKeys() const { return !entries_.empty(); }
    std::optional<std::string_view> value(std::string_view key) const;
    // "1" on, "0" off; anything else, or no such key: `fallback`.
    bool flag(std::string_view key, bool fallback) const;
    // A whole number from `least` to `most`; anything else: nothing.
    std::optional<int> number(std::string_view key, int least, int most) const;

    void set(std::string key, std::string value);
    void setFlag(std::string key, bool on) { set(std::move(key), on ? "1" : "0"); }
    // The lines in the order their keys were first set, each ended by CR LF.
    std::string text() const;

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace tekora
