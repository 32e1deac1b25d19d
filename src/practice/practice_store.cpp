// The practice store's reads and writes of sessions and solves. Opening (the
// file's checks, setting a damaged file aside, the store in memory) is in
// store_open.cpp; the case trainer's attempts and formulas in store_cases.cpp.

#include "practice/practice_store.h"

#include <algorithm>

#include "practice/sqlite_handle.h"
#include "practice/store_schema.h"
#include "practice/store_write.h"

namespace tekora::practice {

namespace {

// The codes of the penalty column; written out rather than cast from the enum
// so that reordering the enum cannot change what old files mean.
std::int64_t penaltyCode(Penalty penalty) {
    switch (penalty) {
        case Penalty::None:
            return 0;
        case Penalty::PlusTwo:
            return 1;
        case Penalty::Dnf:
            return 2;
    }
    return -1;  // refused by the column's CHECK
}

// The column's CHECK admits nothing else; a row that got past it anyway counts
// as a DNF, never as a time the store cannot vouch for.
Penalty penaltyFromCode(std::int64_t code) {
    switch (code) {
        case 0:
            return Penalty::None;
        case 1:
            return Penalty::PlusTwo;
        default:
            return Penalty::Dnf;
    }
}

std::optional<std::int64_t> widen(std::optional<int> value) {
    if (!value) return std::nullopt;
    return *value;
}

std::optional<int> narrow(std::optional<std::int64_t> value) {
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

// The solve's columns; a store of a version before the solves' source (read
// without migrating it) gives the source as the migration would have.
std::string solveColumns(int schemaVersion) {
    return std::string(
               "id, time_ms, penalty, face_turns, moves, scramble, optimal_length, inspection_ms, "
               "date_ms, comment, ") +
           (schemaVersion >= kSolveSourceVersion
                ? "source"
                : "CASE WHEN moves = '' AND face_turns IS NULL THEN 'file' ELSE 'cube' END");
}

Solve solveFromRow(const sql::Statement& row) {
    Solve solve;
    solve.id = row.int64(0);
    solve.timeMs = row.int64(1);
    solve.penalty = penaltyFromCode(row.int64(2));
    solve.faceTurns = narrow(row.optionalInt64(3));
    solve.moves = row.text(4);
    solve.scramble = row.text(5);
    solve.optimalLength = narrow(row.optionalInt64(6));
    solve.inspectionMs = row.optionalInt64(7);
    solve.dateMs = row.int64(8);
    solve.comment = row.text(9);
    solve.source = sourceFromKey(row.text(10)).value_or(SolveSource::ScreenCube);
    return solve;
}

// Binds the values of kInsertSolveSql.
void bindSolve(sql::Statement& insert, std::int64_t sessionId, const Solve& solve) {
    insert.bind(1, sessionId);
    insert.bind(2, solve.timeMs);
    insert.bind(3, penaltyCode(solve.penalty));
    insert.bind(4, widen(solve.faceTurns));
    insert.bind(5, std::string_view(solve.moves));
    insert.bind(6, std::string_view(solve.scramble));
    insert.bind(7, widen(solve.optimalLength));
    insert.bind(8, solve.inspectionMs);
    insert.bind(9, solve.dateMs);
    insert.bind(10, std::string_view(solve.comment));
    insert.bind(11, sourceKey(solve.source));
}

// The page cache of an import, in KiB: the indexes of a few million solves.
constexpr int kImportCacheKiB = 64 * 1024;

// Sets a connection's page cache for as long as it lives, then puts back the
// size it had.
class PageCache {
  public:
    PageCache(sqlite3* db, int kib) : db_(db) {
        sql::Statement read(db, "PRAGMA cache_size");
        if (read.step() == SQLITE_ROW) before_ = read.int64(0);
        sql::exec(db, ("PRAGMA cache_size = -" + std::to_string(kib)).c_str());
    }
    ~PageCache() {
        if (before_) sql::exec(db_, ("PRAGMA cache_size = " + std::to_string(*before_)).c_str());
    }
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

  private:
    sqlite3* db_;
    std::optional<std::int64_t> before_;
};

constexpr const char* kInsertSolveSql =
    "INSERT INTO solves (session_id, time_ms, penalty, face_turns, moves, scramble, "
    "optimal_length, inspection_ms, date_ms, comment, source) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

std::filesystem::path practiceStorePath(const std::filesystem::path& folder) {
    return folder / kPracticeStoreFileName;
}

void PracticeStore::Close::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PracticeStore::PracticeStore(std::unique_ptr<sqlite3, Close> db, bool savesToFile,
                             int schemaVersion)
    : db_(std::move(db)), savesToFile_(savesToFile), schemaVersion_(schemaVersion) {}

void PracticeStore::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_.get(), milliseconds);
}

PracticeStore::PracticeStore(PracticeStore&&) noexcept = default;
PracticeStore& PracticeStore::operator=(PracticeStore&&) noexcept = default;
PracticeStore::~PracticeStore() = default;

ReadResult<std::vector<Session>> PracticeStore::sessions() const {
    ReadResult<std::vector<Session>> result;
    if (!db_) return {false, {}, "no database"};
    if (schemaVersion_ == 0) return {true, {}, {}};  // no tables yet: nothing recorded
    sql::Statement select(db_.get(), "SELECT id, name, created_ms FROM sessions ORDER BY id");
    int code;
    while ((code = select.step()) == SQLITE_ROW) {
        result.value.push_back({select.int64(0), select.text(1), select.int64(2)});
    }
    if (code != SQLITE_DONE) return {false, {}, sql::errorText(db_.get())};
    result.ok = true;
    return result;
}

AddResult PracticeStore::createSession(std::string_view name, std::int64_t createdMs) {
    const LogWatch watch(*this);
    const WriteResult written = writeOne(
        db_.get(), doneStatus(), "INSERT INTO sessions (name, created_ms) VALUES (?, ?)",
        [&](sql::Statement& insert) {
            insert.bind(1, name);
            insert.bind(2, createdMs);
        },
        false);
    if (!changed(written.status)) return {written.status, 0, written.error};
    return {written.status, sqlite3_last_insert_rowid(db_.get()), {}};
}

WriteResult PracticeStore::renameSession(std::int64_t sessionId, std::string_view name) {
    const LogWatch watch(*this);
    return writeOne(
        db_.get(), doneStatus(), "UPDATE sessions SET name = ? WHERE id = ?",
        [&](sql::Statement& update) {
            update.bind(1, name);
            update.bind(2, sessionId);
        },
        true);
}

WriteResult PracticeStore::deleteSession(std::int64_t sessionId) {
    const LogWatch watch(*this);
    // The solves go by the foreign key's ON DELETE CASCADE, in the same
    // statement, so the transaction holds both.
    return writeOne(
        db_.get(), doneStatus(), "DELETE FROM sessions WHERE id = ?",
        [&](sql::Statement& remove) { remove.bind(1, sessionId); }, true);
}

ReadResult<std::optional<Session>> PracticeStore::latestSession() const {
    sqlite3* db = db_.get();
    if (db == nullptr) return {false, {}, "no database"};
    if (schemaVersion_ == 0) return {true, {}, {}};
    // The latest solve by its id (the primary key: one step however many
    // solves), else the newest session.
    sql::Statement select(db,
                          "SELECT id, name, created_ms FROM sessions WHERE id = "
                          "coalesce((SELECT session_id FROM solves ORDER BY id DESC LIMIT 1), "
                          "(SELECT max(id) FROM sessions))");
    const int code = select.step();
    if (code == SQLITE_DONE) return {true, {}, {}};
    if (code != SQLITE_ROW) return {false, {}, sql::errorText(db)};
    return {true, Session{select.int64(0), select.text(1), select.int64(2)}, {}};
}

SessionResult PracticeStore::practiceSession(std::int64_t nowMs) {
    const LogWatch watch(*this);
    sqlite3* db = db_.get();
    if (db == nullptr) return {WriteStatus::Failed, {}, "no database"};
    // Nearly always the session is there: found by a read, which another
    // program writing the store does not hold up.
    if (const auto found = latestSession(); found.ok && found.value) {
        return {doneStatus(), *found.value, {}};
    }
    // One transaction for the look and the creation: a second copy asking at
    // the same moment waits and then finds the session this one made.
    sql::WriteTransaction transaction(db);
    if (transaction.beginCode() != SQLITE_OK) {
        return {failureStatus(transaction.beginCode()), {}, sql::errorText(db)};
    }
    {
        const auto found = latestSession();
        if (!found.ok) return {WriteStatus::Failed, {}, found.error};
        if (found.value) return {doneStatus(), *found.value, {}};
    }
    sql::Statement insert(db, "INSERT INTO sessions (name, created_ms) VALUES (?, ?)");
    insert.bind(1, std::string_view(kDefaultSessionName));
    insert.bind(2, nowMs);
    const int inserted = insert.step();
    if (inserted != SQLITE_DONE) return {failureStatus(inserted), {}, sql::errorText(db)};
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    if (const int code = transaction.commit(); code != SQLITE_OK) {
        return {failureStatus(code), {}, sql::errorText(db)};
    }
    return {doneStatus(), {id, kDefaultSessionName, nowMs}, {}};
}

ReadResult<std::vector<Solve>> PracticeStore::solves(std::int64_t sessionId) const {
    ReadResult<std::vector<Solve>> result;
    const ReadResult<bool> read = forEachSolve(sessionId, [&result](const Solve& solve) {
        result.value.push_back(solve);
        return true;
    });
    if (!read.ok) return {false, {}, read.error};
    result.ok = true;
    return result;
}

ReadResult<bool> PracticeStore::forEachSolve(std::int64_t sessionId,
                                             const std::function<bool(const Solve&)>& visit) const {
    if (!db_) return {false, false, "no database"};
    if (schemaVersion_ == 0) return {true, true, {}};
    sql::Statement select(db_.get(), "SELECT " + solveColumns(schemaVersion_) +
                                         " FROM solves WHERE session_id = ? ORDER BY id");
    select.bind(1, sessionId);
    int code;
    while ((code = select.step()) == SQLITE_ROW) {
        if (!visit(solveFromRow(select))) return {true, false, {}};
    }
    if (code != SQLITE_DONE) return {false, false, sql::errorText(db_.get())};
    return {true, true, {}};
}

AddResult PracticeStore::recordSolve(std::int64_t sessionId, const Solve& solve) {
    const LogWatch watch(*this);
    const WriteResult written = writeOne(
        db_.get(), doneStatus(), kInsertSolveSql,
        [&](sql::Statement& insert) { bindSolve(insert, sessionId, solve); }, false);
    if (!changed(written.status)) return {written.status, 0, written.error};
    return {written.status, sqlite3_last_insert_rowid(db_.get()), {}};
}

WriteResult PracticeStore::setPenalty(std::int64_t solveId, Penalty penalty) {
    const LogWatch watch(*this);
    return writeOne(
        db_.get(), doneStatus(), "UPDATE solves SET penalty = ? WHERE id = ?",
        [&](sql::Statement& update) {
            update.bind(1, penaltyCode(penalty));
            update.bind(2, solveId);
        },
        true);
}

WriteResult PracticeStore::setComment(std::int64_t solveId, std::string_view comment) {
    const LogWatch watch(*this);
    return writeOne(
        db_.get(), doneStatus(), "UPDATE solves SET comment = ? WHERE id = ?",
        [&](sql::Statement& update) {
            update.bind(1, comment);
            update.bind(2, solveId);
        },
        true);
}

WriteResult PracticeStore::deleteSolve(std::int64_t solveId) {
    const LogWatch watch(*this);
    return writeOne(
        db_.get(), doneStatus(), "DELETE FROM solves WHERE id = ?",
        [&](sql::Statement& remove) { remove.bind(1, solveId); }, true);
}

ImportResult PracticeStore::importSolves(const std::vector<SessionSolves>& groups,
                                         DuplicatePrecision precision) {
    const LogWatch watch(*this);
    sqlite3* db = db_.get();
    ImportResult result;
    if (db == nullptr) {
        result.error = "no database";
        return result;
    }
    const auto fail = [&](int code, std::optional<std::size_t> group,
                          std::optional<std::size_t> solve) {
        ImportResult failed;
        failed.status = failureStatus(code);
        failed.error = sql::errorText(db);
        failed.failedGroup = group;
        failed.failedSolve = solve;
        return failed;
    };
    const std::int64_t timeStep = std::max<std::int64_t>(precision.timeMs, 1);
    const std::int64_t dateStep = std::max<std::int64_t>(precision.dateMs, 1);
    // A large import walks the indexes far more than the default page cache
    // (2 MB) holds: a larger one for its length.
    const PageCache cache(db, kImportCacheKiB);
    sql::WriteTransaction transaction(db);
    if (transaction.beginCode() != SQLITE_OK) return fail(transaction.beginCode(), {}, {});
    sql::Statement findSession(db, "SELECT id FROM sessions WHERE name = ?");
    sql::Statement addSession(db, "INSERT INTO sessions (name, created_ms) VALUES (?, ?)");
    // An index lookup (solves_by_identity, named: left to itself the planner
    // takes the date index and walks every solve of that date): the session,
    // the second of the date and the scramble exactly, then the time within
    // its step. The date's own step, finer than a second for Twisty Timer, is
    // checked on the few rows found.
    sql::Statement findSolve(db,
                             "SELECT 1 FROM solves INDEXED BY solves_by_identity "
                             "WHERE session_id = ?1 AND scramble = ?2 "
                             "AND date_ms / 1000 = ?3 AND time_ms BETWEEN ?4 AND ?5 "
                             "AND date_ms BETWEEN ?6 AND ?7 LIMIT 1");
    sql::Statement insert(db, kInsertSolveSql);
    const auto floorTo = [](std::int64_t value, std::int64_t step) {
        const std::int64_t q = value / step;
        return (value % step != 0 && value < 0 ? q - 1 : q) * step;
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const SessionSolves& group = groups[g];
        findSession.reset();
        findSession.bind(1, std::string_view(group.session.name));
        std::int64_t sessionId = 0;
        const int found = findSession.step();
        if (found == SQLITE_ROW) {
            sessionId = findSession.int64(0);
        } else if (found == SQLITE_DONE) {
            addSession.reset();
            addSession.bind(1, std::string_view(group.session.name));
            addSession.bind(2, group.session.createdMs);
            const int added = addSession.step();
            if (added != SQLITE_DONE) return fail(added, g, {});
            sessionId = sqlite3_last_insert_rowid(db);
            ++result.sessionsCreated;
        } else {
            return fail(found, g, {});
        }
        findSession.reset();
        for (std::size_t s = 0; s < group.solves.size(); ++s) {
            const Solve& solve = group.solves[s];
            const std::int64_t time = floorTo(solve.timeMs, timeStep);
            const std::int64_t date = floorTo(solve.dateMs, dateStep);
            findSolve.reset();
            findSolve.bind(1, sessionId);
            findSolve.bind(2, std::string_view(solve.scramble));
            findSolve.bind(3, solve.dateMs / 1000);
            findSolve.bind(4, time);
            findSolve.bind(5, time + timeStep - 1);
            findSolve.bind(6, date);
            findSolve.bind(7, date + dateStep - 1);
            const int duplicate = findSolve.step();
            if (duplicate == SQLITE_ROW) {
                ++result.duplicatesSkipped;
                continue;
            }
            if (duplicate != SQLITE_DONE) return fail(duplicate, g, s);
            insert.reset();
            bindSolve(insert, sessionId, solve);
            // What another timer's file holds came from that timer.
            insert.bind(11, sourceKey(SolveSource::File));
            const int inserted = insert.step();
            if (inserted != SQLITE_DONE) return fail(inserted, g, s);
            ++result.solvesAdded;
        }
    }
    findSolve.reset();
    insert.reset();
    const int committed = transaction.commit();
    if (committed != SQLITE_OK) return fail(committed, {}, {});
    result.status = doneStatus();
    return result;
}

}  // namespace tekora::practice
