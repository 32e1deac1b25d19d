#include "storage/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/saved_state.h"
#include "storage/settings_file.h"
#include "storage/temp_dir.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(AtomicReplace, WritesANewFileAndReplacesAnOldOne) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    ASSERT_TRUE(writeFileAtomically(target, "first\r\n"));
    EXPECT_EQ(readBytes(target), "first\r\n");
    ASSERT_TRUE(writeFileAtomically(target, "second\r\n"));
    EXPECT_EQ(readBytes(target), "second\r\n");
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(target)));
    EXPECT_EQ(temporaryPathFor(target).parent_path(), target.parent_path());
}

// Failures are made with paths that cannot be created, so that they also fail
// for a user who may write everywhere.
TEST(AtomicReplace, AFailedWriteKeepsThePreviousFileAndSaysSo) {
    struct Case {
        const char* name;
        bool (*write)(const std::filesystem::path& dir);
        std::filesystem::path (*target)(const std::filesystem::path& dir);
    };
    const std::vector<Case> cases = {
        {"settings",
         [](const std::filesystem::path& dir) {
             Settings settings;
             settings.setNumber(5, 250);
             return writeSettingsFile(dir, settings);
         },
         settingsPath},
        {"saved state",
         [](const std::filesystem::path& dir) {
             StateTexts texts;
             return writeSavedStateFile(dir, solvedCube(), texts);
         },
         savedStatePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = c.target(dir.path());
        writeBytes(target, "previous\r\n");
        // A folder where the temporary file would go.
        std::filesystem::create_directory(temporaryPathFor(target));
        std::filesystem::create_directory(temporaryPathFor(target) / "inside");

        EXPECT_FALSE(c.write(dir.path()));
        EXPECT_EQ(readBytes(target), "previous\r\n");
        EXPECT_TRUE(std::filesystem::is_directory(temporaryPathFor(target) / "inside"));

        // Once the way is clear the same write succeeds.
        std::filesystem::remove_all(temporaryPathFor(target));
        EXPECT_TRUE(c.write(dir.path()));
        EXPECT_NE(readBytes(target), "previous\r\n");
    }
}

TEST(AtomicReplace, TargetThatIsAFolderIsLeftAndTheTemporaryFileRemoved) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory(target / "keep");
    EXPECT_FALSE(writeFileAtomically(target, "x\r\n"));
    EXPECT_TRUE(std::filesystem::is_directory(target / "keep"));
    EXPECT_FALSE(std::filesystem::exists(temporaryPathFor(target)));
}

TEST(AtomicReplace, MissingFolderFails) {
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.path() / "no such folder" / "file.txt", "x"));
    EXPECT_FALSE(writeSettingsFile(dir.path() / "no such folder", Settings{}));
}

TEST(AtomicReplace, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    const auto elsewhere = dir.path() / "elsewhere.txt";
    writeBytes(elsewhere, "untouched");
    std::filesystem::create_symlink(elsewhere, temporaryPathFor(target));
    EXPECT_FALSE(writeFileAtomically(target, "x"));
    EXPECT_EQ(readBytes(elsewhere), "untouched");
}

TEST(LineSplitting, LineEndsOfEveryKind) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"one line end only", "\r\n", {""}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\n\nb\rc", {"a", "", "b", "c"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"no line end at all", "abc", {"abc"}},
        {"NUL is an ordinary byte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.text, 10), c.lines);
    }
    EXPECT_EQ(splitLines("1\n2\n3\n4\n", 2), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(splitLines("abcdef\nxy", 5, 3), (std::vector<std::string>{"abc", "xy"}));
}

}  // namespace
}  // namespace tekora
