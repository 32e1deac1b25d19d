#pragma once
// The practice store's tables and how a file of an older version reaches them.
//
// The version is the file's `PRAGMA user_version`: 0 for a file no one has set
// up (a new or empty file), then one number a schema. Each migration step
// takes a file from the version before it to its own; a new schema is one more
// step at the end of kMigrations, never an edit of an old one, since files of
// every older version are out there.

#include <sqlite3.h>

#include <array>
#include <string>

namespace tekora::practice {

struct MigrationStep {
    int toVersion;
    const char* sql;
};

// Version 1: sessions and their solves.
//   sessions  name unique (an import finds its session by name), created_ms
//   solves    in a session; their order is the order of their ids, which
//             AUTOINCREMENT never hands out twice, so the order a session's
//             solves were recorded in survives deletions.
//   penalty   0 none, 1 +2, 2 DNF (penaltyCode in practice_store.cpp)
// Version 2: the case trainer's attempts and the user's own formulas.
//   case_attempts  one row an attempt at a case; their order is the order of
//                  their ids, as for solves; hint 0 or 1 (a hint was shown);
//                  indexed by case, for forgetting one case's attempts
//   case_formulas  at most one a case, replaced when the user saves another;
//                  the store keeps the text, the trainer checks it
// Version 3: the import's duplicate check as an index lookup.
//   solves_by_identity  a solve found by its session, the second of its date,
//                       its scramble and its time: another timer's file keeps
//                       the date to the second (csTimer) or the time to the
//                       hundredth (Twisty Timer), and a session of an import
//                       may hold a hundred thousand solves of one date. The
//                       date's second first: solves come in date by date, so
//                       the index grows at its end, not at random places as
//                       it would by scramble.
// Version 4: what timed each solve.
//   source  cube (the program's cube), space, typed, stackmat (the timers of
//           the learner's own cube) or file (imported from another timer's
//           file; sourceKey in solve_record.h). The solves of older files
//           were timed on the program's cube, except the imported ones,
//           which alone have neither moves nor face turns.
inline constexpr std::array<MigrationStep, 4> kMigrations{{
    {1, R"sql(
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE CHECK (name <> ''),
    created_ms INTEGER NOT NULL
);
CREATE TABLE solves (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,
    time_ms INTEGER NOT NULL CHECK (time_ms >= 0),
    penalty INTEGER NOT NULL CHECK (penalty IN (0, 1, 2)),
    face_turns INTEGER CHECK (face_turns >= 0),
    moves TEXT NOT NULL,
    scramble TEXT NOT NULL,
    optimal_length INTEGER CHECK (optimal_length >= 0),
    inspection_ms INTEGER CHECK (inspection_ms >= 0),
    date_ms INTEGER NOT NULL,
    comment TEXT NOT NULL
);
CREATE INDEX solves_by_session ON solves (session_id, id);
CREATE INDEX solves_by_date ON solves (session_id, date_ms);
)sql"},
    {2, R"sql(
CREATE TABLE case_attempts (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    case_id TEXT NOT NULL CHECK (case_id <> ''),
    time_ms INTEGER NOT NULL CHECK (time_ms >= 0),
    recognition_ms INTEGER NOT NULL CHECK (recognition_ms >= 0),
    hint INTEGER NOT NULL CHECK (hint IN (0, 1)),
    scramble TEXT NOT NULL,
    moves TEXT NOT NULL,
    date_ms INTEGER NOT NULL
);
CREATE INDEX case_attempts_by_case ON case_attempts (case_id, id);
CREATE TABLE case_formulas (
    case_id TEXT PRIMARY KEY,
    formula TEXT NOT NULL CHECK (formula <> ''),
    saved_ms INTEGER NOT NULL
);
)sql"},
    {3, R"sql(
CREATE INDEX solves_by_identity ON solves (session_id, date_ms / 1000, scramble, time_ms);
)sql"},
    {4, R"sql(
ALTER TABLE solves ADD COLUMN source TEXT NOT NULL DEFAULT 'cube'
    CHECK (source IN ('cube', 'space', 'typed', 'stackmat', 'file'));
UPDATE solves SET source = 'file' WHERE moves = '' AND face_turns IS NULL;
)sql"},
}};

// The first version whose solves say what timed them.
inline constexpr int kSolveSourceVersion = 4;

inline constexpr int kSchemaVersion = kMigrations.back().toVersion;

// What migrate() found and did.
struct Migration {
    enum class Outcome { Current, Newer, Failed } outcome = Outcome::Failed;
    int foundVersion = 0;
    std::string error;  // SQLite's message when it failed
    int code = 0;       // SQLite's code when it failed (SQLITE_BUSY: another copy held it)
};

// Brings the database of `db` to kSchemaVersion in one write transaction, so
// that a second copy of the program opening the same new file at the same
// moment waits and then finds it done. A file of a newer version is left as it
// was (Newer); so is any file on a step that fails. A file already current
// is only read: it opens while another program holds the write lock.
Migration migrate(sqlite3* db);

}  // namespace tekora::practice
