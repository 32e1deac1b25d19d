// Opening the practice store. The file is looked at through a read-only
// connection first (its version, its integrity) and written only once it is
// known to be this program's, current or older, and healthy, and the user has
// left it writable.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "practice/practice_store.h"
#include "practice/set_aside.h"
#include "practice/sqlite_handle.h"
#include "practice/store_schema.h"

namespace tekora::practice {

// Builds stores for openPracticeStore (the constructor is private).
struct StoreOpening {
    static PracticeStore make(sql::Connection db, bool savesToFile) {
        return PracticeStore(std::unique_ptr<sqlite3, PracticeStore::Close>(db.release()),
                             savesToFile);
    }
};

namespace {

using namespace open_result;

std::int64_t clockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Write permission as the user meant it: the mode bits count for root too,
// whom access() lets write anywhere; access() adds a read-only mount.
bool writable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool isDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// "file:" URI of a path, every byte but the plainest percent-encoded.
std::string fileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// A memory database to go on without the file.
sql::Connection memoryDatabase() {
    sql::Opening memory = sql::openConnection(":memory:", SQLITE_OPEN_READWRITE);
    if (!memory.connection) return {};
    sql::exec(memory.connection.get(), "PRAGMA foreign_keys = ON");
    return std::move(memory.connection);
}

// The memory database with the current schema; the file's content, when
// `from` is given, copied in first.
sql::Connection memoryStore(sqlite3* from = nullptr) {
    sql::Connection memory = memoryDatabase();
    if (!memory) return {};
    if (from != nullptr) {
        sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", from, "main");
        if (backup == nullptr) return {};
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK) return {};
    }
    if (migrate(memory.get()).outcome != Migration::Outcome::Current) return {};
    return memory;
}

OpenedStore inMemory(OpenResult result, sqlite3* seed = nullptr) {
    return {StoreOpening::make(memoryStore(seed), false), std::move(result)};
}

// What the read-only look at an existing file found.
struct Probe {
    enum class Kind { Healthy, Damaged, Newer, Error } kind = Kind::Error;
    int version = 0;
    std::string message;
    sql::Connection connection;  // open read-only when Healthy
};

Probe classify(Probe probe, int code, sqlite3* db) {
    probe.kind = isDamage(code) ? Probe::Kind::Damaged : Probe::Kind::Error;
    probe.message = sql::errorText(db);
    probe.connection.reset();
    return probe;
}

Probe probeWith(const std::string& name, int flags, const OpenOptions& options) {
    Probe probe;
    sql::Opening opening = sql::openConnection(name, flags);
    if (!opening.connection) {
        probe.kind = isDamage(opening.code) ? Probe::Kind::Damaged : Probe::Kind::Error;
        probe.message = opening.message;
        return probe;
    }
    probe.connection = std::move(opening.connection);
    sqlite3* db = probe.connection.get();
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    sql::Statement version(db, "PRAGMA user_version");
    const int read = version.step();
    if (read != SQLITE_ROW) return classify(std::move(probe), read, db);
    probe.version = static_cast<int>(version.int64(0));
    version.reset();
    if (probe.version > kSchemaVersion) {
        probe.kind = Probe::Kind::Newer;
        probe.connection.reset();
        return probe;
    }

    // Every page, every index against its table: a file that fails here is
    // one whose solves the store can no longer vouch for.
    sql::Statement check(db, "PRAGMA integrity_check");
    std::string findings;
    int code;
    while ((code = check.step()) == SQLITE_ROW) {
        const std::string line = check.text(0);
        if (line == "ok") continue;
        if (!findings.empty()) findings += "; ";
        findings += line;
    }
    if (code != SQLITE_DONE) return classify(std::move(probe), code, db);
    if (!findings.empty()) {
        probe.kind = Probe::Kind::Damaged;
        probe.message = findings;
        probe.connection.reset();
        return probe;
    }
    probe.kind = Probe::Kind::Healthy;
    return probe;
}

std::filesystem::path logOf(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + "-wal");
}

// The version in the file's header, without SQLite: 0 for an empty file,
// nothing when the header is not a database's. Without a write-ahead log
// beside the file the header is the whole truth; reading it this way leaves no
// trace, where SQLite, looking at a file in log mode, would make the log's
// files beside it.
std::optional<int> headerVersion(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char header[100];
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got == 0) return 0;
    if (got != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return std::nullopt;
    }
    // user_version: a big-endian 32-bit signed number at offset 60.
    const std::uint32_t bits = (std::uint32_t{header[60]} << 24) |
                               (std::uint32_t{header[61]} << 16) |
                               (std::uint32_t{header[62]} << 8) | header[63];
    return static_cast<std::int32_t>(bits);
}

// Looks at an existing file without writing it. A store that will not be
// written is read as immutable (no locks, no log files made beside it) when
// there is no log to read, and also when SQLite cannot make the log's files
// beside it (a folder the user cannot write): no one can be writing it then.
Probe probeFile(const std::filesystem::path& file, bool storeWritable, bool hasLog,
                const OpenOptions& options) {
    const auto immutable = [&] {
        return probeWith(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         options);
    };
    if (!storeWritable && !hasLog) return immutable();
    Probe probe = probeWith(file.string(), SQLITE_OPEN_READONLY, options);
    if (probe.kind == Probe::Kind::Error && !storeWritable) {
        Probe second = immutable();
        if (second.kind != Probe::Kind::Error) return second;
    }
    return probe;
}

// Settings of a connection that writes the file: waits for another copy's
// lock, and makes every commit durable: the write-ahead log is synced at each
// commit (synchronous=FULL), before the commit returns.
int configureWriter(sqlite3* db, const OpenOptions& options) {
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    int code = sql::exec(db, "PRAGMA foreign_keys = ON");
    if (code == SQLITE_OK) code = sql::exec(db, "PRAGMA synchronous = FULL");
    return code;
}

// Opens the file for writing, brings it to the current version, and turns on
// the write-ahead log (after the version is known, so that a newer file's
// journal mode stays as it was).
OpenedStore openWriter(const std::filesystem::path& file, bool create, const OpenOptions& options,
                       OpenResult success) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sql::Opening opening = sql::openConnection(file.string(), flags);
    if (!opening.connection) return inMemory(CannotOpen{opening.message, {}});
    sqlite3* db = opening.connection.get();
    if (configureWriter(db, options) != SQLITE_OK) {
        return inMemory(CannotOpen{sql::errorText(db), {}});
    }
    const Migration migration = migrate(db);
    if (migration.outcome == Migration::Outcome::Newer) {
        return inMemory(NewerVersion{migration.foundVersion, kSchemaVersion});
    }
    if (migration.outcome == Migration::Outcome::Failed) {
        return inMemory(CannotOpen{migration.error, {}});
    }
    sql::Statement journal(db, "PRAGMA journal_mode = WAL");
    if (journal.step() != SQLITE_ROW) return inMemory(CannotOpen{sql::errorText(db), {}});
    journal.reset();
    // The file's own name must survive a power cut, not only its content.
    if (create) syncFolder(folderOf(file));
    return {StoreOpening::make(std::move(opening.connection), true), std::move(success)};
}

OpenedStore setAsideAndStartAfresh(const std::filesystem::path& file, const std::string& problem,
                                   const OpenOptions& options) {
    const SetAsideResult moved = setAside(file, options.nowMs.value_or(clockMs()));
    if (!moved.movedTo) {
        return inMemory(
            CannotOpen{"damaged (" + problem + ") and could not be moved: " + moved.error, {}});
    }
    OpenedStore fresh = openWriter(file, true, options, SetAside{*moved.movedTo, problem});
    if (auto* failed = std::get_if<CannotOpen>(&fresh.result)) failed->setAsideTo = moved.movedTo;
    return fresh;
}

}  // namespace

PracticeStore::PracticeStore() : PracticeStore(StoreOpening::make(memoryStore(), false)) {}

OpenedStore openPracticeStore(const std::filesystem::path& file, const OpenOptions& options) {
    const std::filesystem::path folder = folderOf(file);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT) return inMemory(CannotOpen{std::strerror(error), {}});
        struct stat folderInfo {};
        if (::stat(folder.c_str(), &folderInfo) != 0) {
            return inMemory(
                CannotOpen{"folder " + folder.string() + ": " + std::strerror(errno), {}});
        }
        if (!writable(folder)) return inMemory(ReadOnly{"the folder is not writable"});
        return openWriter(file, true, options, Opened{});
    }
    if (!S_ISREG(info.st_mode)) return inMemory(CannotOpen{"not a regular file", {}});

    const bool fileWritable = writable(file);
    const bool folderWritable = writable(folder);
    const bool storeWritable = fileWritable && folderWritable;
    const bool hasLog = ::access(logOf(file).c_str(), F_OK) == 0;
    if (!hasLog) {
        const std::optional<int> version = headerVersion(file);
        if (version && *version > kSchemaVersion) {
            return inMemory(NewerVersion{*version, kSchemaVersion});
        }
    }
    Probe probe = probeFile(file, storeWritable, hasLog, options);
    switch (probe.kind) {
        case Probe::Kind::Error:
            return inMemory(CannotOpen{probe.message, {}});
        case Probe::Kind::Newer:
            return inMemory(NewerVersion{probe.version, kSchemaVersion});
        case Probe::Kind::Damaged:
            // A file the user made read-only is not moved either.
            if (!storeWritable) {
                return inMemory(
                    CannotOpen{"damaged (" + probe.message + ") and read-only: left in place", {}});
            }
            return setAsideAndStartAfresh(file, probe.message, options);
        case Probe::Kind::Healthy:
            break;
    }
    if (!storeWritable) {
        const char* reason =
            !fileWritable ? "the file is not writable" : "the folder is not writable";
        OpenedStore seeded = inMemory(ReadOnly{reason}, probe.connection.get());
        return seeded;
    }
    probe.connection.reset();
    return openWriter(file, false, options, Opened{});
}

}  // namespace tekora::practice
