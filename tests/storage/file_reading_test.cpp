// Reading whatever stands at a file's name: the reader must come back at
// once with an answer, whatever a user (or another program) put there. Each
// read runs in a child process, so that a reader that blocks fails the test
// instead of hanging it.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/settings_file.h"
#include "storage/temp_dir.h"
#include "storage/text_file.h"
#include "storage/whole_file.h"

namespace tekora {
namespace {

using testing::TempDir;
using testing::writeBytes;

// What a read found, in a few bits that fit an exit status.
int summary(const TextLines& read) {
    return static_cast<int>(read.status) * 16 + static_cast<int>(read.kind) * 4 +
           (read.lines.empty() ? 0 : 1) + (read.firstLongLine != 0 ? 2 : 0);
}

// Runs `body` in a child process and returns its exit status; nothing when the
// child was still running after `limit` (it is then killed).
std::optional<int> inChild(const std::function<int()>& body,
                           std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    if (child < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

TEST(FileReading, WhateverStandsAtTheNameIsAnsweredAtOnce) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_symlink("loop-b", dir.path() / "loop-a");
    std::filesystem::create_symlink("loop-a", dir.path() / "loop-b");
    // Two gigabytes of one line, held sparse on disk.
    const auto huge = dir.path() / "huge";
    writeBytes(huge, "");
    ASSERT_EQ(::truncate(huge.c_str(), 2LL << 30), 0);
    writeBytes(dir.path() / "file", " 100\r\n-1\r\n");

    struct Case {
        const char* name;
        std::filesystem::path path;
        ReadStatus status;
        FileKind kind;
        int error;  // -1: not checked
        std::size_t lines;
        std::size_t firstLongLine;
    };
    std::vector<Case> cases = {
        {"a file", dir.path() / "file", ReadStatus::Ok, FileKind::Regular, 0, 2, 0},
        {"nothing", dir.path() / "none", ReadStatus::Absent, FileKind::Unknown, ENOENT, 0, 0},
        {"a pipe no one writes to", fifo, ReadStatus::Unreadable, FileKind::Other, 0, 0, 0},
        {"a folder", dir.path() / "folder", ReadStatus::Unreadable, FileKind::Folder, 0, 0, 0},
        {"links in a circle", dir.path() / "loop-a", ReadStatus::Unreadable, FileKind::Unknown,
         ELOOP, 0, 0},
        {"a path through a file", dir.path() / "file" / "x", ReadStatus::Unreadable,
         FileKind::Unknown, ENOTDIR, 0, 0},
        {"a device", "/dev/zero", ReadStatus::Unreadable, FileKind::Other, 0, 0, 0},
        {"one line of two gigabytes", huge, ReadStatus::Ok, FileKind::Regular, 0, 1, 1},
    };
    // The kernel's log: a file that says it is empty and blocks a reader
    // until the kernel writes; reading it takes the messages away from the
    // system's log. Where the tests may open it, it must read as empty.
    if (::access("/proc/kmsg", R_OK) == 0) {
        cases.push_back(
            {"the kernel's log", "/proc/kmsg", ReadStatus::Ok, FileKind::Regular, -1, 0, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLines expected{c.status, std::vector<std::string>(c.lines), c.error, c.kind,
                                 c.firstLongLine};
        const std::optional<int> found =
            inChild([&] { return summary(readTextLines(c.path, 14)); });
        ASSERT_TRUE(found.has_value()) << "the reader blocked";
        EXPECT_EQ(*found, summary(expected));
        // The same in this process, for the details.
        const TextLines read = readTextLines(c.path, 14);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.kind, c.kind);
        if (c.error >= 0) {
            EXPECT_EQ(read.error, c.error);
        }
        EXPECT_EQ(read.lines.size(), c.lines);
        EXPECT_EQ(read.firstLongLine, c.firstLongLine);
        for (const std::string& line : read.lines) EXPECT_LE(line.size(), kMaxLineLength);
    }
}

// Another program swaps the settings file for a pipe and back as fast as it
// can while the program reads it: a reader that looks at the name and then
// opens it (waiting) sooner or later opens the pipe and waits for good.
TEST(FileReading, AFileSwappedForAPipeNeverBlocksTheReader) {
    TempDir dir;
    const auto name = settingsPath(dir.path());
    const auto file = dir.path() / "file";
    const auto fifo = dir.path() / "fifo";
    // The swapper is a process of its own, started before the reader: a
    // reader forked from a process with a second thread could inherit a lock
    // that thread held (the sanitizers' allocator's), and wait on it for good.
    const pid_t swapper = ::fork();
    ASSERT_NE(swapper, -1);
    if (swapper == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
        for (;;) {
            writeBytes(file, " 1\r\n");
            std::rename(file.c_str(), name.c_str());
            ::mkfifo(fifo.c_str(), 0600);
            std::rename(fifo.c_str(), name.c_str());
        }
    }
    const std::optional<int> outcome = inChild(
        [&] {
            int answers = 0;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (std::chrono::steady_clock::now() < end) {
                readSettingsFile(dir.path());
                ++answers;
            }
            return answers > 0 ? 0 : 1;
        },
        std::chrono::seconds(5));
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    ASSERT_TRUE(outcome.has_value()) << "the reader blocked on the pipe";
    EXPECT_EQ(*outcome, 0);
}

// A whole file read (another timer's backup): to its end, however large the
// file said it was, and never more than the limit; a pipe refused at once.
TEST(WholeFileReading, ReadsToTheEndWithinTheLimit) {
    TempDir dir;
    writeBytes(dir.path() / "ten", "0123456789");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::size_t limit;
        bool read;
        const char* holds;  // what the content or the problem holds
    };
    const Case cases[] = {
        // A file of the system says it is empty and holds more.
        {"/proc/self/status", "/proc/self/status", 1 << 20, true, "\nPid:"},
        {"a file at the limit", dir.path() / "ten", 10, true, "0123456789"},
        {"a file past the limit", dir.path() / "ten", 9, false, "larger than"},
        {"a pipe", dir.path() / "pipe", 1 << 20, false, "not a regular file"},
        {"a folder", dir.path(), 1 << 20, false, "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<int> answered = inChild([&] {
            const WholeFile read = readWholeFile(c.file, c.limit);
            const std::string& text = read.ok ? read.content : read.problem;
            return (read.ok == c.read ? 1 : 0) + (text.find(c.holds) != std::string::npos ? 2 : 0);
        });
        EXPECT_EQ(answered, 3);
    }
}

}  // namespace
}  // namespace tekora
