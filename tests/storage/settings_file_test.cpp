/*
 * Tests the 14-line settings file and the Settings type. readSettingsFile gives no value for an
 * absent file, a non-file or an empty file, and otherwise keeps each line's text as read, cut at
 * kMaxLineLength bytes. int16At, positionAt, position16At and animationDelayMs turn those texts
 * into numbers. writeSettingsFile and serialize are expected here to produce exactly 14 CR LF
 * lines, whatever was read. Because Settings holds texts rather than numbers, a file read and
 * written again comes back byte for byte, while setNumber and setPosition build the texts the
 * program writes.
 */
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "storage/temp_dir.h"
#include "storage/text_file.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// A file as the program writes it: positions, speed, flags and level.
constexpr std::string_view kWrittenByProgram =
    " 1920\r\n 1200\r\n 3000\r\n 9000\r\n 100\r\n-1\r\n 2520\r\n 750.5\r\n"
    " 0\r\n-120\r\n 1\r\n 7\r\n 4500\r\n 600\r\n";

// The file mixes whole numbers, a -1 flag and a decimal position (750.5). Setting every line back
// from its parsed value must rebuild the same texts, and writing them must give the same bytes.
TEST(SettingsFile, FileWrittenByTheProgramRoundTripsByteForByte) {
    TempDir dir;
    writeBytes(settingsPath(dir.path()), kWrittenByProgram);

    const std::optional<Settings> read = readSettingsFile(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->int16At(settings_line::kAnimDelayMs), 100);
    EXPECT_EQ(read->int16At(settings_line::kAnimEnabled), -1);
    EXPECT_EQ(read->int16At(settings_line::kHistoryShown), 1);
    EXPECT_EQ(read->int16At(settings_line::kChallengeLevel), 7);
    EXPECT_DOUBLE_EQ(read->positionAt(settings_line::kMessageTop), 750.5);
    EXPECT_EQ(read->positionAt(settings_line::kSupportTop), -120.0);

    // Numbers set back from what was read give the same texts.
    Settings rewritten = *read;
    for (int n : {settings_line::kAnimDelayMs, settings_line::kAnimEnabled,
                  settings_line::kHistoryShown, settings_line::kChallengeLevel}) {
        // Counts and flags go back through int16At and setNumber.
        rewritten.setNumber(n, rewritten.int16At(n));
    }
    for (int n :
         {settings_line::kMainLeft, settings_line::kMainTop, settings_line::kHistoryLeft,
          settings_line::kHistoryTop, settings_line::kMessageLeft, settings_line::kMessageTop,
          settings_line::kSupportLeft, settings_line::kSupportTop, settings_line::kChallengeLeft,
          settings_line::kChallengeTop}) {
        // Positions go back through positionAt and setPosition, so 750.5 must be printed again as
        // " 750.5".
        rewritten.setPosition(n, rewritten.positionAt(n));
    }
    EXPECT_EQ(rewritten, *read);

    ASSERT_TRUE(writeSettingsFile(dir.path(), rewritten));
    EXPECT_EQ(readBytes(settingsPath(dir.path())), kWrittenByProgram);
}

// Which line holds what, for a file written by another copy of the program:
// every line its own value, read back through the names the windows use.
TEST(SettingsFile, EachLineHoldsWhatTheLayoutSays) {
    TempDir dir;
    writeBytes(settingsPath(dir.path()),
               " 101\r\n 102\r\n 103\r\n 104\r\n 105\r\n-1\r\n 107\r\n 108\r\n 109\r\n"
               " 110\r\n 1\r\n 12\r\n 113\r\n 114\r\n");
    const std::optional<Settings> read = readSettingsFile(dir.path());
    ASSERT_TRUE(read.has_value());
    struct Line {
        const char* what;
        int name;
        double value;
    };
    const Line kLines[] = {
        {"main window left", settings_line::kMainLeft, 101},
        {"main window top", settings_line::kMainTop, 102},
        {"history window left", settings_line::kHistoryLeft, 103},
        {"history window top", settings_line::kHistoryTop, 104},
        {"animation delay", settings_line::kAnimDelayMs, 105},
        {"animation on", settings_line::kAnimEnabled, -1},
        {"message dialog left", settings_line::kMessageLeft, 107},
        {"message dialog top", settings_line::kMessageTop, 108},
        {"support window left", settings_line::kSupportLeft, 109},
        {"support window top", settings_line::kSupportTop, 110},
        {"history window shown", settings_line::kHistoryShown, 1},
        {"challenge level", settings_line::kChallengeLevel, 12},
        {"challenge window left", settings_line::kChallengeLeft, 113},
        {"challenge window top", settings_line::kChallengeTop, 114},
    };
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.what);
        EXPECT_EQ(read->positionAt(line.name), line.value);
    }
}

TEST(SettingsFile, AbsentFileGivesNothing) {
    TempDir dir;
    EXPECT_FALSE(readSettingsFile(dir.path()).has_value());
}

// A directory in the file's place reads as absent, not as an error.
TEST(SettingsFile, SomethingThatIsNoFileReadsAsAbsent) {
    TempDir dir;
    std::filesystem::create_directory(settingsPath(dir.path()));
    EXPECT_FALSE(readSettingsFile(dir.path()).has_value());
}

// Zeros from an empty file would put the window at 0,0 with the animation off.
TEST(SettingsFile, AnEmptyFileReadsAsAbsentButOneEmptyLineDoesNot) {
    TempDir dir;
    writeBytes(settingsPath(dir.path()), "");
    EXPECT_FALSE(readSettingsFile(dir.path()).has_value());
    // A single CR LF is one empty line, so a value with all lines empty is given.
    writeBytes(settingsPath(dir.path()), "\r\n");
    EXPECT_TRUE(readSettingsFile(dir.path()).has_value());
}

// Expected text and 16-bit value for each of the 14 lines; entries a case leaves out are empty
// texts and zeros.
struct ContentCase {
    const char* name;
    std::string bytes;
    std::array<std::string, kSettingsLineCount> lines;
    std::array<std::int16_t, kSettingsLineCount> numbers;
};

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

TEST(SettingsFile, ShortAndMalformedFilesReadLineByLine) {
    // The cases cover LF-only and CR-only line ends, leading junk read as 0, a number read up to
    // its first blank ("   -7 9" gives -7), clamping to the 16-bit range, halves rounding to even
    // (2.5 gives 2, 3.5 gives 4), lines past 14 dropped, and an overlong line cut to
    // kMaxLineLength bytes with the rest of it skipped.
    const std::vector<ContentCase> cases = {
        {"one empty line", "\r\n", {}, {}},
        {"stops after line 5",
         " 10\r\n 20\r\n 30\r\n 40\r\n 250\r\n",
         {" 10", " 20", " 30", " 40", " 250"},
         {10, 20, 30, 40, 250}},
        {"no line end after the last line", " 10\r\n-1", {" 10", "-1"}, {10, -1}},
        {"LF-only line ends", " 5\n 6\n\n 8\n", {" 5", " 6", "", " 8"}, {5, 6, 0, 8}},
        {"CR-only line ends", " 5\r 6\r", {" 5", " 6"}, {5, 6}},
        {"letters and trailing junk",
         "abc\r\n 12abc\r\n   -7 9\r\n+3\r\n",
         {"abc", " 12abc", "   -7 9", "+3"},
         {0, 12, -7, 3}},
        {"numbers beyond 16 bits clamp",
         " 99999\r\n-99999\r\n 123456789012345678901234567890\r\n",
         {" 99999", "-99999", " 123456789012345678901234567890"},
         {32767, -32768, 32767}},
        // Every line is a decimal number, so the numbers round as the
        // positions do (halves to even).
        {"decimals round to the nearest integer",
         " 100.6\r\n 2.5\r\n 3.5\r\n-0.7\r\n 7.\r\n .5\r\n",
         {" 100.6", " 2.5", " 3.5", "-0.7", " 7.", " .5"},
         {101, 2, 4, -1, 7, 0}},
        {"binary bytes",
         std::string("\x00\xff\x01\r\n 4\r\n", 7),
         {std::string("\x00\xff\x01", 3), " 4"},
         {0, 4}},
        {"more than fourteen lines",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"very long line is cut, the next line still read",
         " 1" + repeated('9', 100000) + "\r\n 42\r\n",
         {" 1" + repeated('9', kMaxLineLength - 2), " 42"},
         {32767, 42}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(settingsPath(dir.path()), c.bytes);
        const std::optional<Settings> read = readSettingsFile(dir.path());
        ASSERT_TRUE(read.has_value());
        for (int n = 1; n <= kSettingsLineCount; ++n) {
            SCOPED_TRACE("line " + std::to_string(n));
            EXPECT_EQ(read->line(n), c.lines[n - 1]);
            EXPECT_EQ(read->int16At(n), c.numbers[n - 1]);
        }
        // Whatever was read, the file written back has exactly 14 CR LF lines.
        ASSERT_TRUE(writeSettingsFile(dir.path(), *read));
        const std::string written = readBytes(settingsPath(dir.path()));
        std::size_t crlf = 0;
        // Counts CR LF pairs.
        for (std::size_t i = 0; i + 1 < written.size(); ++i) {
            if (written[i] == '\r' && written[i + 1] == '\n') ++crlf;
        }
        EXPECT_EQ(crlf, 14u);
        // With a cap of 100 lines, splitting must give exactly 14 lines, so no other line break
        // was written.
        EXPECT_EQ(splitLines(written, 100).size(), 14u);
        EXPECT_TRUE(written.ends_with("\r\n"));
    }
}

TEST(SettingsFile, HugeFileWithoutLineEndsIsReadBoundedly) {
    TempDir dir;
    writeBytes(settingsPath(dir.path()), repeated('7', 8 << 20));
    const std::optional<Settings> read = readSettingsFile(dir.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->line(1).size(), kMaxLineLength);
    EXPECT_EQ(read->int16At(1), 32767);
    EXPECT_EQ(read->line(2), "");
}

// Default Settings hold 14 empty texts, written as 14 bare CR LF.
TEST(SettingsFile, WritesExactlyFourteenCrLfLinesFromEmptySettings) {
    TempDir dir;
    ASSERT_TRUE(writeSettingsFile(dir.path(), Settings{}));
    std::string fourteenEmptyLines;
    for (int n = 0; n < 14; ++n) fourteenEmptyLines += "\r\n";
    EXPECT_EQ(readBytes(settingsPath(dir.path())), fourteenEmptyLines);
}

// Line breaks inside a text are dropped when it is written: " 1\r\n 2\n" becomes " 1 2", and the
// file keeps 14 lines.
TEST(SettingsFile, LineBreaksInsideAStringCannotAddLines) {
    Settings settings;
    settings.line(3) = " 1\r\n 2\n";
    const std::vector<std::string> lines = splitLines(settings.serialize(), 100);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[2], " 1 2");
}

TEST(SettingsFile, LineNumbersOutsideOneToFourteenTouchNothing) {
    Settings settings;
    settings.line(0) = "x";
    settings.line(15) = "y";
    settings.setNumber(-3, 5);
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(std::as_const(settings).line(15), "");
    EXPECT_EQ(settings.serialize(), Settings{}.serialize());
}

// setPosition writes whole values with no decimals and a leading blank in place of a plus sign,
// and keeps fractions such as " 2520.5". Values beyond the 32-bit range stop at 2147483647 or
// -2147483648. An empty number means the value is not whole, so setNumber is not tried.
TEST(SettingsNumbers, TextsOfNumbersAndPositions) {
    struct Case {
        double value;
        std::string number;  // setNumber of the value as an integer
        std::string position;
    };
    const std::vector<Case> cases = {
        {1920, " 1920", " 1920"},   {0, " 0", " 0"},
        {-1, "-1", "-1"},           {-32768, "-32768", "-32768"},
        {2520.5, "", " 2520.5"},    {-12.25, "", "-12.25"},
        {0.5, "", " 0.5"},          {1e20, "", " 2147483647"},
        {-1e20, "", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings settings;
        settings.setPosition(7, c.value);
        EXPECT_EQ(settings.line(7), c.position);
        EXPECT_DOUBLE_EQ(settings.positionAt(7), std::stod(c.position));
        if (!c.number.empty()) {
            settings.setNumber(5, static_cast<std::int64_t>(c.value));
            EXPECT_EQ(settings.line(5), c.number);
        }
    }
}

// leadingDecimal skips leading blanks and tabs, takes a sign only if a digit or point follows it
// ("- 5" gives 0), and reads digits and one fraction, stopping at the first other character
// ("1.2.3" gives 1.2). A thousand zeros clamp to the 32-bit range.
TEST(SettingsNumbers, LeadingDecimalReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    };
    const std::vector<Case> cases = {
        {"", 0},        {"   ", 0},  {"abc", 0},   {"-", 0},  {".", 0},           {" 2520", 2520},
        {"-120", -120}, {"+7", 7},   {" .5", 0.5}, {"7.", 7}, {" 12.25x", 12.25}, {"\t3", 3},
        {"1.2.3", 1.2}, {" 1 2", 1}, {"- 5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(leadingDecimal(c.text), c.value);
    }
    EXPECT_DOUBLE_EQ(leadingDecimal(" 1" + repeated('0', 1000)), 2147483647.0);
    EXPECT_DOUBLE_EQ(leadingDecimal("-1" + repeated('0', 1000)), -2147483648.0);
}

// position16At rounds halves to even (2520.5 gives 2520, 2521.5 gives 2522, -7.5 gives -8) and
// clamps to the 16-bit range.
TEST(SettingsNumbers, PositionsAppliedAsSixteenBitsRoundToNearest) {
    struct Case {
        const char* text;
        std::int16_t value;
    };
    const std::vector<Case> cases = {
        {" 2520", 2520},   {" 2520.4", 2520}, {" 2520.6", 2521}, {" 2520.5", 2520},
        {" 2521.5", 2522}, {"-7.5", -8},      {" 40000", 32767}, {"-40000", -32768},
        {"", 0},           {"x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        settings.line(settings_line::kHistoryLeft) = c.text;
        EXPECT_EQ(settings.position16At(settings_line::kHistoryLeft), c.value);
    }
}

// The speed dialog offers 0 to 300 ms; anything else on line 5 (a hand-edited
// file) would make each turn pause for up to half a minute.
TEST(SettingsNumbers, ADelayOutsideTheSpeedDialogsRangeReadsAsTheStandardOne) {
    // The delay is rounded first, then anything outside 0 to 300 becomes 100: " 300.4" gives 300,
    // but " 300.6" rounds to 301 and gives 100. Empty and "x" read as 0, which is in range.
    struct Case {
        const char* text;
        std::int16_t delayMs;
    };
    const std::vector<Case> cases = {
        {" 100", 100},   {" 0", 0},       {" 25", 25},     {" 300", 300},   {" 150", 150},
        {" 32767", 100}, {" 301", 100},   {" 300.4", 300}, {" 300.6", 100}, {"-1", 100},
        {"-32768", 100}, {" 99999", 100}, {"", 0},         {"x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        settings.line(settings_line::kAnimDelayMs) = c.text;
        EXPECT_EQ(animationDelayMs(settings), c.delayMs);
    }
}

}  // namespace
}  // namespace tekora
