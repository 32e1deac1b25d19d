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
    const auto failed = [&](int code) {
        result.code = code;
        result.error = sql::errorText(db);
        return result;
    };
    {
        // Most opens find the file current: a read, which waits for no one.
        sql::Statement read(db, "PRAGMA user_version");
        const int code = read.step();
        if (code != SQLITE_ROW) return failed(code);
        result.foundVersion = static_cast<int>(read.int64(0));
    }
    if (result.foundVersion > kSchemaVersion) {
        result.outcome = Migration::Outcome::Newer;
        return result;
    }
    if (result.foundVersion == kSchemaVersion) {
        result.outcome = Migration::Outcome::Current;
        return result;
    }
    sql::WriteTransaction transaction(db);
    if (transaction.beginCode() != SQLITE_OK) return failed(transaction.beginCode());
    sql::Statement read(db, "PRAGMA user_version");
    if (const int code = read.step(); code != SQLITE_ROW) return failed(code);
    // Another copy may have brought it up meanwhile.
    result.foundVersion = static_cast<int>(read.int64(0));
    read.reset();
    if (result.foundVersion >= kSchemaVersion) {
        result.outcome = result.foundVersion > kSchemaVersion ? Migration::Outcome::Newer
                                                              : Migration::Outcome::Current;
        return result;
    }
    for (const MigrationStep& step : kMigrations) {
        if (step.toVersion <= result.foundVersion) continue;
        if (const int code = sql::exec(db, step.sql); code != SQLITE_OK) return failed(code);
        if (const int code = setVersion(db, step.toVersion); code != SQLITE_OK) return failed(code);
    }
    if (const int code = transaction.commit(); code != SQLITE_OK) return failed(code);
    result.outcome = Migration::Outcome::Current;
    return result;
}

}  // namespace tekora::practice
