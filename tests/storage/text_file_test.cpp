/*
 * Checks the file saving and reading helpers. writeFileAtomically must replace a file whole, keep
 * its mode and symbolic link, leave no temporary name behind, clear only the stale temporaries
 * that isTemporaryNameFor recognises, and report each failure as a WriteProblem with text. Each
 * test works in its own TempDir, and two tests fork children to save concurrently or under a file
 * size limit. writeAll is driven through a fake write call, and splitLines is checked on every
 * kind of line end.
 */
#include "storage/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/saved_state.h"
#include "storage/settings_file.h"
#include "storage/temp_dir.h"

namespace tekora {
namespace {

using testing::namesIn;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Keeps the permission, set-id and sticky bits and drops the file type bits, so results compare
// with plain octal modes like 0644. EXPECT is used because ASSERT cannot return from a function
// that returns a value.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

TEST(AtomicReplace, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    ASSERT_TRUE(writeFileAtomically(target, "first\r\n"));
    EXPECT_EQ(readBytes(target), "first\r\n");
    ASSERT_TRUE(writeFileAtomically(target, "second\r\n"));
    EXPECT_EQ(readBytes(target), "second\r\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"file.txt"});
}

// Only the exact pattern "<file>.new-<process id>-<8 of a-z 0-9>" is the
// program's; every other name beside the file is the user's.
TEST(AtomicReplace, TemporaryNamesBelongToTheirFile) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // Each false case breaks one part of the pattern: no id, no suffix, a leading zero, eight
    // digits where the seven-digit id is accepted, a non-digit, seven or nine suffix letters,
    // capitals, a trailing extension, or a name that belongs to another file or only ends like
    // this one.
    const std::vector<Case> cases = {
        {"TK222.INI.new-123-abcdefgh", true},
        {"TK222.INI.new-4194303-a1b2c3d4", true},
        {"TK222.INI", false},
        {"TK222.INI.new", false},
        {"TK222.INI.new-backup", false},
        {"TK222.INI.new-123", false},
        {"TK222.INI.new-123-", false},
        {"TK222.INI.new--abcdefgh", false},
        {"TK222.INI.new-0123-abcdefgh", false},
        {"TK222.INI.new-12345678-abcdefgh", false},
        {"TK222.INI.new-12a-abcdefgh", false},
        {"TK222.INI.new-123-abcdefg", false},
        {"TK222.INI.new-123-abcdefghi", false},
        {"TK222.INI.new-123-ABCDEFGH", false},
        {"TK222.INI.new-123-abcdefgh.bak", false},
        {"TK222.INI.newer", false},
        {"C22Jotai.tmp.new-1-abcdefgh", false},
        {"XTK222.INI.new-123-abcdefgh", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTemporaryNameFor("TK222.INI", c.name), c.temporary);
    }
}

// Failures are made with paths that cannot be written even by a user who may
// write everywhere (the tests may run as root).
TEST(AtomicReplace, AReadOnlyFileIsNotReplacedAndTheSaveSaysSo) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to these plain function pointers, which lets one loop cover
        // both writers.
        WriteResult (*write)(const std::filesystem::path& dir);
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
        // 0444 gives no write bit to anyone, and the expected result is ReadOnly whoever runs the
        // test, with content, mode and folder listing all unchanged afterwards.
        std::filesystem::permissions(target, std::filesystem::perms(0444));

        EXPECT_EQ(c.write(dir.path()).problem, WriteProblem::ReadOnly);
        EXPECT_EQ(readBytes(target), "previous\r\n");
        EXPECT_EQ(modeOf(target), 0444u);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{target.filename().string()});

        // Once the user allows it, the same write succeeds.
        std::filesystem::permissions(target, std::filesystem::perms(0644));
        // The WriteResult converts to true on success.
        EXPECT_TRUE(c.write(dir.path()));
        EXPECT_NE(readBytes(target), "previous\r\n");
    }
}

TEST(AtomicReplace, TheFilesPermissionsAreKept) {
    // Group and other bits differ in each mode, including 0604 where others get more than the
    // group, so the replaced file must carry the exact old mode rather than a default.
    for (const mode_t mode : {0600u, 0640u, 0664u, 0604u}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const auto target = dir.path() / "file.txt";
        writeBytes(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(target, "new"));
        EXPECT_EQ(readBytes(target), "new");
        EXPECT_EQ(modeOf(target), mode);
    }
    // A new file gets the usual mode: everyone may read, the umask decides.
    TempDir dir;
    // umask can only be read by setting it, so it is set to 022 and put back at once; with a mask
    // of 022 the new file must be 0666 & ~022 = 0644, and with 077 it must be 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(writeFileAtomically(dir.path() / "new.txt", "x"));
    EXPECT_EQ(modeOf(dir.path() / "new.txt"), 0666u & ~mask);
}

TEST(AtomicReplace, ASymbolicLinkIsFollowedAndKept) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "real");
    std::filesystem::create_directory(dir.path() / "program");
    const auto real = dir.path() / "real" / "TK222.INI";
    writeBytes(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path linkText;
    };
    const std::vector<Case> cases = {
        {"absolute link", real},
        {"relative link", std::filesystem::path("..") / "real" / "TK222.INI"},
    };
    // A different content each round shows that the second case's save really happened and is not
    // the first case's file.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto link = dir.path() / "program" / "TK222.INI";
        std::filesystem::remove(link);
        std::filesystem::create_symlink(c.linkText, link);
        const std::string content = "new " + std::to_string(++round);
        ASSERT_TRUE(writeFileAtomically(link, content));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        // The link's text stays as written, so the relative link is still ../real/TK222.INI and is
        // not turned into an absolute path.
        EXPECT_EQ(std::filesystem::read_symlink(link), c.linkText);
        EXPECT_EQ(readBytes(real), content);
        EXPECT_EQ(modeOf(real), 0600u);
        // The temporary file was made in the real file's folder.
        EXPECT_EQ(namesIn(dir.path() / "real"), std::vector<std::string>{"TK222.INI"});
        EXPECT_EQ(namesIn(dir.path() / "program"), std::vector<std::string>{"TK222.INI"});
    }
}

TEST(AtomicReplace, LinksThatLeadNowhereOrInACircle) {
    TempDir dir;
    // A link to a file not there yet: the file is made where the link points.
    const auto link = dir.path() / "file.txt";
    std::filesystem::create_symlink("made.txt", link);
    ASSERT_TRUE(writeFileAtomically(link, "x"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(dir.path() / "made.txt"), "x");

    const auto a = dir.path() / "a";
    const auto b = dir.path() / "b";
    std::filesystem::create_symlink(b, a);
    std::filesystem::create_symlink(a, b);
    // a and b point at each other, so following them never reaches a file; the save fails and the
    // listing shows that no temporary was made.
    EXPECT_FALSE(writeFileAtomically(a, "x"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a", "b", "file.txt", "made.txt"}));
}

// What killed saves and odd users leave at temporary names: none of it stops
// a save, the leftovers of dead saves go, and everything that is not exactly
// a temporary file of this program (the user's backup, a link, a folder, a
// save in progress) stays.
TEST(AtomicReplace, LeftoversAtTemporaryNamesAreHarmlessAndStaleOnesRemoved) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    const auto elsewhere = dir.path() / "elsewhere.txt";
    writeBytes(target, "old");
    writeBytes(elsewhere, "untouched");
    // No process has an id this large (the system's limit is 4194304).
    const std::string dead = "file.txt.new-4194304-";
    // getppid gives the test's parent, a running process, and livesave is eight lowercase letters,
    // so this name matches the pattern exactly and only the live id keeps it.
    const std::string live = "file.txt.new-" + std::to_string(::getppid()) + "-livesave";
    struct Leftover {
        std::string name;
        enum Kind { File, HardLinkElsewhere, LinkNowhere, LinkElsewhere, Folder } kind;
        bool removed;
    };
    // Only the first two entries are plain files matching the pattern with a dead id, so they
    // alone must go. The hard link shares its data with elsewhere.txt, so writing through it would
    // show up when elsewhere.txt is read.
    const std::vector<Leftover> leftovers = {
        {dead + "aaaaaaaa", Leftover::File, true},
        {dead + "a1b2c3d4", Leftover::File, true},
        {"file.txt.new", Leftover::HardLinkElsewhere, false},  // a name of the user's
        {"file.txt.new-backup", Leftover::File, false},
        {"file.txt.new-4194304-aaaaaaaa.bak", Leftover::File, false},
        {"file.txt.new-4194304-aaaaaaa", Leftover::File, false},
        {dead + "bbbbbbbb", Leftover::LinkNowhere, false},  // a save never makes a link
        {dead + "cccccccc", Leftover::LinkElsewhere, false},
        {dead + "dddddddd", Leftover::Folder, false},
        {live, Leftover::File, false},  // a live process may be saving
        {"other.txt.new-4194304-aaaaaaaa", Leftover::File, false},
    };
    for (const Leftover& leftover : leftovers) {
        const auto path = dir.path() / leftover.name;
        switch (leftover.kind) {
            case Leftover::File:
                writeBytes(path, "the user's");
                break;
            case Leftover::HardLinkElsewhere:
                ASSERT_EQ(::link(elsewhere.c_str(), path.c_str()), 0);
                break;
            case Leftover::LinkNowhere:
                std::filesystem::create_symlink(dir.path() / "nowhere", path);
                break;
            case Leftover::LinkElsewhere:
                std::filesystem::create_symlink(elsewhere, path);
                break;
            case Leftover::Folder:
                std::filesystem::create_directories(path / "inside");
                break;
        }
    }

    // The second save runs after the stale files are already gone and must leave the same entries
    // standing.
    for (const char* content : {"new", "newer"}) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(writeFileAtomically(target, content));
        EXPECT_EQ(readBytes(target), content);
        EXPECT_EQ(readBytes(elsewhere), "untouched");
        for (const Leftover& leftover : leftovers) {
            // symlink_status looks at each entry itself rather than at what it points to, so a
            // dangling link still counts as present. A removed entry may be anything but a regular
            // file, which for these plain files means gone; a kept one may be anything but
            // missing.
            EXPECT_NE(std::filesystem::symlink_status(dir.path() / leftover.name).type(),
                      leftover.removed ? std::filesystem::file_type::regular
                                       : std::filesystem::file_type::not_found)
                << leftover.name;
            if (!leftover.removed && leftover.kind == Leftover::File) {
                EXPECT_EQ(readBytes(dir.path() / leftover.name), "the user's") << leftover.name;
            }
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / (dead + "dddddddd") / "inside"));
}

TEST(AtomicReplace, TargetThatIsAFolderIsLeftAndNoTemporaryFileStays) {
    TempDir dir;
    const auto target = dir.path() / "file.txt";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory(target / "keep");
    EXPECT_FALSE(writeFileAtomically(target, "x\r\n"));
    EXPECT_TRUE(std::filesystem::is_directory(target / "keep"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"file.txt"});
}

// Each failure says why, in the words standard error gets.
TEST(AtomicReplace, FailuresNameTheirCause) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    // The link texts are relative, so a and b point at each other inside dir.
    std::filesystem::create_symlink("b", dir.path() / "a");
    std::filesystem::create_symlink("a", dir.path() / "b");
    writeBytes(dir.path() / "read-only", "x");
    ASSERT_EQ(::chmod((dir.path() / "read-only").c_str(), 0444), 0);
    struct Case {
        const char* name;
        std::filesystem::path target;
        WriteProblem problem;
        int error;
        const char* text;
    };
    // Only the missing folder case names an errno to match; the others pass 0 and are checked by
    // problem and text alone.
    const std::vector<Case> cases = {
        {"missing folder", dir.path() / "no such folder" / "file.txt", WriteProblem::SystemError,
         ENOENT, "No such file or directory"},
        {"a folder at the name", dir.path() / "folder", WriteProblem::NotAFile, 0,
         "something other than a file"},
        {"links in a circle", dir.path() / "a", WriteProblem::LinkLoop, 0, "circle"},
        {"read-only", dir.path() / "read-only", WriteProblem::ReadOnly, 0, "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WriteResult result = writeFileAtomically(c.target, "x");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.problem, c.problem);
        if (c.error != 0) {
            EXPECT_EQ(result.error, c.error);
        }
        // Each result's text must contain the case's phrase; for the missing folder, that phrase
        // is the system's own description of ENOENT.
        EXPECT_NE(writeProblemText(result).find(c.text), std::string::npos)
            << writeProblemText(result);
    }
    // The settings writer passes the system's errno through when its folder is missing.
    EXPECT_EQ(writeSettingsFile(dir.path() / "no such folder", Settings{}).error, ENOENT);
}

// Two processes save the same file over and over while this one reads it:
// every save succeeds, and every read sees one whole version.
TEST(AtomicReplace, TwoProcessesSavingTheSameFileNeverSpoilIt) {
    TempDir dir;
    const auto target = dir.path() / "TK222.INI";
    // The versions differ in length, 302 and 202 bytes, so a read that mixes them, is cut short or
    // finds no file at all matches neither; readBytes returns an empty string for a file it cannot
    // open.
    const std::string versions[2] = {std::string(300, 'a') + "\r\n",
                                     std::string(200, 'b') + "\r\n"};
    ASSERT_TRUE(writeFileAtomically(target, versions[0]));
    constexpr int kSaves = 400;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int failures = 0;
            // The failure count is capped at 100 because an exit status keeps only its low eight
            // bits, so 256 failures would read as 0; _exit ends the child without running the test
            // framework's exit handlers.
            for (int i = 0; i < kSaves; ++i)
                failures += writeFileAtomically(target, versions[c]) ? 0 : 1;
            ::_exit(std::min(failures, 100));
        }
    }
    int reads = 0;
    int spoiled = 0;
    int running = 2;
    // Reads go on until both children have been reaped, so they overlap the whole run of saves.
    while (running > 0) {
        const std::string read = readBytes(target);
        ++reads;
        if (read != versions[0] && read != versions[1]) ++spoiled;
        for (pid_t& child : children) {
            int status = 0;
            // WNOHANG returns 0 while a child is still running; a reaped child is set to 0 so it
            // is not waited for again.
            if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status));
                EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
                child = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(spoiled, 0) << "of " << reads << " reads";
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"TK222.INI"});
}

// The disk fills up in the middle of a save (a file size limit stands in for
// it): the save says so, the old file stays and no temporary file is left.
TEST(AtomicReplace, ASaveThatRunsOutOfSpaceLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const auto target = dir.path() / "TK222.INI";
    ASSERT_TRUE(writeFileAtomically(target, "old\r\n"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // A 100-byte limit stops the 1000-byte save partway through.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(writeFileAtomically(target, std::string(1000, 'x')) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The child exits 0 only when the save reported failure, so a nonzero status means the save
    // claimed success.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(readBytes(target), "old\r\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"TK222.INI"});
}

// A write that returns 0 makes no progress and would return 0 again.
TEST(AtomicReplace, WriteAllStopsAtAWriteThatWritesNothing) {
    // calls is static so the lambdas can reach it without capturing, and it is reset because a
    // static keeps its value between runs of the test.
    static int calls = 0;
    calls = 0;
    const WriteCall noProgressOnce = [](int, const void*, std::size_t size) -> ssize_t {
        return ++calls == 1 ? 0 : static_cast<ssize_t>(size);
    };
    // The descriptor -1 is never used, since the fake call does the writing.
    EXPECT_FALSE(writeAll(-1, "content", noProgressOnce));
    EXPECT_EQ(calls, 1);

    calls = 0;
    const WriteCall shortWrites = [](int, const void*, std::size_t size) -> ssize_t {
        ++calls;
        return size > 3 ? 3 : static_cast<ssize_t>(size);
    };
    EXPECT_TRUE(writeAll(-1, "content", shortWrites));
    // content is 7 bytes, written as 3, 3 and 1, so there are three calls.
    EXPECT_EQ(calls, 3);
}

TEST(LineSplitting, LineEndsOfEveryKind) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // A final line without a line end still counts, while text ending in a line end gives no extra
    // empty line, so "\r\n" alone is one empty line.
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
        // The second argument caps the number of lines, and 10 is more than any case has.
        EXPECT_EQ(splitLines(c.text, 10), c.lines);
    }
    EXPECT_EQ(splitLines("1\n2\n3\n4\n", 2), (std::vector<std::string>{"1", "2"}));
    // With a cap of 2, only the first two of four lines come back. A third argument cuts long
    // lines, so abcdef becomes abc and its rest, def, is dropped rather than made a new line.
    EXPECT_EQ(splitLines("abcdef\nxy", 5, 3), (std::vector<std::string>{"abc", "xy"}));
}

}  // namespace
}  // namespace tekora
