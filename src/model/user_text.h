#pragma once
// Texts for the user that the core puts together at run time.
//
// The core's texts are Japanese, the program's source language, and the core
// knows nothing of translations. Most of its texts are whole texts from its
// tables; some are made while the program runs: "白の 2 個目移動中", a
// solvability notice naming a corner and its colours, "初級 3". A UserText
// keeps such a text in its parts so that a window can show it translated:
//   - a pattern, a Japanese source text with places %1 … %9;
//   - for each place a part: another UserText (translated like the whole),
//     a verbatim text (a formula, a number text: the same in every language)
//     or a count.
//
// japanese() is the text in the source language, exactly as the core has
// always made it. shown(translate) hands the pattern and every translated
// part to `translate` (source text -> text to show; the windows hand in Qt's
// translation) and fills the places with the results. A count is spelt the
// Japanese way (full-width digits "５", or kanji "二") wherever its pattern
// comes back untranslated, and in plain digits where the pattern has a
// translation. With a `translate` that returns its source, shown() is
// japanese().
//
// Patterns and parts are literals in the files tools/update-translations.sh
// lists for the translation (every Japanese literal there is one text).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tekora {

enum class CountStyle {
    FullWidth,  // "２４"
    Kanji,      // "二" (1 .. 9; other values in full-width digits)
};

class UserText {
  public:
    using Translate = std::function<std::string(std::string_view source)>;

    UserText() = default;
    // A text to translate: a whole text, or a pattern whose places arg(),
    // verbatim() and count() fill in order.
    UserText(std::string_view source) : source_(source) {}
    UserText(const char* source) : source_(source) {}
    UserText(std::string source) : source_(std::move(source)) {}

    // The next place: a part translated like the whole.
    UserText& arg(UserText part);
    // The next place: a text shown as it is in every language.
    UserText& verbatim(std::string text);
    // The next place: a count.
    UserText& count(int value, CountStyle style);

    // The source text, or the pattern.
    const std::string& source() const { return source_; }
    bool empty() const { return source_.empty(); }

    std::string japanese() const;
    std::string shown(const Translate& translate) const;

    // The same text made the same way (the same pattern and parts).
    bool operator==(const UserText& other) const;

  private:
    enum class Kind { Text, Verbatim, Count };

    std::string render(const Translate* translate, bool translatedAround) const;

    Kind kind_ = Kind::Text;
    std::string source_;
    std::vector<UserText> parts_;
    int count_ = 0;
    CountStyle style_ = CountStyle::FullWidth;
};

}  // namespace tekora
