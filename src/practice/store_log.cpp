// The practice store's watch over SQLite's log files beside it (the
// write-ahead log "-wal" and its index "-shm"). While the store has its file
// open they are the ones it writes its commits into; deleted behind its back
// (a clean-up tool, a user tidying the folder), the commits go into files no
// one else can see, and a kill loses them. Every write looks first and after:
// a lost log is folded into the store file (a checkpoint through the files
// still open) and the file opened again, with log files others share.

#include <sys/stat.h>

#include "practice/practice_store.h"
#include "practice/sqlite_handle.h"

namespace tekora::practice {

namespace {

struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

std::optional<Identity> logIdentityOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return std::nullopt;
    return Identity{static_cast<std::uint64_t>(info.st_dev),
                    static_cast<std::uint64_t>(info.st_ino)};
}

std::filesystem::path logFileOf(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// The same file as when remembered (unknown then: nothing to compare).
bool unchanged(const std::optional<PracticeStore::FileIdentity>& remembered,
               const std::filesystem::path& file) {
    if (!remembered) return true;
    const std::optional<Identity> now = logIdentityOf(file);
    return now && now->device == remembered->device && now->inode == remembered->inode;
}

}  // namespace

void PracticeStore::rememberLogFiles() {
    log_.reset();
    sharedMemory_.reset();
    if (!savesToFile_ || file_.empty()) return;
    if (const auto found = logIdentityOf(logFileOf(file_, "-wal"))) {
        log_ = FileIdentity{found->device, found->inode, 0, 0};
    }
    if (const auto found = logIdentityOf(logFileOf(file_, "-shm"))) {
        sharedMemory_ = FileIdentity{found->device, found->inode, 0, 0};
    }
}

void PracticeStore::keepLogAttached() {
    if (!savesToFile_ || file_.empty()) return;
    if (!log_ || !sharedMemory_) {
        // Not there yet at the opening: they are now, after a write.
        rememberLogFiles();
        return;
    }
    if (unchanged(log_, logFileOf(file_, "-wal")) &&
        unchanged(sharedMemory_, logFileOf(file_, "-shm"))) {
        return;
    }
    // The commits in the lost log reach the store file through the handles
    // still open on it; then the connection is closed (SQLite deletes no log
    // file while another copy has the store open) and the store opened again.
    sql::exec(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::filesystem::path file = file_;
    const int busyTimeoutMs = busyTimeoutMs_;
    db_.reset();
    OpenedStore reopened = openPracticeStore(file, {busyTimeoutMs, std::nullopt});
    *this = std::move(reopened.store);
}

}  // namespace tekora::practice
