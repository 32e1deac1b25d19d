/*
 * Tests the saved-state file of 32 CR LF lines from three sides: writing a cube and comparing the
 * bytes, reading a file through readSavedStateFile, and applying lines to a cube with
 * applySavedStateLines. The first 24 lines are colour numbers, four per face in the face order
 * kSavedFaceOrder gives. The last 8 lines are corner names. The reader checks the file and gives
 * either all 32 lines or a problem naming the line at fault. The applier takes any list of lines,
 * reads colour lines as settings numbers are read, and uses the StateTexts of the last save or
 * load for lines it lacks. writeSavedStateFile fills a StateTexts and applySavedStateLines reads
 * and refills it, so tests pass the same object to both calls.
 */
#include "storage/saved_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/corner_identification.h"
#include "model/cube_fixture.h"
#include "storage/settings_file.h"
#include "storage/temp_dir.h"

namespace tekora {
namespace {

using testing::letters;
using testing::readBytes;
using testing::stateAfter;
using testing::TempDir;
using testing::writeBytes;

// Puts CR LF after every text, as the program writes its files, so {"a", "b"} becomes
// "a\r\nb\r\n".
std::string lines(const std::vector<std::string>& texts) {
    std::string file;
    for (const std::string& text : texts) file += text + "\r\n";
    return file;
}

// Gives count copies of one text, used here for the four sticker lines of each face.
std::vector<std::string> times(int count, const std::string& text) {
    return std::vector<std::string>(static_cast<std::size_t>(count), text);
}

// Takes the left list by value so it can append to it in place and return it; this lets times(...)
// + times(...) + {...} build a whole file.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The solved cube's file: faces U, R, F, L, B, D are white, blue, red, green,
// orange and yellow; then the eight piece names.
const std::string kSolvedFile =
    lines(times(4, " 16777215") + times(4, " 16711680") + times(4, " 224") + times(4, " 49152") +
          times(4, " 33023") + times(4, " 65535") +
          std::vector<std::string>{"WRB", "WBO", "WOG", "WRG", "RBY", "BOY", "OGY", "RGY"});

// The save also records the written lines in texts: entry 0 is the first U sticker (white), 4 the
// first R sticker (blue) and 23 the last D sticker (yellow).
TEST(SavedStateFile, SolvedCubeWritesTheThirtyTwoLines) {
    TempDir dir;
    StateTexts texts;
    ASSERT_TRUE(writeSavedStateFile(dir.path(), solvedCube(), texts));
    EXPECT_EQ(readBytes(savedStatePath(dir.path())), kSolvedFile);
    EXPECT_EQ(texts[0], " 16777215");
    EXPECT_EQ(texts[4], " 16711680");
    EXPECT_EQ(texts[23], " 65535");
}

// Corners are identified before saving so names and stickers agree. The loaded cube starts from a
// different turn, so equality can only come from the file, and the texts left by applying must
// match those the save recorded.
TEST(SavedStateFile, ScrambledCubesRoundTripThroughTheFile) {
    const std::vector<const char*> formulas = {
        "R+", "U-F2", "R+U+R-U-", "F+R-D2B+L-U2X+Y-Z2", "L2B-D+R2F-U+L+B2", "x+R+U2",
    };
    for (const char* formula : formulas) {
        SCOPED_TRACE(formula);
        CubeState saved = stateAfter(formula);
        identifyCorners(saved);
        TempDir dir;
        StateTexts written;
        ASSERT_TRUE(writeSavedStateFile(dir.path(), saved, written));

        const TextLines read = readSavedStateFile(dir.path());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        ASSERT_EQ(read.lines.size(), 32u);
        CubeState loaded = stateAfter("B+D-");  // anything else
        StateTexts texts;
        applySavedStateLines(read.lines, texts, loaded);
        EXPECT_EQ(letters(loaded.stickers), letters(saved.stickers));
        EXPECT_EQ(loaded, saved);
        EXPECT_EQ(texts, written);
    }
}

TEST(SavedStateFile, CornerLabelsAreWrittenAsTheyStand) {
    // Not recomputed: after moves they may describe an earlier state.
    CubeState cube = stateAfter("R+");
    cube.cornerLabels(3) = "";
    TempDir dir;
    StateTexts texts;
    ASSERT_TRUE(writeSavedStateFile(dir.path(), cube, texts));
    // Reads the raw lines with the generic reader, capped at 40 lines, instead of the saved-state
    // reader.
    const TextLines read = readTextLines(savedStatePath(dir.path()), 40);
    ASSERT_EQ(read.lines.size(), 32u);
    EXPECT_EQ(read.lines[24], "WRB");
    EXPECT_EQ(read.lines[26], "");
    EXPECT_EQ(read.lines[31], "RGY");
}

// No file gives Absent, but a directory at the file's path gives Unreadable rather than Absent.
TEST(SavedStateFile, MissingFileAndNonFileAreReported) {
    TempDir dir;
    EXPECT_EQ(readSavedStateFile(dir.path()).status, ReadStatus::Absent);
    std::filesystem::create_directory(savedStatePath(dir.path()));
    EXPECT_EQ(readSavedStateFile(dir.path()).status, ReadStatus::Unreadable);
}

// Lines handed over short (as a file cut short would give them, though such a
// file is refused when read) take what the texts of the last save hold.
TEST(SavedStateFile, ShortLinesFallBackOnTheTextsOfTheLastSaveOrLoad) {
    const CubeState scrambled = [] {
        CubeState c = stateAfter("R+U-F2");
        identifyCorners(c);
        return c;
    }();
    struct Case {
        const char* name;
        bool savedBefore;  // the texts hold the scrambled cube from a save
        int lineCount;     // lines of the solved file that the file keeps
    };
    const std::vector<Case> cases = {
        {"empty file, nothing held", false, 0},
        {"empty file after a save", true, 0},
        {"ten lines, nothing held", false, 10},
        {"ten lines after a save", true, 10},
        {"all stickers and three labels after a save", true, 27},
        {"the whole file", true, 32},
    };
    // The solved file's 32 lines; each case hands over only a prefix of them.
    const std::vector<std::string> solvedLines = splitLines(kSolvedFile, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StateTexts texts;
        if (c.savedBefore) {
            ASSERT_TRUE(writeSavedStateFile(dir.path(), scrambled, texts));
        }
        CubeState cube = scrambled;
        // With 10 lines, entries 0 to 9 come from the file. Entries 10 to 23 come from the texts
        // of the save, or become 0 when the texts are empty.
        applySavedStateLines({solvedLines.begin(), solvedLines.begin() + c.lineCount}, texts, cube);

        const CubeState solved = solvedCube();
        // Entry e is sticker e % 4 + 1 of face kSavedFaceOrder[e / 4]; entry 9, for example, is
        // sticker 2 of the third face in that order.
        for (std::size_t entry = 0; entry < 24; ++entry) {
            const int slot = slotIndex(kSavedFaceOrder[entry / 4], static_cast<int>(entry % 4) + 1);
            // Expected colour per entry: the solved colour if the line was handed over, otherwise
            // the scrambled colour held from the save, otherwise 0.
            const ColorCode expected = static_cast<int>(entry) < c.lineCount ? solved.stickers[slot]
                                       : c.savedBefore ? scrambled.stickers[slot]
                                                       : 0;
            EXPECT_EQ(cube.stickers[slot], expected) << "entry " << entry;
        }
        for (int p = 1; p <= 8; ++p) {
            const bool fromFile = 24 + p <= c.lineCount;
            EXPECT_EQ(cube.cornerLabels(p),
                      fromFile ? solved.cornerLabels(p) : scrambled.cornerLabels(p))
                << "corner " << p;
        }
    }
}

// Whatever a line holds, applying it paints a colour within the range.
TEST(SavedStateFile, AnyLineContentAppliesWithoutHarm) {
    struct Case {
        const char* name;
        std::string line;
        ColorCode color;
    };
    // Colours round to the nearest whole number, halves to even: 49152.5 stays 49152 and 49151.5
    // becomes 49152. Negatives read as 0, and values too large stop at 0xFFFFFF.
    const std::vector<Case> cases = {
        {"non-palette colour is kept", " 12345", 12345},
        {"letters", "red", 0},
        {"empty", "", 0},
        {"number then junk", " 224xyz", 224},
        {"decimals round up", " 224.6", 225},
        {"decimals round down", " 49152.4", 49152},
        {"half to even", " 49152.5", 49152},
        {"half to even, upwards", " 49151.5", 49152},
        {"negative", "-5", 0},
        {"beyond the colour range", " 99999999999999999999", 0xFFFFFF},
        {"binary", std::string("\x00\x01\xfe", 3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line under test is U1; every other line is a valid solved line.
        std::vector<std::string> lines = splitLines(kSolvedFile, 32);
        lines[0] = c.line;
        CubeState cube = solvedCube();
        StateTexts texts;
        applySavedStateLines(lines, texts, cube);
        // U2 staying white shows that only the first colour line was affected.
        EXPECT_EQ(cube.stickersU(1), c.color);
        EXPECT_EQ(cube.stickersU(2), colorW);
    }
}

// A number line means the same in both of the program's files.
TEST(SavedStateFile, ColourLinesReadLikeSettingsNumbers) {
    // Each text goes both on the animation-delay line of a Settings and on the U1 line, and the
    // two readings must agree. All these texts round into 0 to 32767, where a 16-bit setting and a
    // colour coincide; a negative text such as "-5" would differ, since the colour reads as 0. "
    // .5" gives 0 and " 1.5" gives 2, halves to even.
    for (const char* text : {" 224", " 224.5", " 225.5", " 224.49", "224.51", "  0.7", " 32767.2",
                             " 12abc", "", "x", " .5", " 1.5"}) {
        SCOPED_TRACE(text);
        Settings settings;
        settings.line(settings_line::kAnimDelayMs) = text;
        std::vector<std::string> lines = splitLines(kSolvedFile, 32);
        lines[0] = text;
        CubeState cube = solvedCube();
        StateTexts texts;
        applySavedStateLines(lines, texts, cube);
        EXPECT_EQ(cube.stickersU(1), settings.int16At(settings_line::kAnimDelayMs));
    }
}

TEST(SavedStateFile, FileWithLfLineEndsReadsTheSame) {
    CubeState saved = stateAfter("R+U-F2B+");
    identifyCorners(saved);
    TempDir dir;
    StateTexts texts;
    ASSERT_TRUE(writeSavedStateFile(dir.path(), saved, texts));
    std::string file = readBytes(savedStatePath(dir.path()));
    // Removes every CR so each line ends in a bare LF; the file must still load as the same cube.
    std::erase(file, '\r');
    writeBytes(savedStatePath(dir.path()), file);

    CubeState loaded = solvedCube();
    StateTexts readTexts;
    applySavedStateLines(readSavedStateFile(dir.path()).lines, readTexts, loaded);
    EXPECT_EQ(loaded, saved);
}

TEST(SavedStateFile, CornerLabelsAreTakenOverUnchanged) {
    std::vector<std::string> file = splitLines(kSolvedFile, 32);
    file[24] = "XYZ";
    file[25] = std::string(kMaxLineLength, 'Q');
    file[26] = "wrb";
    CubeState cube = stateAfter("R+");
    StateTexts texts;
    applySavedStateLines(file, texts, cube);
    EXPECT_EQ(cube.cornerLabels(1), "XYZ");
    EXPECT_EQ(cube.cornerLabels(2), std::string(kMaxLineLength, 'Q'));
    EXPECT_EQ(cube.cornerLabels(3), "wrb");
    EXPECT_EQ(cube.cornerLabels(8), "RGY");
    EXPECT_EQ(letters(cube.stickers), letters(solvedCube().stickers));
}

TEST(SavedStateFile, LinesBeyondTheThirtySecondAreLeftAlone) {
    // Handed over with more lines than a file of this program has: the eight
    // corner names stay the eight of the file.
    const std::vector<std::string> longFile =
        splitLines(kSolvedFile, 32) + times(8, "EXTRA") + times(200, " 0");
    CubeState cube = stateAfter("R+");
    StateTexts texts;
    // The 8 "EXTRA" lines would land on the corner names if lines were taken from the end; only
    // the first 32 lines count.
    applySavedStateLines(longFile, texts, cube);
    EXPECT_EQ(cube.cornerLabels(1), "WRB");
    EXPECT_EQ(cube.cornerLabels(8), "RGY");
    EXPECT_EQ(letters(cube.stickers), letters(solvedCube().stickers));
}

// Only a saved state is read as one: anything else is refused with the line
// at fault, and gives no lines to apply.
TEST(SavedStateFile, AFileThatIsNoSavedStateIsRefused) {
    const std::vector<std::string> solved = splitLines(kSolvedFile, 32);
    // Replaces the 1-based line `line` of the solved file with text and joins the lines again with
    // CR LF.
    auto with = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> changed = solved;
        changed[line - 1] = text;
        return lines(changed);
    };
    // 4096 bytes from a fixed-seed linear congruential generator, taking the top byte of each
    // state, so every run tests the same bytes.
    std::string randomBytes;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1664525u + 1013904223u;
        randomBytes += static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* name;
        std::string content;
        int line;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, "has 0 lines"},
        {"random bytes", randomBytes, 0, ""},
        {"the settings file", lines(times(14, " 100")), 0, "has 14 lines"},
        {"cut after the colours", lines(times(24, " 224")), 0, "has 24 lines"},
        {"a line more", kSolvedFile + "WRB\r\n", 0, "has more than 32 lines"},
        {"a word for a colour", with(5, "blue"), 5, "is not a colour number"},
        {"an empty colour line", with(24, ""), 24, "is not a colour number"},
        {"a number with a tail", with(9, " 224x"), 9, "is not a colour number"},
        {"a colour where a name belongs", with(25, " 224"), 25, "is not a corner name"},
        {"other letters", with(27, "XYZ"), 27, "is not a corner name"},
        {"small letters", with(28, "wrb"), 28, "is not a corner name"},
        {"a name of two letters", with(32, "RG"), 32, "is not a corner name"},
        {"a name of 256 bytes", with(26, std::string(256, 'W')), 26, "is not a corner name"},
        {"a name too long for any line", with(26, std::string(300, 'W')), 26, "longer"},
        {"one endless line", std::string(2'000'000, '1'), 1, "longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(savedStatePath(dir.path()), c.content);
        const SavedStateRead read = readSavedStateFile(dir.path());
        EXPECT_EQ(read.status, ReadStatus::Unreadable);
        EXPECT_TRUE(read.lines.empty());
        ASSERT_TRUE(read.problem.has_value());
        // The problem's line and wording are compared only when the case names them.
        if (c.line > 0 || c.what[0] != '\0') {
            EXPECT_EQ(read.problem->line, c.line);
            EXPECT_NE(read.problem->what.find(c.what), std::string::npos) << read.problem->what;
        }
    }
}

// What an editor does to a file, and what the program's reader has always
// taken: a saved state all the same.
TEST(SavedStateFile, HandEditedSavedStatesAreRead) {
    const std::vector<std::string> solved = splitLines(kSolvedFile, 32);
    // Replaces one 1-based line of the solved file and joins the lines again.
    auto with = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> changed = solved;
        changed[line - 1] = text;
        return lines(changed);
    };
    struct Case {
        const char* name;
        std::string content;
        ColorCode firstColour;
    };
    const std::vector<Case> cases = {
        {"blank lines after the end", kSolvedFile + "\r\n  \r\n\t\r\n", colorW},
        {"no line end after the last line", kSolvedFile.substr(0, kSolvedFile.size() - 2), colorW},
        {"a decimal part", with(1, " 224.4"), 224},
        {"no blank before the number", with(1, "224"), 224},
        {"a sign and blanks after", with(1, "+224  "), 224},
        {"a colour of no cube", with(1, " 12345"), 12345},
        {"a corner that is no piece", with(25, "WWW"), colorW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBytes(savedStatePath(dir.path()), c.content);
        const SavedStateRead read = readSavedStateFile(dir.path());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        EXPECT_FALSE(read.problem.has_value());
        ASSERT_EQ(read.lines.size(), 32u);
        CubeState cube = stateAfter("R+");
        StateTexts texts;
        applySavedStateLines(read.lines, texts, cube);
        // The starting cube is R+, so a U1 of the expected colour can only come from the file.
        EXPECT_EQ(cube.stickersU(1), c.firstColour);
    }
}

// Every cube the program can hold is saved as a file that loads again, the
// same cube: the solved cube, turned cubes, any colouring the colour entry
// takes over (corners then named from their colours, pieces or not), and a
// loaded cube of colours no cube has (its names kept as loaded).
TEST(SavedStateFile, EveryCubeTheProgramSavesLoadsBack) {
    // The solved cube and one turned by face moves and the whole-cube turns X, Y and Z.
    std::vector<CubeState> cubes = {solvedCube(), stateAfter("R+U-F2D+L-B2X+Y-Z2")};
    std::uint32_t seed = 7;
    // 200 colourings drawn from kPalette with a fixed seed, so runs repeat; identifyCorners then
    // names the corners from the colours, pieces or not.
    for (int n = 0; n < 200; ++n) {
        CubeState painted = solvedCube();
        for (ColorCode& sticker : painted.stickers) {
            seed = seed * 1664525u + 1013904223u;
            sticker = kPalette[(seed >> 16) % kPalette.size()].color;
        }
        identifyCorners(painted);
        cubes.push_back(painted);
    }
    // Two stickers are set to 0 and 0x123456, colours no cube has, while the corner names stay
    // those of the F+R- cube.
    CubeState foreign = stateAfter("F+R-");
    foreign.stickersD(2) = 0;
    foreign.stickersF(1) = 0x123456;
    cubes.push_back(foreign);
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        SCOPED_TRACE(i);
        TempDir dir;
        StateTexts written;
        ASSERT_TRUE(writeSavedStateFile(dir.path(), cubes[i], written));
        const SavedStateRead read = readSavedStateFile(dir.path());
        // On failure, prints the line at fault and what was wrong with it.
        ASSERT_EQ(read.status, ReadStatus::Ok)
            << (read.problem ? std::to_string(read.problem->line) + " " + read.problem->what : "");
        CubeState loaded = stateAfter("B+");
        StateTexts texts;
        applySavedStateLines(read.lines, texts, loaded);
        EXPECT_EQ(loaded, cubes[i]);
    }
}

}  // namespace
}  // namespace tekora
