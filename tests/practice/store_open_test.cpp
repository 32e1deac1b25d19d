// Opening the practice store on every kind of file it may meet: none yet, an
// older version, a damaged one, one the user made read-only, one of a newer
// program, one it cannot reach. The file is looked at through SQLite itself
// and byte for byte, never only through the store.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "practice/practice_store.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::namesIn;
using testing::outcomeName;
using testing::RawDatabase;
using testing::readBytes;
using testing::sampleSolve;
using testing::setMode;
using testing::TempDir;
using testing::writeBytes;

// The user_version a store is expected to carry once it has been created or migrated.
// AFileOfANewerVersionIsRefusedUntouched writes one above it to stand for a file made by a later
// program.
constexpr int kCurrentVersion = 4;
// Given as the clock to every open() below, so the name a damaged file is moved to is the same on
// every run.
constexpr std::int64_t kNow = 1700000000000;  // 2023-11-14 22:13:20 UTC
// The name a damaged store is moved to when it is opened with the clock at kNow. When that name is
// taken, ASetAsideFileNeverReplacesAnother expects "-2", "-3" and so on appended to it.
constexpr const char* kAsideName = "practice.sqlite3.damaged-20231114T221320Z";

// A store file with a session of `solves` solves and `attempts` attempts at a
// case, closed (its log folded in).
void makeStore(const std::filesystem::path& file, int solves, int attempts = 0) {
    // Opened with the defaults, not the test fixture's options. The ASSERT only returns from this
    // helper, so callers go on with whatever file was left. The store is closed, and its log
    // folded in, when `opened` leaves scope at the end.
    OpenedStore opened = openPracticeStore(file);
    ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result));
    // One session, created at 1 ms. Every solve below goes into it, so it holds all `solves`
    // solves.
    const std::int64_t session = opened.store.createSession("朝の練習", 1).id;
    for (int n = 0; n < solves; ++n) {
        // sampleSolve(n) gives a different solve for each n. Each write must report Saved, or the
        // file holds fewer solves than the caller asked for.
        ASSERT_EQ(opened.store.recordSolve(session, sampleSolve(n)).status, WriteStatus::Saved);
    }
    // Attempts are not tied to the session. Their case ids differ for each n, for example
    // "cll-0000" and "cll-0001", and then "cll-00010" once n reaches 10.
    for (int n = 0; n < attempts; ++n) {
        const CaseAttemptRecord attempt{
            0, "cll-000" + std::to_string(n), 900, 400, false, "R+U-", "U+R-", 5};
        ASSERT_EQ(opened.store.recordCaseAttempt(attempt).status, WriteStatus::Saved);
    }
}

// What the folder held: each file's name, and its bytes as a hash (so that a
// failure prints a line, not the file).
std::vector<std::string> snapshot(const std::filesystem::path& folder) {
    // One line per file in the order namesIn gives. Two snapshots are equal only if the same names
    // hold the same sizes and hashes, so a changed, added or removed file shows as a difference.
    std::vector<std::string> files;
    for (const std::string& name : namesIn(folder)) {
        const std::string bytes = readBytes(folder / name);
        // std::hash is only compared within one run of the test. That is enough to tell whether
        // bytes changed between `before` and after.
        files.push_back(name + " " + std::to_string(bytes.size()) + " bytes, hash " +
                        std::to_string(std::hash<std::string>{}(bytes)));
    }
    return files;
}

// The tables of the first version, as its program made them.
constexpr const char* kVersionOneSql = R"sql(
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
PRAGMA user_version = 1;
)sql";

// The n-th solve of a version 1 file made by makeVersionOneStore, as the store
// reads it: penalty code n % 3, the optional fields absent for odd n.
Solve versionOneSolve(int n) {
    // Built field by field to match the INSERT in makeVersionOneStore. id is n + 1 because
    // AUTOINCREMENT numbers a fresh table from 1. For n = 1: 3001 ms, PlusTwo, no optional fields,
    // scramble "R U' F2 1". For n = 2: Dnf, 12 face turns, optimal length 6, 7002 ms of
    // inspection.
    Solve solve;
    solve.id = n + 1;
    solve.timeMs = 3000 + n;
    // Penalty code 0 reads as None, 1 as PlusTwo and 2 as Dnf. These are the values the CHECK in
    // kVersionOneSql allows.
    solve.penalty = n % 3 == 0 ? Penalty::None : n % 3 == 1 ? Penalty::PlusTwo : Penalty::Dnf;
    // Even n carries the three optional fields; odd n leaves them absent, as the NULLs written for
    // odd n.
    if (n % 2 == 0) {
        solve.faceTurns = 10 + n;
        solve.optimalLength = 6;
        solve.inspectionMs = 7000 + n;
    }
    solve.moves = "R+U-";
    solve.scramble = "R U' F2 " + std::to_string(n);
    solve.dateMs = 1600000000000 + n;
    solve.comment = "古い記録 " + std::to_string(n);
    return solve;
}

// A store file of version 1 (write-ahead log, as its program left it) with a
// session "朝の練習" of `solves` solves, written through SQLite alone.
void makeVersionOneStore(const std::filesystem::path& file, int solves) {
    // Starts from an empty file, which SQLite takes as a new database, so any earlier file at this
    // path is replaced.
    writeBytes(file, "");
    RawDatabase raw(file, true);
    // The journal mode is set before any table exists, so the whole file is in write-ahead-log
    // mode, as the older program left it.
    ASSERT_EQ(raw.exec("PRAGMA journal_mode = WAL"), SQLITE_OK);
    // The script also sets user_version to 1 as its last statement, which is how the store tells
    // this file's version.
    ASSERT_EQ(raw.exec(kVersionOneSql), SQLITE_OK) << sqlite3_errmsg(raw.get());
    // The first row of a fresh AUTOINCREMENT table gets id 1. That is why each solve insert below
    // names session_id 1.
    ASSERT_EQ(raw.exec("INSERT INTO sessions (name, created_ms) VALUES ('朝の練習', 1)"),
              SQLITE_OK);
    for (int n = 0; n < solves; ++n) {
        // For n = 2 this is "12, 6, 7002"; for odd n the three columns are NULL. It matches
        // versionOneSolve.
        const std::string optional =
            n % 2 == 0 ? std::to_string(10 + n) + ", 6, " + std::to_string(7000 + n)
                       : "NULL, NULL, NULL";
        // The doubled quote in 'R U'' F2 n' is SQL's escape for one apostrophe, so the stored
        // scramble reads R U' F2 n.
        const std::string insert =
            "INSERT INTO solves (session_id, time_ms, penalty, face_turns, optimal_length, "
            "inspection_ms, moves, scramble, date_ms, comment) VALUES (1, " +
            std::to_string(3000 + n) + ", " + std::to_string(n % 3) + ", " + optional +
            ", 'R+U-', 'R U'' F2 " + std::to_string(n) + "', " + std::to_string(1600000000000 + n) +
            ", '古い記録 " + std::to_string(n) + "')";
        // Each insert is checked, and SQLite's message is printed, so a failing CHECK shows which
        // row broke it.
        ASSERT_EQ(raw.exec(insert), SQLITE_OK) << sqlite3_errmsg(raw.get());
    }
}

// Counts the solves in every session the store lists. Tests use it where they care about the
// total, not about which session holds each solve.
std::size_t solveCount(PracticeStore& store) {
    std::size_t count = 0;
    for (const Session& session : store.sessions().value) {
        count += store.solves(session.id).value.size();
    }
    return count;
}

// Each test gets its own temporary folder, and `file` is the store's path inside it. Tests change
// modes on both and clear the folder between cases.
class OpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stops the test before anything is written when the temporary folder has no path.
        ASSERT_FALSE(dir.path().empty());
        file = practiceStorePath(dir.path());
    }
    void TearDown() override {
        // Let TempDir remove what a test made read-only.
        setMode(dir.path(), 0700);
    }

    // Every fixture open passes the same options. ALockedStoreIsNotTakenForADamagedOne passes a
    // smaller first value, and the clock kNow fixes the set-aside name.
    OpenedStore open() { return openPracticeStore(file, {5000, kNow}); }

    TempDir dir;
    std::filesystem::path file;
};

// --- A new store and an older file ---------------------------------------------

TEST_F(OpenTest, AMissingFileBecomesANewStoreOfTheCurrentVersion) {
    // No file exists yet, so opening must create one and report Opened, not Absent.
    OpenedStore opened = open();
    ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
        << outcomeName(opened.result);
    ASSERT_TRUE(std::filesystem::exists(file));
    RawDatabase raw(file);
    EXPECT_EQ(raw.value("PRAGMA user_version"), std::to_string(kCurrentVersion));
    EXPECT_EQ(raw.value("PRAGMA journal_mode"), "wal");
}

// Both cases give a database whose user_version is 0: an empty file, and a valid database whose
// schema is empty.
TEST_F(OpenTest, AFileOfVersionZeroIsBroughtToTheCurrentVersion) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"empty file", [](const std::filesystem::path& f) { writeBytes(f, ""); }},
        {"database without tables",
         [](const std::filesystem::path& f) {
             writeBytes(f, "");
             RawDatabase raw(f, true);
             // Creating and dropping a table writes a real SQLite header and leaves no tables and
             // version 0.
             raw.exec("CREATE TABLE t (x); DROP TABLE t;");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file, so the second case is not built on the store the first
        // one migrated.
        std::filesystem::remove(file);
        c.make(file);
        OpenedStore opened = open();
        ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
            << outcomeName(opened.result);
        // Writing a solve proves the migrated schema accepts writes, not only that the open
        // reported success.
        const SessionResult session = opened.store.practiceSession(1);
        ASSERT_EQ(session.status, WriteStatus::Saved) << session.error;
        ASSERT_EQ(opened.store.recordSolve(session.session.id, sampleSolve(1)).status,
                  WriteStatus::Saved);
        // Assigning an empty OpenedStore closes the store before the raw connection checks the
        // file.
        opened = {};
        RawDatabase raw(file);
        EXPECT_EQ(raw.value("PRAGMA user_version"), std::to_string(kCurrentVersion));
        EXPECT_EQ(raw.value("SELECT COUNT(*) FROM solves"), "1");
        EXPECT_EQ(raw.value("PRAGMA integrity_check"), "ok");
    }
}

// Solves of older files were timed on the program's cube, except those
// imported from another timer's file, which alone have neither moves nor face
// turns: the migration says so, and so does reading an old file unchanged.
TEST_F(OpenTest, AnOlderFilesSolvesAreGivenTheirSourceWhetherMigratedOrOnlyRead) {
    // Two solves with moves, then a third with empty moves and NULL face turns. That third row has
    // the shape of an imported solve.
    makeVersionOneStore(file, 2);
    {
        RawDatabase raw(file, true);
        ASSERT_EQ(raw.exec("INSERT INTO solves (session_id, time_ms, penalty, face_turns, "
                           "optimal_length, inspection_ms, moves, scramble, date_ms, comment) "
                           "VALUES (1, 9000, 0, NULL, NULL, NULL, '', 'R U', 1600000000100, '')"),
                  SQLITE_OK);
    }
    // Only the row without moves or face turns is File; the two timed rows are ScreenCube.
    const std::vector<SolveSource> expected{SolveSource::ScreenCube, SolveSource::ScreenCube,
                                            SolveSource::File};
    const auto sourcesOf = [](const PracticeStore& store) {
        std::vector<SolveSource> sources;
        for (const Solve& solve : store.solves(1).value) sources.push_back(solve.source);
        return sources;
    };
    {
        // The reading open comes first and must already give the sources, while the file is still
        // at version 1.
        OpenedStore reading = openPracticeStoreForReading(file);
        EXPECT_EQ(sourcesOf(reading.store), expected);
    }
    EXPECT_EQ(RawDatabase(file).value("PRAGMA user_version"), "1") << "reading changed nothing";
    {
        // The writable open migrates the file. The sources it reports must match what the reading
        // open gave.
        OpenedStore opened = open();
        ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result));
        EXPECT_EQ(sourcesOf(opened.store), expected);
        Solve typed = sampleSolve(7);
        typed.source = SolveSource::Typed;
        ASSERT_EQ(opened.store.recordSolve(1, typed).status, WriteStatus::Saved);
    }
    // Read from the raw column, this shows that the migration stored each source as text. It also
    // shows that a solve recorded after the migration keeps the Typed source it was given.
    EXPECT_EQ(RawDatabase(file).column("SELECT source FROM solves ORDER BY id"),
              (std::vector<std::string>{"cube", "cube", "file", "typed"}));
}

TEST_F(OpenTest, AFileOfVersionOneIsBroughtToTheCurrentVersionWithItsSolves) {
    makeVersionOneStore(file, 3);
    // Taken before the open, from the same n the file was built from, so the comparison below does
    // not depend on the store.
    const std::vector<Solve> old{versionOneSolve(0), versionOneSolve(1), versionOneSolve(2)};
    OpenedStore opened = open();
    ASSERT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
        << outcomeName(opened.result);
    // The migrated file is written to, not kept in memory as the read-only cases are.
    EXPECT_TRUE(opened.store.savesToFile());
    EXPECT_EQ(opened.store.sessions().value, (std::vector<Session>{{1, "朝の練習", 1}}));
    EXPECT_EQ(opened.store.solves(1).value, old);

    // The new tables take the trainer's writes; the old ones still take solves.
    const CaseAttemptRecord attempt{0, "pbl-0001", 1200, 300, true, "R2U-R2", "R2U+R2", 9};
    // The id SQLite assigns comes back in `recorded`. It is used below to build the expected row.
    const AddResult recorded = opened.store.recordCaseAttempt(attempt);
    ASSERT_EQ(recorded.status, WriteStatus::Saved) << recorded.error;
    ASSERT_EQ(opened.store.setCaseFormula("pbl-0001", "R2U+R2", 9).status, WriteStatus::Saved);
    ASSERT_EQ(opened.store.recordSolve(1, sampleSolve(1)).status, WriteStatus::Saved);
    opened = {};
    {
        RawDatabase raw(file);
        EXPECT_EQ(raw.value("PRAGMA user_version"), std::to_string(kCurrentVersion));
        EXPECT_EQ(raw.value("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.value("PRAGMA journal_mode"), "wal");
        // The NOT LIKE 'sqlite%' filter drops SQLite's own tables, such as sqlite_sequence, which
        // AUTOINCREMENT makes. Exactly the four store tables remain.
        EXPECT_EQ(
            raw.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                       "NOT LIKE 'sqlite%' ORDER BY name"),
            (std::vector<std::string>{"case_attempts", "case_formulas", "sessions", "solves"}));
        // Three old solves plus the one recorded after the migration.
        EXPECT_EQ(raw.value("SELECT COUNT(*) FROM solves"), "4");
    }

    // Opened again, nothing is migrated twice and everything is there.
    OpenedStore again = open();
    ASSERT_TRUE(std::holds_alternative<open_result::Opened>(again.result))
        << outcomeName(again.result);
    std::vector<Solve> solves = again.store.solves(1).value;
    ASSERT_EQ(solves.size(), 4u);
    // Drops the last solve, the one recorded after the migration, so the rest must equal the
    // version 1 rows unchanged.
    solves.pop_back();
    EXPECT_EQ(solves, old);
    CaseAttemptRecord kept = attempt;
    // The attempt was built with id 0, so the expected copy takes the id the store reported on
    // saving it.
    kept.id = recorded.id;
    EXPECT_EQ(again.store.caseAttempts().value, std::vector<CaseAttemptRecord>{kept});
    EXPECT_EQ(again.store.caseFormulas().value,
              (std::vector<CaseFormula>{{"pbl-0001", "R2U+R2", 9}}));
}

// A version 1 file that already holds a table of the new version's name (made
// by hand): the step fails, and the file stays as the older program left it.
TEST_F(OpenTest, AFileWhoseMigrationFailsIsLeftAtItsVersion) {
    // The hand-made table below is added after the version 1 tables and before the first open.
    makeVersionOneStore(file, 2);
    {
        RawDatabase raw(file, true);
        // The table has the name the new version creates but a different column, so the migration
        // cannot create its own.
        ASSERT_EQ(raw.exec("CREATE TABLE case_formulas (notes TEXT)"), SQLITE_OK);
    }
    // Taken before the open, so any file the failed migration touched, added or moved shows in the
    // comparison below.
    const auto before = snapshot(dir.path());
    OpenedStore opened = open();
    const auto* failed = std::get_if<open_result::CannotOpen>(&opened.result);
    ASSERT_NE(failed, nullptr) << outcomeName(opened.result);
    // The reason names the table that stopped the migration.
    EXPECT_NE(failed->reason.find("case_formulas"), std::string::npos) << failed->reason;
    // After a failed migration the store reports that it does not save to the file.
    EXPECT_FALSE(opened.store.savesToFile());
    opened = {};
    // The folder is byte for byte as before, so the failed step was neither half applied nor set
    // aside as damage.
    EXPECT_EQ(snapshot(dir.path()), before);
    RawDatabase raw(file);
    EXPECT_EQ(raw.value("PRAGMA user_version"), "1");
    // case_attempts was not created either, so nothing of the step remains.
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM sqlite_master WHERE name = 'case_attempts'"), "0");
}

// --- Damaged files ------------------------------------------------------------------

std::string randomBytes(std::size_t size) {
    // A fixed seed gives the same bytes on every run, so each damage case hits the same file
    // content each time.
    std::mt19937 random(20240601);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Overwrites the page that holds the root of the solves table.
void corruptTablePage(const std::filesystem::path& file) {
    // The root page is looked up rather than assumed. sqlite_master itself sits on page 1, so the
    // solves table has a later page.
    int root = 0;
    {
        RawDatabase raw(file);
        root = std::stoi(raw.value("SELECT rootpage FROM sqlite_master WHERE name = 'solves'"));
    }
    std::string bytes = readBytes(file);
    constexpr std::size_t kPage = 4096;
    // Pages are numbered from 1. With root page 3, the page starts at byte 2 × 4096 = 8192. kPage
    // takes SQLite's default page size as the file's.
    const std::size_t start = static_cast<std::size_t>(root - 1) * kPage;
    // The whole page must lie inside the file. The store was closed with its log folded in, so its
    // rows are in the main file.
    ASSERT_LE(start + kPage, bytes.size());
    const std::string noise = randomBytes(kPage);
    // The first 8 bytes, the fixed part of a b-tree page header, are kept. The page still names
    // its kind, and only its cells and pointers are noise.
    bytes.replace(start + 8, kPage - 8, noise, 0, kPage - 8);
    writeBytes(file, bytes);
}

// Redefines an index so that its entries no longer match its table: every page
// is sound, only the index disagrees with the rows.
void breakAnIndex(const std::filesystem::path& file) {
    // The definition is changed and the index's entries are not. They were built on date_ms, while
    // the definition now says time_ms.
    RawDatabase raw(file, true);
    // writable_schema lets sqlite_master be edited directly. Ordinary statements could not change
    // an existing index's definition.
    ASSERT_EQ(raw.exec("PRAGMA writable_schema = ON; "
                       "UPDATE sqlite_master SET sql = "
                       "'CREATE INDEX solves_by_date ON solves (session_id, time_ms)' "
                       "WHERE name = 'solves_by_date';"),
              SQLITE_OK);
}

// One way of damaging a closed store, applied to the file in place.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path&);
};

const DamageCase kDamages[] = {
    {"random bytes", [](const std::filesystem::path& f) { writeBytes(f, randomBytes(20000)); }},
    {"a text file", [](const std::filesystem::path& f) { writeBytes(f, "練習の記録\n12.34\n"); }},
    {"a page of the solves table overwritten", corruptTablePage},
    {"cut short",
     [](const std::filesystem::path& f) {
         // Keeps the first half of the bytes, so the header survives and the pages it counts are
         // missing.
         const std::string bytes = readBytes(f);
         writeBytes(f, bytes.substr(0, bytes.size() / 2));
     }},
    {"an index that disagrees with its table", breakAnIndex},
};

TEST_F(OpenTest, ADamagedFileIsSetAsideWholeAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        // Clears the folder, including the previous case's set-aside file, so each case can expect
        // kAsideName itself.
        for (const std::string& name : namesIn(dir.path())) {
            std::filesystem::remove(dir.path() / name);
        }
        // 300 solves give the file pages beyond the first, which corruptTablePage and the cut
        // need.
        makeStore(file, 300);
        c.damage(file);
        // Read right after the damage, so the moved file can be compared byte for byte with what
        // the store met.
        const std::string damaged = readBytes(file);

        OpenedStore opened = open();
        const auto* aside = std::get_if<open_result::SetAside>(&opened.result);
        ASSERT_NE(aside, nullptr) << outcomeName(opened.result);
        EXPECT_FALSE(aside->problem.empty());
        // The exact name built from kNow, beside the store and not elsewhere.
        EXPECT_EQ(aside->movedTo, dir.path() / kAsideName);
        EXPECT_EQ(readBytes(aside->movedTo), damaged) << "the damaged file was changed";

        // The fresh store is empty and saves.
        EXPECT_TRUE(opened.store.savesToFile());
        // The fresh store holds none of the 300 solves: nothing is salvaged from the damaged file.
        EXPECT_EQ(solveCount(opened.store), 0u);
        const SessionResult session = opened.store.practiceSession(1);
        EXPECT_EQ(opened.store.recordSolve(session.session.id, sampleSolve(1)).status,
                  WriteStatus::Saved);
        opened = {};
        // Reopened, the new file is a sound store, opens as Opened and holds only the solve
        // recorded after the set-aside.
        OpenedStore again = open();
        EXPECT_TRUE(std::holds_alternative<open_result::Opened>(again.result))
            << outcomeName(again.result);
        EXPECT_EQ(solveCount(again.store), 1u);
    }
}

TEST_F(OpenTest, ASetAsideFileNeverReplacesAnother) {
    // Two earlier damaged files of the same second, and this one's log.
    const std::filesystem::path first = dir.path() / kAsideName;
    // With the plain name and "-2" already taken, the next free name is "-3".
    const std::filesystem::path second = dir.path() / (std::string(kAsideName) + "-2");
    writeBytes(first, "first");
    writeBytes(second, "second");
    writeBytes(file, "third, not a database either");
    writeBytes(dir.path() / "practice.sqlite3-wal", "its log");

    OpenedStore opened = open();
    const auto* aside = std::get_if<open_result::SetAside>(&opened.result);
    ASSERT_NE(aside, nullptr) << outcomeName(opened.result);
    // The store tries names in turn and takes the first one not in use, here the third.
    EXPECT_EQ(aside->movedTo, dir.path() / (std::string(kAsideName) + "-3"));
    EXPECT_EQ(readBytes(first), "first");
    EXPECT_EQ(readBytes(second), "second");
    EXPECT_EQ(readBytes(aside->movedTo), "third, not a database either");
    // The log is moved along and renamed after the set-aside file, so it stays paired with its
    // database.
    EXPECT_EQ(readBytes(aside->movedTo.string() + "-wal"), "its log")
        << "the log went with its database";
    // Whatever is at the store's log name now is not the old log, which went with its file.
    EXPECT_NE(readBytes(dir.path() / "practice.sqlite3-wal"), "its log");
}

// Setting a damaged file aside moves the files that were there; the look
// that found the damage leaves no log files of its own beside the copy.
TEST_F(OpenTest, ASetAsideFileTakesNoNewLogFilesAlong) {
    // A real store, then damaged, so the look that finds the damage has a database to read.
    makeStore(file, 300);
    corruptTablePage(file);
    // The damaging reader's own log files go: the file lies alone.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // Before the open, only the database file lies in the folder.
    ASSERT_EQ(namesIn(dir.path()), std::vector<std::string>{"practice.sqlite3"});
    OpenedStore opened = open();
    ASSERT_TRUE(std::holds_alternative<open_result::SetAside>(opened.result))
        << outcomeName(opened.result);
    opened = {};
    // After closing, the folder holds the fresh store and the set-aside file, with no -wal or -shm
    // beside either.
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"practice.sqlite3", kAsideName}));
}

// Another program's SQLite file at the store's name: version 0 and tables of
// its own, in either journal mode. Neither opening adds a table, sets a
// version or changes its journal mode.
TEST_F(OpenTest, AnotherProgramsDatabaseIsRefusedUntouched) {
    // Each journal mode is tried with both kinds of open, and each pass starts from an emptied
    // folder.
    for (const char* journal : {"DELETE", "WAL"}) {
        for (const bool reading : {false, true}) {
            SCOPED_TRACE(std::string(journal) + (reading ? ", reading" : ", writing"));
            for (const std::string& name : namesIn(dir.path())) {
                std::filesystem::remove(dir.path() / name);
            }
            // An empty file first, so the foreign table is made in a fresh database at
            // user_version 0.
            writeBytes(file, "");
            {
                RawDatabase raw(file, true);
                ASSERT_EQ(raw.exec(std::string("PRAGMA journal_mode = ") + journal +
                                   "; CREATE TABLE notes (text TEXT); "
                                   "INSERT INTO notes VALUES ('mine');"),
                          SQLITE_OK);
            }
            const auto before = snapshot(dir.path());
            // Both opens get the same options, so only the kind of open differs between passes.
            OpenedStore opened = reading ? openPracticeStoreForReading(file, {5000, kNow}) : open();
            // NotAStore is expected, not the migration that
            // AFileOfVersionZeroIsBroughtToTheCurrentVersion runs on a file with no tables. The
            // notes table makes the difference.
            EXPECT_TRUE(std::holds_alternative<open_result::NotAStore>(opened.result))
                << outcomeName(opened.result);
            EXPECT_FALSE(opened.store.savesToFile());
            opened = {};
            EXPECT_EQ(snapshot(dir.path()), before);
        }
    }
}

// Opening for reading (the command line's statistics and exports) changes
// nothing and makes nothing beside the file, whatever the file is, and reads
// what it holds: an older store as it is, a store no one has open without
// locks.
TEST_F(OpenTest, ReadingChangesNothingAndMakesNothing) {
    // Each case gives the expected counts and the expected outcome name. The name is compared with
    // outcomeName's text.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        std::size_t solves;
        std::size_t attempts;
        const char* outcome;
    };
    const Case cases[] = {
        {"a closed store", [](const std::filesystem::path& f) { makeStore(f, 3, 2); }, 3, 2,
         "Opened"},
        {"a store of version 1", [](const std::filesystem::path& f) { makeVersionOneStore(f, 4); },
         4, 0, "Opened"},
        {"an empty file", [](const std::filesystem::path& f) { writeBytes(f, ""); }, 0, 0,
         "Opened"},
        {"a damaged file", [](const std::filesystem::path& f) { writeBytes(f, randomBytes(9000)); },
         0, 0, "CannotOpen"},
        {"no file", [](const std::filesystem::path&) {}, 0, 0, "Absent"},
    };
    for (const Case& c : cases) {
        for (const bool folderReadOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (folderReadOnly ? ", read-only folder" : ""));
            // The previous pass may have left the folder 0555, which would stop the removals
            // below.
            setMode(dir.path(), 0700);
            for (const std::string& name : namesIn(dir.path())) {
                std::filesystem::remove(dir.path() / name);
            }
            c.make(file);
            // The folder is made read-only only after the file is made, so the file exists before
            // any write is refused.
            if (folderReadOnly) setMode(dir.path(), 0555);
            const auto before = snapshot(dir.path());
            OpenedStore opened = openPracticeStoreForReading(file, {5000, kNow});
            // The expected outcome is an Opened, CannotOpen or Absent name.
            EXPECT_EQ(outcomeName(opened.result), c.outcome);
            std::size_t solves = 0;
            if (std::holds_alternative<open_result::Opened>(opened.result)) {
                solves = solveCount(opened.store);
                const auto attempts = opened.store.caseAttempts();
                ASSERT_TRUE(attempts.ok) << attempts.error;
                EXPECT_EQ(attempts.value.size(), c.attempts);
                // A store nobody else has open reads without disturbance, per the test's opening
                // comment.
                EXPECT_FALSE(opened.store.readingDisturbed());
            }
            // Outcomes other than Opened leave solves at 0, which is what those cases expect.
            EXPECT_EQ(solves, c.solves);
            opened = {};
            // The snapshot was taken after the mode change, so only the open itself could have
            // changed the folder.
            EXPECT_EQ(snapshot(dir.path()), before) << "the folder changed";
        }
    }
}

// --- Files the store must not change -------------------------------------------------

TEST_F(OpenTest, AReadOnlyStoreIsReadButNeverWritten) {
    struct Case {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
        bool versionOne;  // a file of the older version, brought up to date in memory only
    };
    const Case cases[] = {
        {"read-only file", true, false, false},
        {"read-only folder", false, true, false},
        {"both", true, true, false},
        {"read-only file of version 1", true, false, true},
        {"version 1 in a read-only folder", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(dir.path(), 0700);
        std::filesystem::remove(file);
        // A version 1 file has no attempts table, so 0 attempts is expected from it.
        const int attempts = c.versionOne ? 0 : 3;
        if (c.versionOne) {
            makeVersionOneStore(file, 5);
        } else {
            makeStore(file, 5, attempts);
        }
        if (c.fileReadOnly) setMode(file, 0444);
        if (c.folderReadOnly) setMode(dir.path(), 0555);
        // Taken after the modes are set, so only what opening and practising do is compared.
        const auto before = snapshot(dir.path());

        OpenedStore opened = open();
        const auto* readOnly = std::get_if<open_result::ReadOnly>(&opened.result);
        ASSERT_NE(readOnly, nullptr) << outcomeName(opened.result);
        EXPECT_FALSE(readOnly->reason.empty());
        EXPECT_FALSE(opened.store.savesToFile());
        // The in-memory store starts from the file's five solves, not from an empty store.
        EXPECT_EQ(solveCount(opened.store), 5u) << "practice goes on with what the file held";
        const ReadResult<std::vector<CaseAttemptRecord>> held = opened.store.caseAttempts();
        ASSERT_TRUE(held.ok) << held.error;
        EXPECT_EQ(held.value.size(), static_cast<std::size_t>(attempts));

        // Practice goes on in memory, and says so.
        const SessionResult session = opened.store.practiceSession(1);
        // The session is made in memory and reported as NotSaved. Its id is still used by the
        // writes below.
        ASSERT_EQ(session.status, WriteStatus::NotSaved) << session.error;
        const AddResult added = opened.store.recordSolve(session.session.id, sampleSolve(9));
        EXPECT_EQ(added.status, WriteStatus::NotSaved);
        EXPECT_EQ(opened.store.setComment(added.id, "x").status, WriteStatus::NotSaved);
        EXPECT_EQ(opened.store.createSession("新", 1).status, WriteStatus::NotSaved);
        // The in-memory solve is counted along with the file's five.
        EXPECT_EQ(solveCount(opened.store), 6u);
        const CaseAttemptRecord attempt{0, "eg1-0001", 800, 200, false, "U+", "U-", 3};
        EXPECT_EQ(opened.store.recordCaseAttempt(attempt).status, WriteStatus::NotSaved);
        EXPECT_EQ(opened.store.setCaseFormula("eg1-0001", "U-", 3).status, WriteStatus::NotSaved);
        // "eg1-" matches only the in-memory attempt, since the file's attempts all begin with
        // "cll-".
        EXPECT_EQ(opened.store.caseAttempts("eg1-").value.size(), 1u);
        EXPECT_EQ(opened.store.caseFormulas().value.size(), 1u);
        opened = {};
        EXPECT_EQ(snapshot(dir.path()), before) << "the folder changed";
        // Modes are restored so the next case can remove the file and make its own.
        setMode(file, 0600);
        setMode(dir.path(), 0700);
    }
}

TEST_F(OpenTest, NoStoreInAReadOnlyFolderIsAnEmptyStoreInMemory) {
    // With no file and a folder it cannot write, the store must not try to create one.
    setMode(dir.path(), 0555);
    OpenedStore opened = open();
    EXPECT_TRUE(std::holds_alternative<open_result::ReadOnly>(opened.result))
        << outcomeName(opened.result);
    const SessionResult session = opened.store.practiceSession(1);
    EXPECT_EQ(session.status, WriteStatus::NotSaved);
    // The folder stays empty: no store file and no log files were made.
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

// Root writes anywhere, so the mode bits alone made the folder above
// read-only; here an ordinary user meets a folder it truly cannot write, where
// SQLite cannot make the files its log needs.
TEST_F(OpenTest, AnOrdinaryUserInAFolderItCannotWriteReadsTheStore) {
    // Changing to another user needs root, so without it the test is skipped, not failed.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    makeStore(file, 4);
    setMode(dir.path(), 0555);
    // The file is readable by everyone, so the other user can read it but cannot write the folder.
    setMode(file, 0644);
    const auto before = snapshot(dir.path());
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // -1 marks answers that were never set, for example when the uid or gid could not be
        // changed.
        int answer[3] = {-1, -1, -1};
        // The group is dropped first, because once the user id is no longer root the process
        // cannot change its group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            OpenedStore opened = open();
            // The variant's index is sent across the pipe; the parent compares it with the index
            // of ReadOnly.
            answer[0] = static_cast<int>(opened.result.index());
            answer[1] = static_cast<int>(solveCount(opened.store));
            const SessionResult session = opened.store.practiceSession(1);
            answer[2] = static_cast<int>(
                opened.store.recordSolve(session.session.id, sampleSolve(1)).status);
        }
        (void)!::write(report[1], answer, sizeof answer);
        ::_exit(0);
    }
    ::close(report[1]);
    // Initialised to -1 so a child that wrote nothing fails every check below.
    int answer[3] = {-1, -1, -1};
    // All three ints must arrive in one read, or the answers are not trusted.
    EXPECT_EQ(::read(report[0], answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    // Building a ReadOnly value gives its index without depending on the order of OpenResult's
    // alternatives.
    EXPECT_EQ(answer[0], static_cast<int>(OpenResult(open_result::ReadOnly{}).index()));
    EXPECT_EQ(answer[1], 4);
    EXPECT_EQ(answer[2], static_cast<int>(WriteStatus::NotSaved));
    // The folder is unchanged after another user's open and attempted write.
    EXPECT_EQ(snapshot(dir.path()), before);
}

// A newer program that was killed in a write leaves its rollback journal
// beside the store: the file as it was then, with the journal it would roll
// back on its next start.
void leaveCrashedWriteBeside(const std::filesystem::path& file) {
    // The write is made on a copy in a subfolder. Its journal then gets SQLite's name
    // "store-journal", which is copied back under the store's own journal name.
    const std::filesystem::path crashed = file.parent_path() / "crashed";
    std::filesystem::create_directory(crashed);
    const std::filesystem::path copy = crashed / "store";
    std::filesystem::copy_file(file, copy);
    {
        RawDatabase raw(copy, true);
        // With a cache of one page, the large insert must spill pages into the file before any
        // commit. The file is changed and the journal holds the old pages while the transaction
        // stays open.
        ASSERT_EQ(raw.exec("PRAGMA cache_size = 1; BEGIN; DELETE FROM solves;"
                           "CREATE TABLE filler (x);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 200) INSERT INTO filler SELECT randomblob(2000) FROM n;"),
                  SQLITE_OK);
        // The journal exists only while the transaction is open, which is why the copies below are
        // made inside this scope.
        ASSERT_TRUE(std::filesystem::exists(crashed / "store-journal"));
        // The half-written file and its journal now lie at the store's name as a hot journal.
        // SQLite would roll it back on the next open.
        std::filesystem::copy_file(copy, file, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(crashed / "store-journal",
                                   std::filesystem::path(file.string() + "-journal"));
    }
    // Removed after raw closes, so the crashed copy's own rollback touches only the subfolder.
    std::filesystem::remove_all(crashed);
}

TEST_F(OpenTest, AFileOfANewerVersionIsRefusedUntouched) {
    // One version above what this program supports.
    constexpr int kNewer = kCurrentVersion + 1;
    struct Case {
        const char* journalMode;
        bool crashedInAWrite;
    };
    for (const Case c : {Case{"WAL", false}, Case{"DELETE", false}, Case{"DELETE", true}}) {
        SCOPED_TRACE(std::string(c.journalMode) +
                     (c.crashedInAWrite ? ", crashed in a write" : ""));
        for (const std::string& name : namesIn(dir.path()))
            std::filesystem::remove(dir.path() / name);
        makeStore(file, 3, 2);
        {
            RawDatabase raw(file, true);
            // The journal mode is set in the same batch as the new version and the extra table, so
            // each case's file carries its mode.
            ASSERT_EQ(raw.exec(std::string("PRAGMA journal_mode = ") + c.journalMode +
                               "; PRAGMA user_version = " + std::to_string(kNewer) +
                               "; CREATE TABLE attempts (x);"),
                      SQLITE_OK);
        }
        if (c.crashedInAWrite) leaveCrashedWriteBeside(file);
        const auto before = snapshot(dir.path());
        OpenedStore opened = open();
        const auto* newer = std::get_if<open_result::NewerVersion>(&opened.result);
        ASSERT_NE(newer, nullptr) << outcomeName(opened.result);
        // Both the file's version and the version this program supports are reported.
        EXPECT_EQ(newer->fileVersion, kNewer);
        EXPECT_EQ(newer->supportedVersion, kCurrentVersion);
        EXPECT_FALSE(opened.store.savesToFile());
        // No solve is read from a file of a newer version.
        EXPECT_EQ(solveCount(opened.store), 0u);
        const SessionResult session = opened.store.practiceSession(1);
        EXPECT_EQ(opened.store.recordSolve(session.session.id, sampleSolve(1)).status,
                  WriteStatus::NotSaved);
        EXPECT_TRUE(opened.store.caseAttempts().value.empty());
        const CaseAttemptRecord attempt{0, "cll-0001", 800, 200, false, "U+", "U-", 3};
        EXPECT_EQ(opened.store.recordCaseAttempt(attempt).status, WriteStatus::NotSaved);
        opened = {};
        // The folder is byte for byte unchanged, so the hot journal was not rolled back and no log
        // was made.
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

TEST_F(OpenTest, ADamagedReadOnlyFileStaysWhereItIs) {
    // Random bytes, not a database, and below the mode is set so the file cannot be written.
    writeBytes(file, randomBytes(5000));
    setMode(file, 0444);
    const auto before = snapshot(dir.path());
    OpenedStore opened = open();
    const auto* failed = std::get_if<open_result::CannotOpen>(&opened.result);
    ASSERT_NE(failed, nullptr) << outcomeName(opened.result);
    // Without write permission the file is not moved, so no set-aside path is reported.
    EXPECT_FALSE(failed->setAsideTo.has_value());
    EXPECT_EQ(snapshot(dir.path()), before);
}

// --- Files it cannot open -----------------------------------------------------------

TEST_F(OpenTest, WhatCannotBeOpenedIsSaidAndPracticeGoesOnInMemory) {
    // A folder sits where the store file is expected.
    std::filesystem::create_directory(dir.path() / "a folder");
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* reasonHas;
    };
    // reasonHas is a text the failure's reason must contain, checked with find.
    const Case cases[] = {
        {"a folder in its place", dir.path() / "a folder", "not a regular file"},
        {"a missing folder", dir.path() / "missing" / "practice.sqlite3", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedStore opened = openPracticeStore(c.path);
        const auto* failed = std::get_if<open_result::CannotOpen>(&opened.result);
        ASSERT_NE(failed, nullptr) << outcomeName(opened.result);
        // The reason names the cause, so a user is told what is wrong and not only that the open
        // failed.
        EXPECT_NE(failed->reason.find(c.reasonHas), std::string::npos) << failed->reason;
        const SessionResult session = opened.store.practiceSession(1);
        EXPECT_EQ(opened.store.recordSolve(session.session.id, sampleSolve(1)).status,
                  WriteStatus::NotSaved);
    }
    // Opening did not create the missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

// A store locked by another program for longer than the busy timeout cannot
// be read; that is no damage, and it stays where it is: busy, to be tried
// again.
TEST_F(OpenTest, ALockedStoreIsNotTakenForADamagedOne) {
    makeStore(file, 2);
    RawDatabase other(file, true);
    // In EXCLUSIVE locking mode the connection keeps its lock after the commit, for as long as
    // `other` stays open, so the store's open meets a held lock.
    ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE sessions SET name = name; COMMIT;"),
              SQLITE_OK);
    // A small first value keeps the wait for the lock short before Busy is reported.
    OpenedStore opened = openPracticeStore(file, {100, kNow});
    const auto* busy = std::get_if<open_result::Busy>(&opened.result);
    ASSERT_NE(busy, nullptr) << outcomeName(opened.result);
    // The reason mentions the lock, so it reads as busy and not as damage.
    EXPECT_NE(busy->reason.find("locked"), std::string::npos) << busy->reason;
    // Nothing is set aside, and the file stays at its name to be tried again.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kAsideName));
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tekora::practice
