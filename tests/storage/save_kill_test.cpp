// Saves that never corrupt, with kills and a second copy: two processes
// (storage_save_loop, the storage library in a loop) save both files of the
// program into one folder at the same time, while this test kills one of them
// with SIGKILL at a random moment, reads both files, and starts it again.
//
// Every version is self-checking (its number in every line), and each writer
// reports every save that has finished. After each kill each file must be one
// whole version, never empty or partial, and no older than what its writer had
// already finished: for the killed writer exactly its last finished save or the
// one it was in. At the end a last save must leave no temporary file behind.
//
// TEKORA_SAVE_KILL_SECONDS sets how long it runs (default 3);
// TEKORA_SAVE_KILL_SEED replays the kill moments of a printed seed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "storage/saved_state.h"
#include "storage/settings_file.h"
#include "storage/temp_dir.h"
#include "storage/text_file.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::TempDir;

constexpr long long kWriterBase = 1000000000;

enum FileKind { kSettingsKind, kStateKind };

// The bytes of version `version` of a file, as the save loop writes it,
// spelled out here rather than through the storage code.
std::string versionBytes(FileKind kind, long long version) {
    std::string bytes;
    const auto add = [&bytes](int lines, const std::string& text) {
        for (int i = 0; i < lines; ++i) bytes.append(text).append("\r\n");
    };
    if (kind == kSettingsKind) {
        add(14, ' ' + std::to_string(version));
    } else {
        add(24, ' ' + std::to_string((version % kWriterBase) & 0xFFFFFF));
        add(8, std::to_string(version));
    }
    return bytes;
}

// The version a file holds when it is one whole version, else nothing.
std::optional<long long> versionIn(FileKind kind, const std::string& bytes) {
    const std::size_t end = bytes.find('\r');
    if (end == std::string::npos) return std::nullopt;
    // The last line holds the version in both files.
    const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    if (lastStart == std::string::npos) return std::nullopt;
    const std::string last = bytes.substr(lastStart + 1);
    char* stop = nullptr;
    const long long version = std::strtoll(last.c_str(), &stop, 10);
    if (stop == last.c_str() || version < 0) return std::nullopt;
    if (bytes != versionBytes(kind, version)) return std::nullopt;
    return version;
}

// One copy of the save loop, with the pipe it reports its finished saves on.
struct Writer {
    int id = 0;
    pid_t pid = -1;
    int reports = -1;
    std::string pending;
    long long first = 0;  // first save of the current run
    long long done = -1;  // last save reported finished, over all runs
    long long finishedThisRun = 0;

    void start(const std::filesystem::path& folder) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string writer = std::to_string(id);
            const std::string from = std::to_string(first);
            ::execl(TEKORA_SAVE_LOOP_TOOL, TEKORA_SAVE_LOOP_TOOL, folder.c_str(), writer.c_str(),
                    from.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        reports = fds[0];
        ::fcntl(reports, F_SETFL, O_NONBLOCK);
        finishedThisRun = 0;
    }

    // Takes in the reports that have arrived.
    void drain() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(reports, buffer, sizeof buffer);
            if (got > 0) {
                pending.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        while (pending.size() >= 16) {
            done = std::atoll(pending.substr(0, 16).c_str());
            ++finishedThisRun;
            pending.erase(0, 16);
        }
    }

    // Waits until this run has finished a save, so that a slow start (a
    // sanitizer build on a busy machine) cannot turn every kill into a kill
    // during start-up. False when none came within the limit.
    bool awaitASave(std::chrono::milliseconds limit) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        drain();
        while (finishedThisRun == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{reports, POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left.count()));
            drain();
        }
        return true;
    }

    // SIGKILL; false when it had ended by itself (a save that failed).
    bool kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        drain();  // the pipe is at its end now: every report is in
        ::close(reports);
        pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The newest save of the last run that may have reached its file.
    long long newestPossible() const { return finishedThisRun > 0 ? done + 1 : first; }
};

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

TEST(SavesUnderKill, EachFileIsAlwaysOneWholeVersion) {
    TempDir dir;
    const std::filesystem::path files[2] = {settingsPath(dir.path()), savedStatePath(dir.path())};
    for (FileKind kind : {kSettingsKind, kStateKind}) {
        ASSERT_TRUE(writeFileAtomically(files[kind], versionBytes(kind, 0)));
    }

    const int seconds = envInt("TEKORA_SAVE_KILL_SECONDS", 3);
    const unsigned seed = static_cast<unsigned>(
        envInt("TEKORA_SAVE_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7FFFFFFF)));
    std::cout << "seed " << seed << " (TEKORA_SAVE_KILL_SEED replays it)\n";
    std::mt19937 random(seed);

    Writer writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w].id = w + 1;
        writers[w].first = 1;
        writers[w].start(dir.path());
    }
    // Newest version seen of each writer (index 0: the first file's version
    // 0) in each file; a file never goes back to an older one.
    long long newestSeen[2][3] = {{0, -1, -1}, {0, -1, -1}};

    long long kills = 0, killsInsideASave = 0, checks = 0, corrupt = 0, empty = 0;
    long long older = 0, unexplained = 0, endedByThemselves = 0, neverSaved = 0;
    std::string example;

    auto checkFiles = [&](Writer* killed) {
        std::string read[2];
        for (FileKind kind : {kSettingsKind, kStateKind}) read[kind] = readBytes(files[kind]);
        for (Writer& writer : writers) {
            if (&writer != killed) writer.drain();
        }
        for (FileKind kind : {kSettingsKind, kStateKind}) {
            ++checks;
            const std::optional<long long> version = versionIn(kind, read[kind]);
            if (!version) {
                ++corrupt;
                if (read[kind].empty()) ++empty;
                if (example.empty()) example = files[kind].filename().string() + ": " + read[kind];
                continue;
            }
            const int id = static_cast<int>(*version / kWriterBase);
            const long long n = *version % kWriterBase;
            if (id > 2 || (id == 0 && n != 0)) {
                ++unexplained;
                continue;
            }
            long long& newest = newestSeen[kind][id];
            if (id == 0 ? newestSeen[kind][1] >= 0 || newestSeen[kind][2] >= 0 : n < newest) {
                ++older;
            }
            newest = std::max(newest, n);
            if (id == 0) continue;
            const Writer& writer = writers[id - 1];
            // Never a save its writer had not begun; from the writer just
            // killed, the last save it finished or the one it was in.
            if (n > writer.newestPossible()) ++unexplained;
            if (&writer == killed && n < writer.done) ++older;
        }
    };

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::uniform_int_distribution<int> pause(0, 15000);  // microseconds
    while (std::chrono::steady_clock::now() < end) {
        Writer& victim = writers[random() % 2];
        if (!victim.awaitASave(std::chrono::seconds(10))) ++neverSaved;
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        const pid_t pid = victim.pid;
        if (!victim.kill()) ++endedByThemselves;
        ++kills;
        const std::string mark = ".new-" + std::to_string(pid) + "-";
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().find(mark) != std::string::npos) {
                ++killsInsideASave;
                break;
            }
        }
        checkFiles(&victim);
        victim.first = victim.newestPossible() + 1;
        victim.start(dir.path());
    }
    for (Writer& writer : writers) {
        if (!writer.kill()) ++endedByThemselves;
        ++kills;
    }
    checkFiles(nullptr);
    const long long saves = writers[0].done + writers[1].done;

    std::cout << kills << " kills (" << killsInsideASave << " inside a save), " << checks
              << " checks, about " << saves << " saves of both files; " << corrupt << " corrupt, "
              << empty << " empty, " << older << " older than finished, " << unexplained
              << " unexplained\n";
    EXPECT_EQ(corrupt, 0) << "first: " << example;
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(unexplained, 0);
    EXPECT_EQ(endedByThemselves, 0) << "a save failed";
    EXPECT_EQ(neverSaved, 0) << "a writer finished no save within 10 s of its start";
    // The kills did land inside saves, and the saves went on between them.
    EXPECT_GT(killsInsideASave, 0);
    EXPECT_GT(saves, kills);

    // One more save of each file clears what the killed saves left.
    ASSERT_TRUE(
        writeFileAtomically(files[kSettingsKind], versionBytes(kSettingsKind, 3 * kWriterBase)));
    ASSERT_TRUE(writeFileAtomically(files[kStateKind], versionBytes(kStateKind, 3 * kWriterBase)));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"C22Jotai.tmp", "TK222.INI"}));
}

}  // namespace
}  // namespace tekora
