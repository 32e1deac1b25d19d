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
}  // namespace open_result

using OpenResult = std::variant<open_result::Opened, open_result::SetAside, open_result::ReadOnly,
                                open_result::NewerVersion, open_result::CannotOpen>;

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
    Failed,     // the database failed (disk full, I/O error, locked too long); nothing changed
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

    ReadResult<std::vector<Session>> sessions() const;  // in the order they were created
    AddResult createSession(std::string_view name, std::int64_t createdMs);
    WriteResult renameSession(std::int64_t sessionId, std::string_view name);
    WriteResult deleteSession(std::int64_t sessionId);  // and all its solves

    // The session to practise in: the one with the latest recorded solve, else
    // the newest; when there is none, a new kDefaultSessionName created at
    // `nowMs`. Two copies of the program asking at once get the same one. The
    // status is Saved (NotSaved for a store in memory) whether it was found or
    // made.
    SessionResult practiceSession(std::int64_t nowMs);

    // The solves of a session in the order they were recorded (or imported).
    ReadResult<std::vector<Solve>> solves(std::int64_t sessionId) const;
    // Appends a solve to a session; `solve.id` is ignored.
    AddResult recordSolve(std::int64_t sessionId, const Solve& solve);
    WriteResult setPenalty(std::int64_t solveId, Penalty penalty);
    WriteResult setComment(std::int64_t solveId, std::string_view comment);
    WriteResult deleteSolve(std::int64_t solveId);

    // Adds other timers' sessions in one transaction: all or nothing. A
    // session is found by name, created (with its createdMs) when missing; a
    // solve with the time, date and scramble of one already in that session
    // (or earlier in the import) is skipped and counted. The ids of the given
    // values are ignored.
    ImportResult importSolves(const std::vector<SessionSolves>& groups);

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

  private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    PracticeStore(std::unique_ptr<sqlite3, Close> db, bool savesToFile);
    friend struct StoreOpening;

    WriteStatus doneStatus() const {
        return savesToFile_ ? WriteStatus::Saved : WriteStatus::NotSaved;
    }

    std::unique_ptr<sqlite3, Close> db_;
    bool savesToFile_ = false;
};

struct OpenedStore {
    PracticeStore store;
    OpenResult result;
};

// Opens (or creates) the store at `file`. Whatever the result, the returned
// store can be used: see OpenResult for where its writes go.
OpenedStore openPracticeStore(const std::filesystem::path& file, const OpenOptions& options = {});

}  // namespace tekora::practice
