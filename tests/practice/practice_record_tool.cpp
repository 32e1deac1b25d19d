// Records solves into a practice store through the store library, for the
// tests that kill it or trace its system calls:
//
//     practice_record <store> loop <writer> <first>
//         records solve n = first, first + 1, … until killed, each into the
//         practice session, with time n, scramble "<writer>-<n>" and comment
//         "writer <writer> solve <n>". After each record call has returned
//         Saved, writes "<id> <n>" to standard output as one 32-byte record.
//     practice_record <store> once
//         writes "recording\n", records one solve, then writes its id and a
//         line end.
//     practice_record <store> hold <ms>
//         takes the store's write lock as another program's long import
//         would, writes "held\n", keeps it for <ms> milliseconds and lets go.
//
// Exit status 2 when the store did not open for writing, 3 when a record
// failed (the reason on standard error).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sqlite3.h>

#include "practice/practice_store.h"

namespace {

using namespace tekora::practice;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool writeOut(const std::string& text) {
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    if (!((mode == "loop" && argc == 5) || (mode == "once" && argc == 3) ||
          (mode == "hold" && argc == 4))) {
        std::fprintf(stderr,
                     "usage: %s <store> loop <writer> <first> | <store> once | <store> hold <ms>\n",
                     argv[0]);
        return 2;
    }
    if (mode == "hold") {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
        sqlite3_busy_timeout(db, 10000);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
        if (!writeOut("held\n")) return 4;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoll(argv[3])));
        const int committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return committed == SQLITE_OK ? 0 : 3;
    }
    OpenedStore opened = openPracticeStore(argv[1]);
    if (!std::holds_alternative<open_result::Opened>(opened.result)) {
        const auto* cannot = std::get_if<open_result::CannotOpen>(&opened.result);
        std::fprintf(stderr, "the store did not open for writing (outcome %zu%s%s)\n",
                     opened.result.index(), cannot ? ": " : "",
                     cannot ? cannot->reason.c_str() : "");
        return 2;
    }
    const SessionResult session = opened.store.practiceSession(nowMs());
    if (session.status != WriteStatus::Saved) {
        std::fprintf(stderr, "no practice session: %s\n", session.error.c_str());
        return 3;
    }
    if (mode == "once") {
        if (!writeOut("recording\n")) return 4;
        Solve solve;
        solve.timeMs = 4321;
        solve.dateMs = nowMs();
        const AddResult added = opened.store.recordSolve(session.session.id, solve);
        if (added.status != WriteStatus::Saved) {
            std::fprintf(stderr, "record failed: %s\n", added.error.c_str());
            return 3;
        }
        return writeOut(std::to_string(added.id) + "\n") ? 0 : 4;
    }

    const long long writer = std::atoll(argv[3]);
    for (long long n = std::atoll(argv[4]);; ++n) {
        Solve solve;
        solve.timeMs = n;
        solve.scramble = std::to_string(writer) + "-" + std::to_string(n);
        solve.comment = "writer " + std::to_string(writer) + " solve " + std::to_string(n);
        solve.dateMs = nowMs();
        const auto recordStart = std::chrono::steady_clock::now();
        const AddResult added = opened.store.recordSolve(session.session.id, solve);
        const auto recordTime = std::chrono::steady_clock::now() - recordStart;
        if (added.status != WriteStatus::Saved) {
            std::fprintf(stderr, "record %lld failed: %s\n", n, added.error.c_str());
            return 3;
        }
        char record[33];
        std::snprintf(record, sizeof record, "%15lld %15lld\n", static_cast<long long>(added.id),
                      n);
        if (!writeOut(std::string(record, 32))) return 4;
        // A breath between records, as between a learner's solves, as long as
        // the record took (at least 1 ms): two copies writing back to back
        // could starve the other of the lock beyond its busy timeout, which no
        // user meets. On a loaded machine a commit takes tens of milliseconds,
        // and a fixed 1 ms gap was once too short for the other copy to open.
        std::this_thread::sleep_for(std::max<std::chrono::steady_clock::duration>(
            recordTime, std::chrono::milliseconds(1)));
    }
}
