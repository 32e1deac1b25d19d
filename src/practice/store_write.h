#pragma once
// What the practice store's writes share (practice_store.cpp, store_cases.cpp):
// one statement in its own write transaction, and what a failed one was.

#include <cstdint>

#include "practice/practice_store.h"
#include "practice/sqlite_handle.h"

namespace tekora::practice {

// What a failed write was, from SQLite's extended code.
inline WriteStatus failureStatus(int code) {
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return WriteStatus::Busy;
    switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
            return WriteStatus::NameTaken;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return WriteStatus::NotFound;
        case SQLITE_CONSTRAINT_CHECK:
        case SQLITE_CONSTRAINT_NOTNULL:
        case SQLITE_TOOBIG:
            return WriteStatus::Invalid;
        default:
            return WriteStatus::Failed;
    }
}

// One write: a statement with its bindings inside a write transaction. The
// status says whether it went through and, when not, why; with `needsARow`, an
// update or delete that met no row is NotFound (and nothing is committed).
template <typename Bind>
WriteResult writeOne(sqlite3* db, WriteStatus done, const char* text, Bind bind, bool needsARow) {
    if (db == nullptr) return {WriteStatus::Failed, "no database"};
    sql::WriteTransaction transaction(db);
    if (transaction.beginCode() != SQLITE_OK) {
        return {failureStatus(transaction.beginCode()), sql::errorText(db)};
    }
    sql::Statement statement(db, text);
    bind(statement);
    const int code = statement.step();
    if (code != SQLITE_DONE) return {failureStatus(code), sql::errorText(db)};
    if (needsARow && sqlite3_changes(db) == 0) return {WriteStatus::NotFound, "no such row"};
    if (const int code = transaction.commit(); code != SQLITE_OK) {
        return {failureStatus(code), sql::errorText(db)};
    }
    return {done, {}};
}

}  // namespace tekora::practice
