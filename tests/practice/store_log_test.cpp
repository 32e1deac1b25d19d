// The store's log files deleted while a copy of the program records: a
// clean-up tool or a user tidying the folder removes "practice.sqlite3-wal"
// and "-shm". What the recording copy reported as recorded, before and after,
// must still be in the store when that copy is killed with SIGKILL and another
// one opens it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "practice/practice_store.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::RawDatabase;
using testing::TempDir;

// practice_record in its loop, read one 32-byte report at a time.
class RecordingCopy {
  public:
    explicit RecordingCopy(const std::filesystem::path& store) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(TEKORA_PRACTICE_RECORD_TOOL, TEKORA_PRACTICE_RECORD_TOOL, store.c_str(), "loop",
                    "7", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~RecordingCopy() { killNow(); }

    // Waits until `count` more solves were reported (false after 20 s).
    bool awaitReports(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int got = 0; got < count;) {
            pollfd readable{reports_, POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline || ::poll(&readable, 1, 200) < 0) {
                return false;
            }
            if ((readable.revents & (POLLIN | POLLHUP)) == 0) continue;
            char record[32];
            std::size_t filled = 0;
            while (filled < sizeof record) {
                const ssize_t n = ::read(reports_, record + filled, sizeof record - filled);
                if (n <= 0) return false;
                filled += static_cast<std::size_t>(n);
            }
            reported_.insert(std::atoll(record + 16));
            ++got;
        }
        return true;
    }

    void killNow() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(reports_);
        pid_ = -1;
    }

    const std::set<long long>& reported() const { return reported_; }

  private:
    pid_t pid_ = -1;
    int reports_ = -1;
    std::set<long long> reported_;
};

// Another copy of the program with the store open and idle (its window left
// open), in a process of its own: SQLite shares a process's view of a
// store's log index among its connections, so the test's own would not do.
class OpenCopy {
  public:
    explicit OpenCopy(const std::filesystem::path& store) {
        int ready[2];
        int hold[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            {
                RawDatabase db(store, true);
                if (db.value("SELECT count(*) > 0 FROM solves") != "1") ::_exit(1);
                if (::write(ready[1], "1", 1) != 1) ::_exit(1);
                char until;
                while (::read(hold[0], &until, 1) > 0) {
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char said = 0;
        open_ = ::read(ready[0], &said, 1) == 1;
        ::close(ready[0]);
    }
    ~OpenCopy() { close(); }
    bool open() const { return open_; }
    void close() {
        if (pid_ <= 0) return;
        ::close(hold_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int hold_ = -1;
    bool open_ = false;
};

// Alone, the recording copy's closing of the store would fold a lost log
// into the file by itself; with another copy holding the store open (its
// window left open) nothing folds it in but the recording copy's own look.
TEST(LostLogFiles, WhatWasReportedRecordedSurvivesAKill) {
    for (const bool anotherCopyOpen : {false, true}) {
        SCOPED_TRACE(anotherCopyOpen ? "another copy has the store open" : "one copy");
        TempDir dir;
        const std::filesystem::path store = practiceStorePath(dir.path());
        RecordingCopy copy(store);
        ASSERT_TRUE(copy.awaitReports(5));
        std::optional<OpenCopy> other;
        if (anotherCopyOpen) {
            other.emplace(store);
            ASSERT_TRUE(other->open());
        }
        const std::filesystem::path log = store.string() + "-wal";
        const std::filesystem::path index = store.string() + "-shm";
        ASSERT_TRUE(std::filesystem::exists(log));
        std::filesystem::remove(log);
        std::filesystem::remove(index);
        ASSERT_TRUE(copy.awaitReports(10));
        copy.killNow();

        // Looked at while the other copy still has the store open, so that its
        // closing cannot fold anything in first.
        OpenedStore opened = openPracticeStore(store);
        ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
            << testing::outcomeName(opened.result);
        std::set<long long> kept;
        for (const Session& session : opened.store.sessions().value) {
            for (const Solve& solve : opened.store.solves(session.id).value) {
                kept.insert(solve.timeMs);
            }
        }
        for (const long long n : copy.reported()) {
            EXPECT_TRUE(kept.contains(n)) << "solve " << n << " was reported recorded and is gone";
        }
        opened = {};
        other.reset();
        EXPECT_EQ(RawDatabase(store).value("PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
}  // namespace tekora::practice
