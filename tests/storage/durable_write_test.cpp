// Replacing a file survives a power cut only when the system calls come in
// the right order: the new content is written to a file beside the target and
// synced to disk, then renamed over the target, then the folder is synced so
// that the rename itself is on disk. The order is observed, not assumed: a
// small program saves both files through the storage library under strace,
// and the trace is read back. Nothing here depends on the temporary file's
// name; it is whatever the rename moves into place.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "storage/temp_dir.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::TempDir;

// One system call of the trace: name, the file each descriptor argument
// stands for (strace -y), the quoted strings and the result.
struct Call {
    std::string name;
    std::vector<std::string> fdPaths;
    std::vector<std::string> strings;
    long long result = -1;
    std::string line;
};

std::vector<Call> parseTrace(const std::string& text) {
    static const std::regex kCall(R"(^(?:\d+ +)?(\w+)\((.*)\) += (-?\d+))");
    static const std::regex kFd(R"((?:\d+|AT_FDCWD)<([^>]*)>)");
    static const std::regex kString(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<Call> calls;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, kCall)) continue;
        Call call;
        call.name = m[1];
        call.result = std::stoll(m[3]);
        call.line = line;
        const std::string args = m[2];
        for (auto it = std::sregex_iterator(args.begin(), args.end(), kFd);
             it != std::sregex_iterator(); ++it) {
            call.fdPaths.push_back((*it)[1]);
        }
        for (auto it = std::sregex_iterator(args.begin(), args.end(), kString);
             it != std::sregex_iterator(); ++it) {
            call.strings.push_back((*it)[1]);
        }
        calls.push_back(call);
    }
    return calls;
}

// Path named by a rename argument: relative ones are relative to the folder
// the program works in (its descriptor argument, or its working folder).
std::string resolved(const std::string& name, const std::string& base) {
    if (!name.empty() && name.front() == '/') return name;
    return (std::filesystem::path(base) / name).lexically_normal().string();
}

struct Rename {
    std::size_t index;
    std::string from, to;
};

std::vector<Rename> renamesOf(const std::vector<Call>& calls, const std::string& folder) {
    std::vector<Rename> renames;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (c.result != 0 || c.strings.size() < 2) continue;
        if (c.name == "rename") {
            renames.push_back({i, resolved(c.strings[0], folder), resolved(c.strings[1], folder)});
        } else if ((c.name == "renameat" || c.name == "renameat2") && c.fdPaths.size() >= 2) {
            renames.push_back(
                {i, resolved(c.strings[0], c.fdPaths[0]), resolved(c.strings[1], c.fdPaths[1])});
        }
    }
    return renames;
}

bool isWrite(const Call& c) {
    return c.name == "write" || c.name == "pwrite64" || c.name == "writev" || c.name == "pwritev";
}

bool isSync(const Call& c) {
    return (c.name == "fsync" || c.name == "fdatasync") && c.result == 0;
}

bool onPath(const Call& c, const std::string& path) {
    return !c.fdPaths.empty() && c.fdPaths.front() == path;
}

TEST(DurableWrite, DataSyncedBeforeTheRenameAndTheFolderAfter) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    const std::string trace = folder + "/trace.txt";
    // The sanitizer build's leak check cannot run under ptrace; in this run
    // only the order of the calls matters (other builds ignore the variable).
    const std::string command =
        std::string("strace -E ASAN_OPTIONS=detect_leaks=0 -f -y -qq -o '") + trace +
        "' -e trace=openat,open,creat,write,pwrite64,writev,pwritev,"
        "fsync,fdatasync,rename,renameat,renameat2,close '" +
        TEKORA_SAVE_FILES_TOOL + "' '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << "strace could not run the saving program: " << command;
    const std::vector<Call> calls = parseTrace(readBytes(trace));
    ASSERT_FALSE(calls.empty());
    const std::vector<Rename> renames = renamesOf(calls, folder);

    for (const char* name : {"TK222.INI", "C22Jotai.tmp"}) {
        SCOPED_TRACE(name);
        const std::string target = folder + "/" + name;
        std::optional<Rename> placing;
        for (const Rename& r : renames) {
            if (r.to == target) {
                EXPECT_FALSE(placing.has_value()) << "renamed into place twice";
                placing = r;
            }
        }
        ASSERT_TRUE(placing.has_value()) << "no rename onto " << target;
        const std::string& temporary = placing->from;
        EXPECT_NE(temporary, target);
        EXPECT_EQ(std::filesystem::path(temporary).parent_path(), folder)
            << "the new content must wait in the same folder to be renamed atomically";

        // Before the rename: the content is written to the temporary file and
        // synced after the last write.
        std::optional<std::size_t> lastWrite, syncAfterWrite;
        long long written = 0;
        for (std::size_t i = 0; i < placing->index; ++i) {
            const Call& c = calls[i];
            if (!onPath(c, temporary)) continue;
            if (isWrite(c) && c.result > 0) {
                lastWrite = i;
                syncAfterWrite.reset();
                written += c.result;
            }
            if (isSync(c) && lastWrite) syncAfterWrite = i;
        }
        ASSERT_TRUE(lastWrite.has_value()) << "nothing written to " << temporary;
        EXPECT_TRUE(syncAfterWrite.has_value())
            << "the data of " << temporary << " is not synced before the rename";
        EXPECT_EQ(written, static_cast<long long>(readBytes(target).size()));

        // After the rename: the folder itself is synced.
        bool folderSynced = false;
        for (std::size_t i = placing->index + 1; i < calls.size(); ++i) {
            if (isSync(calls[i]) && onPath(calls[i], folder)) folderSynced = true;
        }
        EXPECT_TRUE(folderSynced) << "the folder is not synced after the rename";
    }
}

}  // namespace
}  // namespace tekora
