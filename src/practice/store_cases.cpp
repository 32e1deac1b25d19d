// The practice store's reads and writes for the case trainer: its attempts at
// cases and the user's own formulas. Sessions and solves are in
// practice_store.cpp.

#include "practice/practice_store.h"
#include "practice/sqlite_handle.h"
#include "practice/store_write.h"

namespace tekora::practice {

namespace {

constexpr const char* kAttemptColumns =
    "id, case_id, time_ms, recognition_ms, hint, scramble, moves, date_ms";

CaseAttemptRecord attemptFromRow(const sql::Statement& row) {
    CaseAttemptRecord record;
    record.id = row.int64(0);
    record.caseId = row.text(1);
    record.timeMs = row.int64(2);
    record.recognitionMs = row.int64(3);
    record.hintShown = row.int64(4) != 0;
    record.scramble = row.text(5);
    record.moves = row.text(6);
    record.dateMs = row.int64(7);
    return record;
}

// Every write names a case. An empty id is refused before the database is
// touched: case_attempts would refuse it by its CHECK, but case_formulas, whose
// key it is, has none.
constexpr const char* kEmptyCaseId = "empty case id";

// A file of an older version read as it is has no attempts to show.
constexpr int kCaseTablesVersion = 2;

}  // namespace

AddResult PracticeStore::recordCaseAttempt(const CaseAttemptRecord& record) {
    const LogWatch watch(*this);
    if (record.caseId.empty()) return {WriteStatus::Invalid, 0, kEmptyCaseId};
    if (record.timeMs < 0 || record.recognitionMs < 0) {
        return {WriteStatus::Invalid, 0, "negative time"};
    }
    const WriteResult written = writeOne(
        db_.get(), doneStatus(),
        "INSERT INTO case_attempts (case_id, time_ms, recognition_ms, hint, scramble, moves, "
        "date_ms) VALUES (?, ?, ?, ?, ?, ?, ?)",
        [&](sql::Statement& insert) {
            insert.bind(1, std::string_view(record.caseId));
            insert.bind(2, record.timeMs);
            insert.bind(3, record.recognitionMs);
            insert.bind(4, std::int64_t{record.hintShown ? 1 : 0});
            insert.bind(5, std::string_view(record.scramble));
            insert.bind(6, std::string_view(record.moves));
            insert.bind(7, record.dateMs);
        },
        false);
    if (!changed(written.status)) return {written.status, 0, written.error};
    return {written.status, sqlite3_last_insert_rowid(db_.get()), {}};
}

ReadResult<std::vector<CaseAttemptRecord>> PracticeStore::caseAttempts(
    std::string_view caseIdPrefix) const {
    ReadResult<std::vector<CaseAttemptRecord>> result;
    if (!db_) return {false, {}, "no database"};
    if (schemaVersion_ < kCaseTablesVersion) return {true, {}, {}};
    // The first bytes of the id against the prefix's bytes (as blobs, so that
    // length and substr count bytes): no pattern characters, no collation.
    sql::Statement select(db_.get(),
                          std::string("SELECT ") + kAttemptColumns +
                              " FROM case_attempts WHERE substr(CAST(case_id AS BLOB), 1, "
                              "length(CAST(?1 AS BLOB))) = CAST(?1 AS BLOB) ORDER BY id");
    select.bind(1, caseIdPrefix);
    int code;
    while ((code = select.step()) == SQLITE_ROW) result.value.push_back(attemptFromRow(select));
    if (code != SQLITE_DONE) return {false, {}, sql::errorText(db_.get())};
    result.ok = true;
    return result;
}

WriteResult PracticeStore::deleteCaseAttempts(std::string_view caseId) {
    const LogWatch watch(*this);
    if (caseId.empty()) return {WriteStatus::Invalid, kEmptyCaseId};
    return writeOne(
        db_.get(), doneStatus(), "DELETE FROM case_attempts WHERE case_id = ?",
        [&](sql::Statement& remove) { remove.bind(1, caseId); }, true);
}

WriteResult PracticeStore::setCaseFormula(std::string_view caseId, std::string_view formula,
                                          std::int64_t savedMs) {
    const LogWatch watch(*this);
    if (caseId.empty()) return {WriteStatus::Invalid, kEmptyCaseId};
    if (formula.empty()) {
        return writeOne(
            db_.get(), doneStatus(), "DELETE FROM case_formulas WHERE case_id = ?",
            [&](sql::Statement& remove) { remove.bind(1, caseId); }, true);
    }
    return writeOne(
        db_.get(), doneStatus(),
        "INSERT INTO case_formulas (case_id, formula, saved_ms) VALUES (?, ?, ?) "
        "ON CONFLICT (case_id) DO UPDATE SET formula = excluded.formula, "
        "saved_ms = excluded.saved_ms",
        [&](sql::Statement& upsert) {
            upsert.bind(1, caseId);
            upsert.bind(2, formula);
            upsert.bind(3, savedMs);
        },
        false);
}

ReadResult<std::vector<CaseFormula>> PracticeStore::caseFormulas() const {
    ReadResult<std::vector<CaseFormula>> result;
    if (!db_) return {false, {}, "no database"};
    if (schemaVersion_ < kCaseTablesVersion) return {true, {}, {}};
    sql::Statement select(db_.get(),
                          "SELECT case_id, formula, saved_ms FROM case_formulas ORDER BY case_id");
    int code;
    while ((code = select.step()) == SQLITE_ROW) {
        result.value.push_back({select.text(0), select.text(1), select.int64(2)});
    }
    if (code != SQLITE_DONE) return {false, {}, sql::errorText(db_.get())};
    result.ok = true;
    return result;
}

}  // namespace tekora::practice
