#pragma once
// What the practice store's tests share: solves that fill every field, a look
// at the file through SQLite directly (not through the store), and the name of
// an open result for messages.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "practice/practice_store.h"
#include "storage/temp_dir.h"

namespace tekora::testing {

// A solve with every field set and told apart by `n`.
inline practice::Solve sampleSolve(int n) {
    practice::Solve solve;
    solve.timeMs = 2000 + 37 * n;
    solve.penalty = n % 3 == 0 ? practice::Penalty::PlusTwo : practice::Penalty::None;
    solve.faceTurns = 8 + n % 5;
    solve.moves = "R+U-F2R-U+";
    solve.scramble = "R U' F2 R' U " + std::to_string(n);
    solve.optimalLength = 5 + n % 4;
    solve.inspectionMs = 8000 + n;
    solve.dateMs = 1700000000000 + 60000LL * n;
    solve.comment = "練習 " + std::to_string(n);
    return solve;
}

inline std::string outcomeName(const practice::OpenResult& result) {
    static constexpr const char* kNames[] = {"Opened",       "SetAside",   "ReadOnly",
                                             "NewerVersion", "CannotOpen", "UntrustedLink",
                                             "NotAStore",    "Busy",       "Absent"};
    return kNames[result.index()];
}

// The file seen through SQLite itself, read-only.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file, bool write = false) {
        sqlite3_open_v2(file.c_str(), &db_, write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                        nullptr);
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* get() const { return db_; }

    // The first column of every row; an error as one row "error: …".
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(statement, 0);
                rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        if (code != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return rows;
    }

    std::string value(const std::string& sql) const {
        const std::vector<std::string> rows = column(sql);
        return rows.empty() ? "" : rows.front();
    }

    int exec(const std::string& sql) const {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
};

inline void setMode(const std::filesystem::path& path, unsigned mode) {
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

}  // namespace tekora::testing
