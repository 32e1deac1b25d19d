// Recorded solves survive kill -9, with a second copy recording meanwhile:
// two processes (practice_record, the store library in a loop) record into one
// store, starting together on a store that does not exist yet, while this test
// kills one of them with SIGKILL at a random moment and starts it again. Each
// reports a solve only after its record call returned Saved.
//
// At the end, with both killed: the file passes SQLite's integrity check,
// nothing was set aside as damaged, there is one practice session (both asked
// for it at once), every reported solve is in the store with its content, and
// the only solves no one reported are at most one a kill (killed between the
// commit and the report).
//
// TEKORA_PRACTICE_KILL_SECONDS sets how long it runs (default 3);
// TEKORA_PRACTICE_KILL_SEED replays the kill moments of a printed seed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "practice/practice_store.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::namesIn;
using testing::RawDatabase;
using testing::TempDir;

constexpr std::size_t kRecordSize = 32;

// One copy of the recording loop and the pipe it reports on.
struct Recorder {
    long long writer = 0;
    pid_t pid = -1;
    int reports = -1;
    std::string pending;
    long long next = 1;  // first solve number of the next run
    long long reportedThisRun = 0;
    std::vector<std::pair<long long, long long>> reported;  // (id, n)

    void start(const std::filesystem::path& store) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string who = std::to_string(writer);
            const std::string from = std::to_string(next);
            ::execl(TEKORA_PRACTICE_RECORD_TOOL, TEKORA_PRACTICE_RECORD_TOOL, store.c_str(), "loop",
                    who.c_str(), from.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        reports = fds[0];
        ::fcntl(reports, F_SETFL, O_NONBLOCK);
        reportedThisRun = 0;
    }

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
        while (pending.size() >= kRecordSize) {
            const long long id = std::atoll(pending.substr(0, 15).c_str());
            const long long n = std::atoll(pending.substr(16, 15).c_str());
            reported.emplace_back(id, n);
            next = n + 2;  // n + 1 may be in the store unreported
            ++reportedThisRun;
            pending.erase(0, kRecordSize);
        }
    }

    // Waits for this run's first report, so that a slow start (a sanitizer
    // build on a busy machine) cannot make every kill a kill during start-up.
    bool awaitARecord(std::chrono::milliseconds limit) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        drain();
        while (reportedThisRun == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{reports, POLLIN, 0};
            ::poll(&ready, 1, static_cast<int>(left.count()));
            drain();
        }
        return true;
    }

    // SIGKILL; false when it had ended by itself (a record that failed).
    bool kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        drain();
        ::close(reports);
        pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

TEST(RecordUnderKill, EveryReportedSolveIsInTheStore) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::filesystem::path store = practiceStorePath(dir.path());
    const int seconds = envInt("TEKORA_PRACTICE_KILL_SECONDS", 3);
    const unsigned seed = static_cast<unsigned>(
        envInt("TEKORA_PRACTICE_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7FFFFFFF)));
    std::cout << "seed " << seed << " (TEKORA_PRACTICE_KILL_SEED replays it)\n";
    std::mt19937 random(seed);

    Recorder recorders[2];
    for (int w = 0; w < 2; ++w) {
        recorders[w].writer = w + 1;
        recorders[w].start(store);
    }
    long long kills = 0, endedByThemselves = 0, neverRecorded = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // A record with its sync takes a few milliseconds: the pauses land kills
    // before, inside and after commits.
    std::uniform_int_distribution<int> pause(0, 20000);  // microseconds
    while (std::chrono::steady_clock::now() < end) {
        Recorder& victim = recorders[random() % 2];
        if (!victim.awaitARecord(std::chrono::seconds(10))) ++neverRecorded;
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        if (!victim.kill()) ++endedByThemselves;
        ++kills;
        victim.start(store);
    }
    for (Recorder& recorder : recorders) {
        if (!recorder.kill()) ++endedByThemselves;
        ++kills;
    }
    EXPECT_EQ(endedByThemselves, 0) << "a record failed (its reason is above)";
    EXPECT_EQ(neverRecorded, 0) << "a copy recorded nothing within 10 s of its start";

    // The file as SQLite sees it, before the store could set anything aside.
    {
        RawDatabase raw(store);
        EXPECT_EQ(raw.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
    OpenedStore opened = openPracticeStore(store);
    ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
        << testing::outcomeName(opened.result);
    for (const std::string& name : namesIn(dir.path())) {
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
    const std::vector<Session> sessions = opened.store.sessions().value;
    ASSERT_EQ(sessions.size(), 1u) << "both copies made a practice session";

    std::map<long long, Solve> inStore;
    for (const Solve& solve : opened.store.solves(sessions.front().id).value) {
        inStore[solve.id] = solve;
    }
    long long reportedCount = 0, missing = 0, wrongContent = 0;
    for (const Recorder& recorder : recorders) {
        for (const auto& [id, n] : recorder.reported) {
            ++reportedCount;
            const auto found = inStore.find(id);
            if (found == inStore.end()) {
                ++missing;
                continue;
            }
            const std::string comment =
                "writer " + std::to_string(recorder.writer) + " solve " + std::to_string(n);
            if (found->second.comment != comment || found->second.timeMs != n) ++wrongContent;
            inStore.erase(found);
        }
    }
    std::cout << kills << " kills, " << reportedCount << " solves reported, " << missing
              << " of them missing, " << inStore.size() << " in the store unreported\n";
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(wrongContent, 0);
    EXPECT_LE(static_cast<long long>(inStore.size()), kills);
    EXPECT_GT(reportedCount, kills) << "the copies hardly recorded between kills";
}

}  // namespace
}  // namespace tekora::practice
