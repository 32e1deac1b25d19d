#include "practice/store_schema.h"

#include "practice/sqlite_handle.h"

namespace tekora::practice {

namespace {

// user_version is part of the file's first page, so it commits or rolls back
// with the step that sets it.
int setVersion(sqlite3* db, int version) {
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    return sql::exec(db, sql.c_str());
}

}  // namespace

Migration migrate(sqlite3* db) {
    Migration result;
    sql::WriteTransaction transaction(db);
    if (transaction.beginCode() != SQLITE_OK) {
        result.error = sql::errorText(db);
        return result;
    }
    sql::Statement read(db, "PRAGMA user_version");
    if (read.step() != SQLITE_ROW) {
        result.error = sql::errorText(db);
        return result;
    }
    result.foundVersion = static_cast<int>(read.int64(0));
    read.reset();
    if (result.foundVersion > kSchemaVersion) {
        result.outcome = Migration::Outcome::Newer;
        return result;
    }
    if (result.foundVersion == kSchemaVersion) {
        result.outcome = Migration::Outcome::Current;
        return result;
    }
    for (const MigrationStep& step : kMigrations) {
        if (step.toVersion <= result.foundVersion) continue;
        if (sql::exec(db, step.sql) != SQLITE_OK || setVersion(db, step.toVersion) != SQLITE_OK) {
            result.error = sql::errorText(db);
            return result;
        }
    }
    if (transaction.commit() != SQLITE_OK) {
        result.error = sql::errorText(db);
        return result;
    }
    result.outcome = Migration::Outcome::Current;
    return result;
}

}  // namespace tekora::practice
