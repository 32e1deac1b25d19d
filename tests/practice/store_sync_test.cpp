// A recorded solve survives a power cut only when its bytes reached the disk
// before the record call returned: whatever file of the store was written for
// it (the write-ahead log, or the database and its journal) must be synced
// after its last write and before the caller hears of the solve. The order is
// observed, not assumed: practice_record records one solve under strace, and
// the trace is read back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::readBytes;
using testing::TempDir;

// One traced call: its name, the file of its first descriptor argument
// (strace -y), its first quoted string and its result.
struct Call {
    std::string name;
    std::string file;
    std::string text;
    long long result = -1;
};

// Reads "[pid] name(args) = result" lines of `strace -f -y`; others (signals,
// exits) are skipped.
std::vector<Call> parseTrace(const std::string& trace) {
    std::vector<Call> calls;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find_first_not_of("0123456789 ");
        const std::size_t open = line.find('(', at);
        // strace pads short calls: "fsync(3</x>)      = 0".
        const std::size_t equals = line.rfind(" = ");
        const std::size_t close =
            equals == std::string::npos ? equals : line.find_last_not_of(' ', equals);
        if (at == std::string::npos || open == std::string::npos || close == std::string::npos ||
            close < open || line[close] != ')') {
            continue;
        }
        Call call;
        call.name = line.substr(at, open - at);
        call.result = std::atoll(line.c_str() + equals + 3);
        const std::string args = line.substr(open + 1, close - open - 1);
        // The first argument's file: "3</path>" or "AT_FDCWD</path>".
        const std::size_t fileStart = args.find('<');
        const std::size_t comma = args.find(',');
        if (fileStart != std::string::npos && (comma == std::string::npos || fileStart < comma)) {
            const std::size_t fileEnd = args.find('>', fileStart);
            if (fileEnd != std::string::npos) {
                call.file = args.substr(fileStart + 1, fileEnd - fileStart - 1);
            }
        }
        // The first quoted string, escapes kept as strace wrote them.
        const std::size_t quote = args.find('"');
        if (quote != std::string::npos) {
            std::size_t i = quote + 1;
            while (i < args.size() && args[i] != '"') i += args[i] == '\\' ? 2 : 1;
            call.text = args.substr(quote + 1, std::min(i, args.size()) - quote - 1);
        }
        calls.push_back(call);
    }
    return calls;
}

bool isWrite(const Call& c) {
    return (c.name == "write" || c.name == "pwrite64" || c.name == "writev" ||
            c.name == "pwritev") &&
           c.result > 0;
}

bool isSync(const Call& c) {
    return (c.name == "fsync" || c.name == "fdatasync") && c.result == 0;
}

TEST(RecordSync, WhatARecordWroteIsSyncedBeforeItIsReported) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    const std::string store = folder + "/practice.sqlite3";
    const std::string out = folder + "/out.txt";
    const std::string trace = folder + "/trace.txt";
    // The sanitizer build's leak check cannot run under ptrace; only the
    // order of the calls matters here.
    const std::string command =
        std::string("strace -E ASAN_OPTIONS=detect_leaks=0 -f -y -qq -o '") + trace +
        "' -e trace=openat,write,pwrite64,writev,pwritev,fsync,fdatasync '" +
        TEKORA_PRACTICE_RECORD_TOOL + "' '" + store + "' once > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<Call> calls = parseTrace(readBytes(trace));

    // The record call lies between the two reports on standard output.
    std::optional<std::size_t> marker, report;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!isWrite(calls[i]) || calls[i].file != out) continue;
        (marker ? report : marker) = i;
    }
    ASSERT_TRUE(marker && report) << "no reports in the trace";
    ASSERT_NE(readBytes(out).find("recording\n"), std::string::npos);

    int filesWritten = 0;
    for (const std::string suffix : {"", "-wal", "-journal"}) {
        SCOPED_TRACE("practice.sqlite3" + suffix);
        const std::string file = store + suffix;
        std::optional<std::size_t> lastWrite, syncAfter;
        for (std::size_t i = *marker + 1; i < *report; ++i) {
            if (calls[i].file != file) continue;
            if (isWrite(calls[i])) {
                lastWrite = i;
                syncAfter.reset();
            } else if (isSync(calls[i]) && lastWrite) {
                syncAfter = i;
            }
        }
        if (!lastWrite) continue;
        ++filesWritten;
        EXPECT_TRUE(syncAfter.has_value()) << "written but not synced before the solve's id "
                                              "was handed out";
    }
    EXPECT_GT(filesWritten, 0) << "the record wrote nothing to the store's files";

    // The new store's own name is on disk before anything is recorded in it.
    std::optional<std::size_t> created, folderSynced;
    for (std::size_t i = 0; i < *marker; ++i) {
        const Call& c = calls[i];
        if (c.name == "openat" && c.text == store && !created) created = i;
        if (created && isSync(c) && c.file == folder) folderSynced = i;
    }
    ASSERT_TRUE(created.has_value());
    EXPECT_TRUE(folderSynced.has_value()) << "the folder is not synced after the store was made";
}

}  // namespace
}  // namespace tekora::practice
