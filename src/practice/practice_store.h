#pragma once
// The practice store: every timed solve, in sessions, and the case trainer's
// attempts and formulas, kept in one SQLite file ("practice.sqlite3" in the
// working folder).
//
// What it promises:
//   - A write reported Saved is committed and synced (write-ahead log with
//     synchronous=FULL, one transaction a write): it survives a kill -9 at any
//     moment and a power cut. Two copies of the program may write at once; a
//     write waits for the other's lock (the busy timeout) instead of failing.
//   - Opening never deletes and never changes a file it cannot use: a damaged
//     file is moved aside and a fresh store starts; a file of a newer version
//     of the program, or one the user made read-only, is left as it is.
//   - Practice always goes on: when the file cannot be written (read-only,
//     newer, cannot open) the store lives in memory for this run, seeded from
//     the file when it could be read, and every write says NotSaved. The open
//     result says which, once, for the window to tell the user.
//   - Nothing throws; every call returns what happened, with SQLite's message
//     when it failed. Messages for a person are the caller's job.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "practice/case_record.h"
#include "practice/solve_record.h"

struct sqlite3;

namespace tekora::practice {

inline constexpr const char* kPracticeStoreFileName = "practice.sqlite3";

// The session created when there is none to practise in. The window shows it
// translated where it shows session names; the store keeps this text.
inline constexpr const char* kDefaultSessionName = "セッション1";

// "practice.sqlite3" in the working folder.
std::filesystem::path practiceStorePath(const std::filesystem::path& folder);

// --- Opening ---------------------------------------------------------------

namespace open_result {
// The file is open for reading and writing (created or brought to the current
// version when needed).
struct Opened {};
// The file was damaged (not a database, or its integrity check failed); it
// now lies at `movedTo` and a fresh, empty store is open at the old path.
struct SetAside {
    std::filesystem::path movedTo;
    std::string problem;  // what SQLite found wrong
};
// The file or its folder is not writable: the store lives in memory, holding
// what the file held; nothing is written.
struct ReadOnly {
    std::string reason;
};
// The file comes from a newer version of the program: left untouched; the
// store lives in memory, empty.
struct NewerVersion {
    int fileVersion = 0;
    int supportedVersion = 0;
};
// The file could not be opened or read (a folder missing, a file locked too
// long, a damaged file that could not be moved): the store lives in memory,
// empty. `setAsideTo` is set when a damaged file was moved but no fresh file
// could be made in its place.
struct CannotOpen {
    std::string reason;  // SQLite's message or errno's words
    std::optional<std::filesystem::path> setAsideTo;
};
// The name is a symbolic link that someone else may have put there (another
// user's link in a folder others may write in, or a log file beside the store
// that is such a link): it is not followed, nothing is read or written
// through it, and the store lives in memory, empty.
struct UntrustedLink {
    std::string reason;
};
// An SQLite database that is not a practice store (version 0 with tables of
// its own): left untouched; the store lives in memory, empty.
struct NotAStore {};
// Another program held the file locked for longer than the busy timeout
// before it could be looked at or brought up to date: nothing was changed,
// the store lives in memory, empty, and opening again later may succeed.
struct Busy {
    std::string reason;
};
// Reading only: there is no file of that name.
struct Absent {};
}  // namespace open_result

using OpenResult =
    std::variant<open_result::Opened, open_result::SetAside, open_result::ReadOnly,
                 open_result::NewerVersion, open_result::CannotOpen, open_result::UntrustedLink,
                 open_result::NotAStore, open_result::Busy, open_result::Absent>;

struct OpenOptions {
    // How long a write waits for another copy of the program's lock.
    int busyTimeoutMs = 5000;
    // The moment that names a damaged file set aside; the clock when unset.
    std::optional<std::int64_t> nowMs;
};

// --- Results -----------------------------------------------------------------

enum class WriteStatus {
    Saved,      // committed to the file and synced
    NotSaved,   // done in this run's memory only: the store has no file to write to
    NotFound,   // no such session, solve, attempt at the case or formula; nothing changed
    NameTaken,  // another session has that name; nothing changed
    Invalid,    // a value the store does not keep (empty name or case id, negative time);
                // nothing changed
    Busy,       // another program held the store longer than the busy timeout; nothing
                // changed, and the same write may go in later
    Failed,     // the database failed (disk full, I/O error); nothing changed
};

// True when the change was made (in the file or, for NotSaved, in memory).
inline bool changed(WriteStatus status) {
    return status == WriteStatus::Saved || status == WriteStatus::NotSaved;
}

struct WriteResult {
    WriteStatus status = WriteStatus::Failed;
    std::string error;  // SQLite's message when nothing changed
};

// A new row: its id, given only once the row is committed (or, for NotSaved,
// kept in memory).
struct AddResult {
    WriteStatus status = WriteStatus::Failed;
    std::int64_t id = 0;
    std::string error;
};

struct SessionResult {
    WriteStatus status = WriteStatus::Failed;
    Session session;
    std::string error;
};

struct ImportResult {
    WriteStatus status = WriteStatus::Failed;
    int sessionsCreated = 0;
    int solvesAdded = 0;
    int duplicatesSkipped = 0;
    std::string error;
    // Where it failed: the group of the import and the solve within it (none
    // when the group's session itself was refused).
    std::optional<std::size_t> failedGroup;
    std::optional<std::size_t> failedSolve;
};

template <typename T>
struct ReadResult {
    bool ok = false;
    T value{};
    std::string error;  // SQLite's message when !ok
};

// --- The store -----------------------------------------------------------------

class PracticeStore {
  public:
    PracticeStore();  // an empty store in memory that saves nothing
    PracticeStore(PracticeStore&&) noexcept;
    PracticeStore& operator=(PracticeStore&&) noexcept;
    ~PracticeStore();

    // True when writes reach the file (the open result was Opened or SetAside).
    bool savesToFile() const { return savesToFile_; }
    // How long a write waits for another program's lock before it is Busy.
    void setBusyTimeout(int milliseconds);

    ReadResult<std::vector<Session>> sessions() const;  // in the order they were created
    AddResult createSession(std::string_view name, std::int64_t createdMs);
    WriteResult renameSession(std::int64_t sessionId, std::string_view name);
    WriteResult deleteSession(std::int64_t sessionId);  // and all its solves

    // The session practised last: the one of the latest recorded solve, else
    // the newest; none in a store without sessions. Reads only.
    ReadResult<std::optional<Session>> latestSession() const;
    // The session to practise in: latestSession(); when there is none, a new
    // kDefaultSessionName created at `nowMs`. Two copies of the program asking
    // at once get the same one. A session found needs no write, so a store
    // another program is writing still serves. The status is Saved (NotSaved
    // for a store in memory) whether it was found or made.
    SessionResult practiceSession(std::int64_t nowMs);

    // The solves of a session in the order they were recorded (or imported).
    ReadResult<std::vector<Solve>> solves(std::int64_t sessionId) const;
    // The same handed to `visit` one at a time, never all held at once (a
    // session of millions of solves); `visit` returns false to stop. `value`
    // is true when every solve was handed over.
    ReadResult<bool> forEachSolve(std::int64_t sessionId,
                                  const std::function<bool(const Solve&)>& visit) const;
    // Appends a solve to a session; `solve.id` is ignored.
    AddResult recordSolve(std::int64_t sessionId, const Solve& solve);
    WriteResult setPenalty(std::int64_t solveId, Penalty penalty);
    WriteResult setComment(std::int64_t solveId, std::string_view comment);
    WriteResult deleteSolve(std::int64_t solveId);

    // Adds other timers' sessions in one transaction: all or nothing. A
    // session is found by name, created (with its createdMs) when missing; a
    // solve with the scramble of one already in that session (or earlier in
    // the import) and its time and date at the file's precision is skipped and
    // counted. The ids of the given values are ignored.
    ImportResult importSolves(const std::vector<SessionSolves>& groups,
                              DuplicatePrecision precision = {});

    // Attempts of the case trainer (store_cases.cpp). `record.id` is ignored.
    AddResult recordCaseAttempt(const CaseAttemptRecord& record);
    // The attempts whose case id starts with `caseIdPrefix` ("cll-"; empty:
    // all), in the order recorded. The prefix is plain text: "%" and "_"
    // match only themselves.
    ReadResult<std::vector<CaseAttemptRecord>> caseAttempts(
        std::string_view caseIdPrefix = {}) const;
    // Forgets a case's attempts (the learner starts the case afresh). NotFound
    // when it had none.
    WriteResult deleteCaseAttempts(std::string_view caseId);
    // The user's own formula for a case, replacing any earlier one; an empty
    // formula removes it (NotFound when there was none). Whether the formula
    // solves the case is the caller's to check: the store keeps the text.
    WriteResult setCaseFormula(std::string_view caseId, std::string_view formula,
                               std::int64_t savedMs);
    ReadResult<std::vector<CaseFormula>> caseFormulas() const;  // by case id

    // A store opened for reading without locks (nothing beside the file told
    // of a writer): true when the file changed or a writer's log files
    // appeared since, so that what was read may mix two states and should be
    // read again.
    bool readingDisturbed() const;

    // A file's identity, to notice it replaced, changed or gone.
    struct FileIdentity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };

  private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    PracticeStore(std::unique_ptr<sqlite3, Close> db, bool savesToFile, int schemaVersion = 0);
    friend struct StoreOpening;

    WriteStatus doneStatus() const {
        return savesToFile_ ? WriteStatus::Saved : WriteStatus::NotSaved;
    }
    // Before and after each write (store_log.cpp): SQLite's log files beside
    // the store must be the ones this connection writes. Deleted or replaced
    // behind its back, the solves committed into them would be invisible to
    // every other copy and lost at a kill; they are folded into the store
    // file and the connection opened again, with new log files.
    void keepLogAttached();
    void rememberLogFiles();
    // Looks before a write and after it.
    struct LogWatch {
        explicit LogWatch(PracticeStore& store) : store_(store) { store_.keepLogAttached(); }
        ~LogWatch() { store_.keepLogAttached(); }
        LogWatch(const LogWatch&) = delete;
        LogWatch& operator=(const LogWatch&) = delete;
        PracticeStore& store_;
    };

    std::unique_ptr<sqlite3, Close> db_;
    bool savesToFile_ = false;
    // The version of the file's tables: the current one, but for a file of an
    // older version opened for reading (0: no tables yet).
    int schemaVersion_ = 0;
    // The store file and its log files when they were opened (writers), or
    // the file when read without locks (readers).
    std::filesystem::path file_;
    int busyTimeoutMs_ = 0;
    std::optional<FileIdentity> log_;
    std::optional<FileIdentity> sharedMemory_;
    std::optional<FileIdentity> unlockedRead_;
};

struct OpenedStore {
    PracticeStore store;
    OpenResult result;
};

// Opens (or creates) the store at `file`. Whatever the result, the returned
// store can be used: see OpenResult for where its writes go.
OpenedStore openPracticeStore(const std::filesystem::path& file, const OpenOptions& options = {});

// Opens the store at `file` for reading only: nothing is created, migrated,
// set aside or locked for writing, and no file is made beside it where none
// was (a full disk, a read-only folder). A store of an older version is read
// as it is. Results: Opened (the store reads the file; its writes fail),
// Absent, NewerVersion, NotAStore, UntrustedLink, Busy, CannotOpen (damaged
// or unreadable; left untouched). For other results the store is empty.
OpenedStore openPracticeStoreForReading(const std::filesystem::path& file,
                                        const OpenOptions& options = {});

}  // namespace tekora::practice
