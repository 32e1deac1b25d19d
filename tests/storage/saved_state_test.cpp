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

std::string lines(const std::vector<std::string>& texts) {
    std::string file;
    for (const std::string& text : texts) file += text + "\r\n";
    return file;
}

std::vector<std::string> times(int count, const std::string& text) {
    return std::vector<std::string>(static_cast<std::size_t>(count), text);
}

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

TEST(SavedStateFile, SolvedCubeWritesTheThirtyTwoLines) {
    TempDir dir;
    StateTexts texts;
    ASSERT_TRUE(writeSavedStateFile(dir.path(), solvedCube(), texts));
    EXPECT_EQ(readBytes(savedStatePath(dir.path())), kSolvedFile);
    EXPECT_EQ(texts[0], " 16777215");
    EXPECT_EQ(texts[4], " 16711680");
    EXPECT_EQ(texts[23], " 65535");
}

TEST(SavedStateFile, ScrambledCubesRoundTripThroughTheFile) {
    const std::vector<const char*> formulas = {
        "R+", "U-F2", "R+U+R-U-", "F+R-D2B+L-U2X+Y-Z2", "L2B-D+R2F-U+L+B2", "x+R+U2",
    };
    for (const char* formula : formulas) {
        SCOPED_TRACE(formula);
        CubeState saved = stateAfter(formula);
        IdentifyCorners(saved);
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
    const TextLines read = readSavedStateFile(dir.path());
    ASSERT_EQ(read.lines.size(), 32u);
    EXPECT_EQ(read.lines[24], "WRB");
    EXPECT_EQ(read.lines[26], "");
    EXPECT_EQ(read.lines[31], "RGY");
}

TEST(SavedStateFile, MissingFileAndNonFileAreReported) {
    TempDir dir;
    EXPECT_EQ(readSavedStateFile(dir.path()).status, ReadStatus::Absent);
    std::filesystem::create_directory(savedStatePath(dir.path()));
    EXPECT_EQ(readSavedStateFile(dir.path()).status, ReadStatus::Unreadable);
}

TEST(SavedStateFile, ShortFilesFallBackOnTheTextsOfTheLastSaveOrLoad) {
    const CubeState scrambled = [] {
        CubeState c = stateAfter("R+U-F2");
        IdentifyCorners(c);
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
    const std::vector<std::string> solvedLines = splitLines(kSolvedFile, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StateTexts texts;
        if (c.savedBefore) {
            ASSERT_TRUE(writeSavedStateFile(dir.path(), scrambled, texts));
        }
        writeBytes(savedStatePath(dir.path()),
                   lines({solvedLines.begin(), solvedLines.begin() + c.lineCount}));

        CubeState cube = scrambled;
        const TextLines read = readSavedStateFile(dir.path());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        applySavedStateLines(read.lines, texts, cube);

        const CubeState solved = solvedCube();
        for (std::size_t entry = 0; entry < 24; ++entry) {
            const int slot = slotIndex(kSavedFaceOrder[entry / 4], static_cast<int>(entry % 4) + 1);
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

TEST(SavedStateFile, AnyLineContentReadsWithoutHarm) {
    struct Case {
        const char* name;
        std::string line;
        ColorCode color;
    };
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
        TempDir dir;
        // The line under test is U1; every other line is a valid solved line.
        std::string file = c.line + "\r\n" + kSolvedFile.substr(kSolvedFile.find('\n') + 1);
        writeBytes(savedStatePath(dir.path()), file);
        const TextLines read = readSavedStateFile(dir.path());
        ASSERT_EQ(read.status, ReadStatus::Ok);
        CubeState cube = solvedCube();
        StateTexts texts;
        applySavedStateLines(read.lines, texts, cube);
        EXPECT_EQ(cube.stickersU(1), c.color);
        EXPECT_EQ(cube.stickersU(2), colorW);
    }
}

// A number line means the same in both of the program's files.
TEST(SavedStateFile, ColourLinesReadLikeSettingsNumbers) {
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
    IdentifyCorners(saved);
    TempDir dir;
    StateTexts texts;
    ASSERT_TRUE(writeSavedStateFile(dir.path(), saved, texts));
    std::string file = readBytes(savedStatePath(dir.path()));
    std::erase(file, '\r');
    writeBytes(savedStatePath(dir.path()), file);

    CubeState loaded = solvedCube();
    StateTexts readTexts;
    applySavedStateLines(readSavedStateFile(dir.path()).lines, readTexts, loaded);
    EXPECT_EQ(loaded, saved);
}

TEST(SavedStateFile, CornerLabelsAreTakenOverUnchangedButBounded) {
    TempDir dir;
    std::vector<std::string> file = splitLines(kSolvedFile, 32);
    file[24] = "XYZ";
    file[25] = std::string(10000, 'Q');
    file[26] = "wrb";
    writeBytes(savedStatePath(dir.path()), lines(file));
    CubeState cube = stateAfter("R+");
    StateTexts texts;
    applySavedStateLines(readSavedStateFile(dir.path()).lines, texts, cube);
    EXPECT_EQ(cube.cornerLabels(1), "XYZ");
    EXPECT_EQ(cube.cornerLabels(2), std::string(kMaxLineLength, 'Q'));
    EXPECT_EQ(cube.cornerLabels(3), "wrb");
    EXPECT_EQ(cube.cornerLabels(8), "RGY");
    EXPECT_EQ(letters(cube.stickers), letters(solvedCube().stickers));
}

TEST(SavedStateFile, LinesBeyondTheThirtySecondAreLeftAlone) {
    // Read from a file, and handed over directly with more lines than a file
    // of this program has: the eight corner names stay the eight of the file.
    TempDir dir;
    const std::vector<std::string> longFile =
        splitLines(kSolvedFile, 32) + times(8, "EXTRA") + times(200, " 0");
    writeBytes(savedStatePath(dir.path()), lines(longFile));
    for (const bool throughTheFile : {true, false}) {
        SCOPED_TRACE(throughTheFile ? "read from the file" : "handed over");
        CubeState cube = stateAfter("R+");
        StateTexts texts;
        applySavedStateLines(throughTheFile ? readSavedStateFile(dir.path()).lines : longFile,
                             texts, cube);
        EXPECT_EQ(cube.cornerLabels(1), "WRB");
        EXPECT_EQ(cube.cornerLabels(8), "RGY");
        EXPECT_EQ(letters(cube.stickers), letters(solvedCube().stickers));
    }
}

}  // namespace
}  // namespace tekora
