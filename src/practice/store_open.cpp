// Opening the practice store. The file is looked at through a read-only
// connection first (its version, its integrity) and written only once it is
// known to be this program's, current or older, and healthy, and the user has
// left it writable. A symbolic link at its name is followed only where the
// settings file would follow one (storage/text_file.h).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "practice/practice_store.h"
#include "practice/set_aside.h"
#include "practice/sqlite_handle.h"
#include "practice/store_schema.h"
#include "storage/text_file.h"

namespace tekora::practice {

// Builds stores for the openers (the constructor and the file's bookkeeping
// are private).
struct StoreOpening {
    static PracticeStore make(sql::Connection db, bool savesToFile, int schemaVersion) {
        return PracticeStore(std::unique_ptr<sqlite3, PracticeStore::Close>(db.release()),
                             savesToFile, schemaVersion);
    }
    // A store that writes `file`: it keeps an eye on the log files beside it.
    static void writesTo(PracticeStore& store, const std::filesystem::path& file,
                         int busyTimeoutMs) {
        store.file_ = file;
        store.busyTimeoutMs_ = busyTimeoutMs;
        store.rememberLogFiles();
    }
    // A store that reads `file` without locks, as it was at `identity`.
    static void readsUnlocked(PracticeStore& store, const std::filesystem::path& file,
                              const PracticeStore::FileIdentity& identity) {
        store.file_ = file;
        store.unlockedRead_ = identity;
    }
    static std::optional<PracticeStore::FileIdentity> identityOf(
        const std::filesystem::path& file) {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0) return std::nullopt;
        return PracticeStore::FileIdentity{
            static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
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

bool isBusy(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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
    return {StoreOpening::make(memoryStore(seed), false, kSchemaVersion), std::move(result)};
}

std::filesystem::path besideName(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// SQLite's files beside a store: its write-ahead log and the log's shared
// index (while a copy of the program has the store open, and after a kill),
// and a rollback journal (a file of another journal mode).
struct Companions {
    bool log = false;
    bool logEmpty = true;
    bool sharedMemory = false;
    bool journal = false;
    bool any() const { return log || sharedMemory || journal; }
};

struct CompanionLook {
    Companions found;
    std::optional<std::string> untrustedLink;  // why one may not be used
};

// What lies beside the store. SQLite follows a link it finds at a log's name
// and would write through it, so a log that is a link is judged like the
// store's own name.
CompanionLook lookBeside(const std::filesystem::path& file) {
    CompanionLook look;
    const struct {
        const char* suffix;
        bool* present;
    } names[] = {{"-wal", &look.found.log},
                 {"-shm", &look.found.sharedMemory},
                 {"-journal", &look.found.journal}};
    for (const auto& name : names) {
        const std::filesystem::path companion = besideName(file, name.suffix);
        struct stat info {};
        if (::lstat(companion.c_str(), &info) != 0) continue;
        *name.present = true;
        if (S_ISLNK(info.st_mode)) {
            std::filesystem::path target;
            const tekora::WriteResult followed = resolveTrustedLinks(companion, target);
            if (!followed) {
                look.untrustedLink =
                    companion.filename().string() + ": " + writeProblemText(followed);
                return look;
            }
        }
        if (name.present == &look.found.log) {
            look.found.logEmpty = ::stat(companion.c_str(), &info) == 0 && info.st_size == 0;
        }
    }
    return look;
}

// The file's own name, through the links that may be followed; otherwise why
// not, as an open result.
std::variant<std::filesystem::path, OpenResult> storeName(const std::filesystem::path& file) {
    std::filesystem::path resolved;
    const tekora::WriteResult followed = resolveTrustedLinks(file, resolved);
    switch (followed.problem) {
        case tekora::WriteProblem::None:
            return resolved;
        case tekora::WriteProblem::UntrustedLink:
            return OpenResult(UntrustedLink{writeProblemText(followed)});
        default:
            return OpenResult(CannotOpen{writeProblemText(followed), {}});
    }
}

// What the read-only look at an existing file found.
struct Probe {
    enum class Kind { Healthy, Damaged, Newer, NotAStore, Busy, Error } kind = Kind::Error;
    int version = 0;
    std::string message;
    sql::Connection connection;  // open read-only when Healthy
};

Probe failedWith(Probe probe, int code, std::string message) {
    probe.kind = isDamage(code) ? Probe::Kind::Damaged
                 : isBusy(code) ? Probe::Kind::Busy
                                : Probe::Kind::Error;
    probe.message = std::move(message);
    probe.connection.reset();
    return probe;
}

// Opens the file read-only and reads its version; a version-0 file holding
// tables is someone else's database. With `check`, every page and every index
// is checked against its table as well: a file that fails is one whose solves
// the store can no longer vouch for.
Probe probeWith(const std::string& name, int flags, const OpenOptions& options, bool check) {
    Probe probe;
    sql::Opening opening = sql::openConnection(name, flags);
    if (!opening.connection) return failedWith(std::move(probe), opening.code, opening.message);
    probe.connection = std::move(opening.connection);
    sqlite3* db = probe.connection.get();
    sqlite3_busy_timeout(db, options.busyTimeoutMs);

    sql::Statement version(db, "PRAGMA user_version");
    const int read = version.step();
    if (read != SQLITE_ROW) return failedWith(std::move(probe), read, sql::errorText(db));
    probe.version = static_cast<int>(version.int64(0));
    version.reset();
    if (probe.version > kSchemaVersion) {
        probe.kind = Probe::Kind::Newer;
        probe.connection.reset();
        return probe;
    }
    if (probe.version == 0) {
        sql::Statement tables(db, "SELECT COUNT(*) FROM sqlite_master");
        const int counted = tables.step();
        if (counted != SQLITE_ROW) return failedWith(std::move(probe), counted, sql::errorText(db));
        if (tables.int64(0) > 0) {
            probe.kind = Probe::Kind::NotAStore;
            probe.connection.reset();
            return probe;
        }
    }
    if (check) {
        sql::Statement integrity(db, "PRAGMA integrity_check");
        std::string findings;
        int code;
        while ((code = integrity.step()) == SQLITE_ROW) {
            const std::string line = integrity.text(0);
            if (line == "ok") continue;
            if (!findings.empty()) findings += "; ";
            findings += line;
        }
        if (code != SQLITE_DONE) return failedWith(std::move(probe), code, sql::errorText(db));
        if (!findings.empty()) {
            probe.kind = Probe::Kind::Damaged;
            probe.message = findings;
            probe.connection.reset();
            return probe;
        }
    }
    probe.kind = Probe::Kind::Healthy;
    return probe;
}

// Opened without locks and without making the log's files beside it: for a
// file no one has open (nothing lies beside it), or one no one can be
// writing.
Probe probeUnlocked(const std::filesystem::path& file, const OpenOptions& options, bool check) {
    return probeWith(fileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                     options, check);
}

Probe probeLocked(const std::filesystem::path& file, const OpenOptions& options, bool check) {
    return probeWith(fileUri(file) + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options,
                     check);
}

// The file's header, without SQLite: whether it could be read, whether it is
// a database's, and the version in it (0 for an empty file). Without a
// write-ahead log beside the file the header is the whole truth; reading it
// this way leaves no trace, where SQLite, looking at a file in log mode,
// would make the log's files beside it.
struct Header {
    int error = 0;  // errno when the file could not be read
    bool database = false;
    bool empty = false;
    int version = 0;
};

Header readHeader(const std::filesystem::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";
    Header header;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        header.error = errno;
        return header;
    }
    unsigned char bytes[100];
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    if (got < 0) header.error = errno;
    ::close(fd);
    if (got < 0) return header;
    if (got == 0) {
        header.database = header.empty = true;
        return header;
    }
    if (got != static_cast<ssize_t>(sizeof bytes) ||
        std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
        return header;
    }
    header.database = true;
    // user_version: a big-endian 32-bit signed number at offset 60.
    const std::uint32_t bits = (std::uint32_t{bytes[60]} << 24) | (std::uint32_t{bytes[61]} << 16) |
                               (std::uint32_t{bytes[62]} << 8) | bytes[63];
    header.version = static_cast<std::int32_t>(bits);
    return header;
}

// Looks at an existing file without writing it. A file with nothing beside it
// is read without locks, and so is one that will not be written when SQLite
// could not make the log's files beside it (a folder the user cannot write):
// no one can be writing it then. Damage seen without locks counts only when
// no other copy of the program came to the file meanwhile.
Probe probeFile(const std::filesystem::path& file, bool storeWritable, const Companions& beside,
                const OpenOptions& options) {
    if (!beside.any() || (!storeWritable && !beside.log)) {
        const auto before = StoreOpening::identityOf(file);
        Probe probe = probeUnlocked(file, options, true);
        if (probe.kind != Probe::Kind::Damaged || !storeWritable) return probe;
        if (StoreOpening::identityOf(file) == before && !lookBeside(file).found.any()) {
            return probe;
        }
        return probeLocked(file, options, true);
    }
    Probe probe = probeLocked(file, options, true);
    if (probe.kind == Probe::Kind::Error && !storeWritable) {
        Probe second = probeUnlocked(file, options, true);
        if (second.kind != Probe::Kind::Error) return second;
    }
    return probe;
}

// Settings of a connection that writes the file: waits for another copy's
// lock, and makes every commit durable: the write-ahead log is synced at each
// commit (synchronous=FULL), before the commit returns.
int configureWriter(sqlite3* db, int busyTimeoutMs) {
    sqlite3_busy_timeout(db, busyTimeoutMs);
    int code = sql::exec(db, "PRAGMA foreign_keys = ON");
    if (code == SQLITE_OK) code = sql::exec(db, "PRAGMA synchronous = FULL");
    return code;
}

OpenResult failure(int code, std::string message) {
    if (isBusy(code)) return Busy{std::move(message)};
    return CannotOpen{std::move(message), {}};
}

// Opens the file for writing, brings it to the current version, and turns on
// the write-ahead log (after the version is known, so that a newer file's
// journal mode stays as it was).
OpenedStore openWriter(const std::filesystem::path& file, bool create, const OpenOptions& options,
                       OpenResult success) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sql::Opening opening = sql::openConnection(file.string(), flags);
    if (!opening.connection) return inMemory(failure(opening.code, opening.message));
    sqlite3* db = opening.connection.get();
    if (const int code = configureWriter(db, options.busyTimeoutMs); code != SQLITE_OK) {
        return inMemory(failure(code, sql::errorText(db)));
    }
    const Migration migration = migrate(db);
    if (migration.outcome == Migration::Outcome::Newer) {
        return inMemory(NewerVersion{migration.foundVersion, kSchemaVersion});
    }
    if (migration.outcome == Migration::Outcome::Failed) {
        return inMemory(failure(migration.code, migration.error));
    }
    sql::Statement journal(db, "PRAGMA journal_mode = WAL");
    if (const int code = journal.step(); code != SQLITE_ROW) {
        return inMemory(failure(code, sql::errorText(db)));
    }
    journal.reset();
    // The file's own name must survive a power cut, not only its content.
    if (create) syncFolder(folderOf(file));
    OpenedStore opened{StoreOpening::make(std::move(opening.connection), true, kSchemaVersion),
                       std::move(success)};
    StoreOpening::writesTo(opened.store, file, options.busyTimeoutMs);
    return opened;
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

PracticeStore::PracticeStore()
    : PracticeStore(StoreOpening::make(memoryStore(), false, kSchemaVersion)) {}

OpenedStore openPracticeStore(const std::filesystem::path& name, const OpenOptions& options) {
    auto resolved = storeName(name);
    if (auto* refused = std::get_if<OpenResult>(&resolved)) return inMemory(std::move(*refused));
    const std::filesystem::path file = std::get<std::filesystem::path>(resolved);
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
        if (const CompanionLook beside = lookBeside(file); beside.untrustedLink) {
            return inMemory(UntrustedLink{*beside.untrustedLink});
        }
        return openWriter(file, true, options, Opened{});
    }
    if (!S_ISREG(info.st_mode)) return inMemory(CannotOpen{"not a regular file", {}});

    const CompanionLook beside = lookBeside(file);
    if (beside.untrustedLink) return inMemory(UntrustedLink{*beside.untrustedLink});
    const bool fileWritable = writable(file);
    const bool folderWritable = writable(folder);
    const bool storeWritable = fileWritable && folderWritable;
    if (!beside.found.log) {
        const Header header = readHeader(file);
        if (header.database && header.version > kSchemaVersion) {
            return inMemory(NewerVersion{header.version, kSchemaVersion});
        }
    }
    Probe probe = probeFile(file, storeWritable, beside.found, options);
    switch (probe.kind) {
        case Probe::Kind::Error:
            return inMemory(CannotOpen{probe.message, {}});
        case Probe::Kind::Busy:
            return inMemory(Busy{probe.message});
        case Probe::Kind::Newer:
            return inMemory(NewerVersion{probe.version, kSchemaVersion});
        case Probe::Kind::NotAStore:
            return inMemory(NotAStore{});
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
        return inMemory(ReadOnly{reason}, probe.connection.get());
    }
    probe.connection.reset();
    return openWriter(file, false, options, Opened{});
}

OpenedStore openPracticeStoreForReading(const std::filesystem::path& name,
                                        const OpenOptions& options) {
    auto resolved = storeName(name);
    if (auto* refused = std::get_if<OpenResult>(&resolved)) return inMemory(std::move(*refused));
    const std::filesystem::path file = std::get<std::filesystem::path>(resolved);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return inMemory(Absent{});
        return inMemory(CannotOpen{std::strerror(errno), {}});
    }
    if (!S_ISREG(info.st_mode)) return inMemory(CannotOpen{"not a regular file", {}});
    const CompanionLook beside = lookBeside(file);
    if (beside.untrustedLink) return inMemory(UntrustedLink{*beside.untrustedLink});

    if (!beside.found.log) {
        const Header header = readHeader(file);
        if (header.error != 0) return inMemory(CannotOpen{std::strerror(header.error), {}});
        if (!header.database) {
            return inMemory(CannotOpen{"damaged (not a database); left untouched", {}});
        }
        if (header.version > kSchemaVersion) {
            return inMemory(NewerVersion{header.version, kSchemaVersion});
        }
        // Nothing yet: a store no one has set up.
        if (header.empty) return inMemory(Opened{});
    }

    // Nothing beside the file: no copy of the program has it open, and it is
    // read without locks, making nothing beside it (a full disk, a folder of
    // someone else's). Otherwise it is read like any reader, sharing the log.
    const bool unlocked = !beside.found.any();
    const auto identity = StoreOpening::identityOf(file);
    Probe probe =
        unlocked ? probeUnlocked(file, options, false) : probeLocked(file, options, false);
    bool readUnlocked = unlocked;
    if (!unlocked && probe.kind == Probe::Kind::Error && beside.found.logEmpty &&
        !beside.found.journal) {
        // The log's index could not be made (a full disk): an empty log holds
        // nothing that the file does not.
        probe = probeUnlocked(file, options, false);
        readUnlocked = true;
    }
    switch (probe.kind) {
        case Probe::Kind::Error:
            return inMemory(CannotOpen{probe.message, {}});
        case Probe::Kind::Busy:
            return inMemory(Busy{probe.message});
        case Probe::Kind::Newer:
            return inMemory(NewerVersion{probe.version, kSchemaVersion});
        case Probe::Kind::NotAStore:
            return inMemory(NotAStore{});
        case Probe::Kind::Damaged:
            return inMemory(CannotOpen{"damaged (" + probe.message + "); left untouched", {}});
        case Probe::Kind::Healthy:
            break;
    }
    OpenedStore opened{StoreOpening::make(std::move(probe.connection), false, probe.version),
                       Opened{}};
    if (readUnlocked && identity) StoreOpening::readsUnlocked(opened.store, file, *identity);
    return opened;
}

bool PracticeStore::readingDisturbed() const {
    if (!unlockedRead_) return false;
    return StoreOpening::identityOf(file_) != unlockedRead_ || lookBeside(file_).found.log ||
           lookBeside(file_).found.sharedMemory;
}

}  // namespace tekora::practice
