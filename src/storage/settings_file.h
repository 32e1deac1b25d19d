#pragma once
// The settings file "TK222.INI": fourteen lines held as strings for the whole
// run. Numbers become number texts (" 5", "-3"); window positions are twips,
// held as floating-point numbers and written with decimals only when not whole.
//
//  line  content                         line  content
//   1    main window left                 8    message dialog top
//   2    main window top                  9    support window left
//   3    history window left             10    support window top
//   4    history window top              11    history window shown (1 / 0)
//   5    animation delay (ms)            12    challenge level (0..15)
//   6    animation on (-1 / 0)           13    challenge window left
//   7    message dialog left             14    challenge window top

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/number_text.h"
#include "storage/text_file.h"

namespace tekora {

inline constexpr int kSettingsLineCount = 14;
inline constexpr const char* kSettingsFileName = "TK222.INI";

// Line numbers (1-based, as in the file).
namespace settings_line {
inline constexpr int kMainLeft = 1;
inline constexpr int kMainTop = 2;
inline constexpr int kHistoryLeft = 3;
inline constexpr int kHistoryTop = 4;
inline constexpr int kAnimDelayMs = 5;
inline constexpr int kAnimEnabled = 6;
inline constexpr int kMessageLeft = 7;
inline constexpr int kMessageTop = 8;
inline constexpr int kSupportLeft = 9;
inline constexpr int kSupportTop = 10;
inline constexpr int kHistoryShown = 11;
inline constexpr int kChallengeLevel = 12;
inline constexpr int kChallengeLeft = 13;
inline constexpr int kChallengeTop = 14;
}  // namespace settings_line

class Settings {
  public:
    // Lines 1..14; a number outside that range addresses a scratch string that
    // is never written, so a wrong index cannot corrupt the file.
    std::string& line(int n);
    const std::string& line(int n) const;

    // Line n read as a decimal number like every line of the file (empty or
    // non-numeric: 0), rounded to the nearest integer (halves to even) and
    // clamped to 16 bits.
    std::int16_t int16At(int n) const;
    // Line n read as a position in twips, decimals allowed (".5", "-12.25").
    // Clamped to the 32-bit range; empty or non-numeric: 0.
    double positionAt(int n) const;
    // Line n as a position rounded to the nearest integer (halves to even) and
    // clamped to 16 bits: how the main and history windows apply theirs.
    std::int16_t position16At(int n) const;

    void setNumber(int n, std::int64_t value);  // " 100", "-1"
    void setPosition(int n, double twips);      // " 2520", " 2520.5"

    // The first 14 lines of a file's text (CR LF, LF or CR line ends). Lines
    // beyond the end stay empty; each line keeps at most kMaxLineLength bytes.
    static Settings parse(std::string_view text);
    // Exactly 14 lines, each followed by CR LF.
    std::string serialize() const;

    bool operator==(const Settings& other) const { return lines_ == other.lines_; }

  private:
    std::array<std::string, kSettingsLineCount> lines_{};
    std::string scratch_;
};

// Text of a position: number text when whole, otherwise the shortest decimal
// that reads back to the same value (" 0.5", "-12.25").
std::string positionText(double twips);

// The pause after each quarter turn, in milliseconds: the speed dialog offers
// 0 to 300. Line 5 outside that (a hand-edited file; 32767 would make every
// turn take minutes) reads as the standard delay, as the dialog reads a delay
// it has no option for.
inline constexpr std::int16_t kStandardDelayMs = 100;
inline constexpr std::int16_t kLongestDelayMs = 300;
std::int16_t animationDelayMs(const Settings& settings);

// "TK222.INI" in `directory`.
std::filesystem::path settingsPath(const std::filesystem::path& directory);

// The settings of `directory`, or nothing when there is no settings file there
// (or what is there cannot be read as one, or it is empty): the caller then
// applies the defaults.
std::optional<Settings> readSettingsFile(const std::filesystem::path& directory);
// Replaces the settings file whole; when it could not be written the previous
// file is left as it was.
WriteResult writeSettingsFile(const std::filesystem::path& directory, const Settings& settings);

}  // namespace tekora
