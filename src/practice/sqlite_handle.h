#pragma once
// Small owners of SQLite's C handles, so that every path of the practice store
// closes what it opened: a connection, a prepared statement, a write
// transaction. Nothing here throws; each call hands back SQLite's result code
// and the connection keeps the message (sqlite3_errmsg).

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tekora::practice::sql {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// Opens `filename` with `flags` (SQLITE_OPEN_*); extended result codes on. The
// result code says why it failed; `message` then holds SQLite's words.
struct Opening {
    Connection connection;
    int code = SQLITE_OK;
    std::string message;
};
Opening openConnection(const std::string& filename, int flags);

// SQLite's message for the connection's latest error, with its code name
// ("database is locked (SQLITE_BUSY)") so that a report says which kind.
std::string errorText(sqlite3* db);

// Runs statements that return no rows.
int exec(sqlite3* db, const char* sql);

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);

    int prepareCode() const { return prepareCode_; }

    // Binding is 1-based like SQLite's; texts are copied.
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);
    void bind(int index, std::optional<std::int64_t> value);
    void bindNull(int index);

    // SQLITE_ROW while there are rows, SQLITE_DONE at the end, else an error.
    int step();
    void reset();

    std::int64_t int64(int column) const;
    std::optional<std::int64_t> optionalInt64(int column) const;
    std::string text(int column) const;

  private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
    int prepareCode_ = SQLITE_OK;
};

// Runs a statement to its end; SQLITE_DONE when it went through.
int runToEnd(Statement& statement);

// A write transaction: BEGIN IMMEDIATE takes the write lock at once (waiting
// out the busy timeout), so that a second copy of the program never sees its
// transaction fail half way through for a lock it could not upgrade. Rolled
// back unless committed.
class WriteTransaction {
  public:
    explicit WriteTransaction(sqlite3* db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    int beginCode() const { return beginCode_; }
    int commit();

  private:
    sqlite3* db_;
    int beginCode_;
    bool open_;
};

}  // namespace tekora::practice::sql
