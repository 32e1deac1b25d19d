// The practice store's reads and writes on a real file in a fresh folder.
// What a test checks is read back through a store opened anew on the file, so
// that it was on disk, not only in the connection that wrote it.

#include "practice/practice_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "practice/record_queue.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::RawDatabase;
using testing::sampleSolve;
using testing::TempDir;

// Fixture for every test below: each gets its own TempDir, the store file's path in it and a store
// opened on that file. Members are destroyed in reverse order of declaration, so the store goes
// before the folder it writes into.
class StoreTest : public ::testing::Test {
  protected:
    // ASSERT here ends the test before any body runs if the folder or the file name is not as
    // expected. The file name must be "practice.sqlite3" as practiceStorePath derives it, so the
    // tests open the same file the program would.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        file = practiceStorePath(dir.path());
        ASSERT_EQ(file.filename(), "practice.sqlite3");
        store = openAnew();
    }

    // Reports a failed open or a store that keeps nothing on disk through EXPECT rather than
    // ASSERT. The test still gets a store back and carries on, and every later read check then
    // shows what was lost.
    PracticeStore openAnew() {
        OpenedStore opened = openPracticeStore(file);
        EXPECT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
            << testing::outcomeName(opened.result);
        EXPECT_TRUE(opened.store.savesToFile());
        return std::move(opened.store);
    }

    // Closes the store and opens the file again.
    void reopen() {
        // The old store is given up before openAnew runs, not replaced by its result afterwards.
        // That way each read that follows goes through a connection that began after the writes
        // were made.
        store = PracticeStore();
        store = openAnew();
    }

    // Default creation time 1000 ms. On a refused create the failure is reported and the returned
    // id, whatever it is, is still handed back so the test can go on.
    std::int64_t newSession(const std::string& name, std::int64_t createdMs = 1000) {
        const AddResult added = store.createSession(name, createdMs);
        EXPECT_EQ(added.status, WriteStatus::Saved) << added.error;
        return added.id;
    }

    // A saved solve must come back with a positive id. Tests use that id to address the solve
    // later and to build the expected Solve values.
    std::int64_t record(std::int64_t session, const Solve& solve) {
        const AddResult added = store.recordSolve(session, solve);
        EXPECT_EQ(added.status, WriteStatus::Saved) << added.error;
        EXPECT_GT(added.id, 0);
        return added.id;
    }

    // Returns whatever value the read gave even when it failed. The EXPECT has already recorded
    // the failure, so the caller's comparison just fails as well.
    std::vector<Solve> solvesOf(std::int64_t session) {
        const ReadResult<std::vector<Solve>> read = store.solves(session);
        EXPECT_TRUE(read.ok) << read.error;
        return read.value;
    }

    std::vector<Session> allSessions() {
        const ReadResult<std::vector<Session>> read = store.sessions();
        EXPECT_TRUE(read.ok) << read.error;
        return read.value;
    }

    // Names in the order sessions() lists them. Several tests compare this whole vector, so it
    // checks both which sessions exist and their order.
    std::vector<std::string> sessionNames() {
        std::vector<std::string> names;
        for (const Session& session : allSessions()) names.push_back(session.name);
        return names;
    }

    // Counts rows with plain SQL on the file, not through the store. A row the store merely hides
    // from its reads still shows up here. The count comes back as text, so tests compare it with
    // "1".
    std::string rawCount(const std::string& table) {
        return RawDatabase(file).value("SELECT COUNT(*) FROM " + table);
    }

    // Declared first so that it is constructed before file and store, which both depend on its
    // path.
    TempDir dir;
    std::filesystem::path file;
    PracticeStore store;
};

// --- Solves ------------------------------------------------------------------

struct RoundTripCase {
    // Shown by SCOPED_TRACE when a round-trip comparison fails.
    const char* name;
    Solve solve;
};

// Works on a copy taken by value and hands back the changed copy. Captureless lambdas convert to
// the function pointer, so each table row can be written inline.
Solve with(Solve solve, void (*change)(Solve&)) {
    change(solve);
    return solve;
}

// Each row changes one aspect of a sample solve, so a mismatch after reopening points at the field
// kind that was lost.
const RoundTripCase kRoundTrips[] = {
    {"every field", sampleSolve(1)},
    {"no optional field", with(sampleSolve(2),
                               [](Solve& s) {
                                   // Resetting leaves the optional fields absent, which must read
                                   // back as absent rather than as zero.
                                   s.faceTurns.reset();
                                   s.optimalLength.reset();
                                   s.inspectionMs.reset();
                               })},
    {"zeros, not absent", with(sampleSolve(3),
                               [](Solve& s) {
                                   // The counterpart of the row above: zero in every optional
                                   // field must stay a present zero, not turn into absent.
                                   s.timeMs = 0;
                                   s.faceTurns = 0;
                                   s.optimalLength = 0;
                                   s.inspectionMs = 0;
                                   s.dateMs = 0;
                               })},
    {"plus two", with(sampleSolve(4), [](Solve& s) { s.penalty = Penalty::PlusTwo; })},
    {"DNF", with(sampleSolve(5), [](Solve& s) { s.penalty = Penalty::Dnf; })},
    {"Japanese text", with(sampleSolve(6),
                           [](Solve& s) {
                               // Full-width letters, signs and spaces test that multibyte UTF-8
                               // text is stored byte for byte.
                               s.comment = "最短 11 手、惜しい！　全角スペース";
                               s.scramble = "Ｒ Ｕ' 上面";
                               s.moves = "上面＋前面－";
                           })},
    {"empty texts", with(sampleSolve(7),
                         [](Solve& s) {
                             // Empty strings must come back as empty strings.
                             s.comment.clear();
                             s.moves.clear();
                             s.scramble.clear();
                         })},
    {"quotes and a new line",
     with(sampleSolve(8), [](Solve& s) { s.comment = "it's \"fast\";\n-- DROP TABLE"; })},
    {"extreme numbers", with(sampleSolve(9),
                             [](Solve& s) {
                                 // The largest and smallest 64-bit values and the largest int
                                 // check that no field is narrowed or offset on the way to the
                                 // file.
                                 s.timeMs = std::numeric_limits<std::int64_t>::max();
                                 s.dateMs = std::numeric_limits<std::int64_t>::min();
                                 s.inspectionMs = std::numeric_limits<std::int64_t>::max();
                                 s.faceTurns = std::numeric_limits<int>::max();
                             })},
};

// Compares by index, so this test also depends on solves coming back in the order they were
// recorded.
TEST_F(StoreTest, EveryFieldOfASolveComesBackFromTheFile) {
    const std::int64_t session = newSession("round trips");
    std::vector<Solve> expected;
    for (const RoundTripCase& c : kRoundTrips) {
        Solve solve = c.solve;
        solve.id = 4242;  // ignored: the store gives the id
        // The expected value takes the id the store returned, so the comparison only holds if the
        // read-back solve carries that id.
        solve.id = record(session, solve);
        expected.push_back(solve);
    }
    reopen();
    const std::vector<Solve> back = solvesOf(session);
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(kRoundTrips[i].name);
        EXPECT_EQ(back[i], expected[i]);
    }
}

TEST_F(StoreTest, SolvesKeepTheOrderTheyWereRecordedIn) {
    // Dates run backwards and the sessions interleave, so neither the date
    // nor a shared counter could give this order.
    const std::int64_t first = newSession("first");
    // In the loop below, solves with n divisible by 3 (0, 3, …, 39: 14 solves) go to the second
    // session and the other 26 go to the first. Dates fall by 1000 ms per n, from 1800000000000
    // down to 1799999961000.
    const std::int64_t second = newSession("second");
    std::vector<std::int64_t> idsFirst, idsSecond;
    for (int n = 0; n < 40; ++n) {
        Solve solve = sampleSolve(n);
        solve.dateMs = 1800000000000 - 1000LL * n;
        (n % 3 == 0 ? idsSecond : idsFirst).push_back(record(n % 3 == 0 ? second : first, solve));
    }
    // A deletion in the middle leaves no gap to be filled by the next record.
    ASSERT_EQ(store.deleteSolve(idsFirst[5]).status, WriteStatus::Saved);
    // Mirrors the deletion in the expected list. The new record is appended at the end, so it must
    // read back last, not in the freed fifth place.
    idsFirst.erase(idsFirst.begin() + 5);
    idsFirst.push_back(record(first, sampleSolve(99)));
    reopen();
    // Collects the ids of a session in read order, after the reopen, so the order comes from the
    // file.
    const auto idsOf = [&](std::int64_t session) {
        std::vector<std::int64_t> ids;
        for (const Solve& solve : solvesOf(session)) ids.push_back(solve.id);
        return ids;
    };
    EXPECT_EQ(idsOf(first), idsFirst);
    EXPECT_EQ(idsOf(second), idsSecond);
}

// Each change is followed by a reopen, so every value is read from disk. The penalty goes back to
// Dnf after None to show that a later change overwrites an earlier one. front() is the edited
// solve because it was recorded first.
TEST_F(StoreTest, PenaltyAndCommentChangesReachTheFile) {
    const std::int64_t session = newSession("edits");
    const std::int64_t id = record(session, sampleSolve(1));
    const std::int64_t other = record(session, sampleSolve(2));
    for (const Penalty penalty : {Penalty::Dnf, Penalty::PlusTwo, Penalty::None, Penalty::Dnf}) {
        ASSERT_EQ(store.setPenalty(id, penalty).status, WriteStatus::Saved);
        reopen();
        EXPECT_EQ(solvesOf(session).front().penalty, penalty);
    }
    // The empty comment checks that clearing a comment is saved as empty and not ignored.
    for (const char* comment : {"指が滑った", ""}) {
        ASSERT_EQ(store.setComment(id, comment).status, WriteStatus::Saved);
        reopen();
        EXPECT_EQ(solvesOf(session).front().comment, comment);
    }
    // The other solve was left alone throughout.
    Solve untouched = sampleSolve(2);
    // Relies on sampleSolve(2) giving the same solve on every call. Only then does this comparison
    // show that none of the other solve's fields changed.
    untouched.id = other;
    EXPECT_EQ(solvesOf(session).back(), untouched);
}

// Two solves in one session: deleting the first must leave exactly the second, read back after a
// reopen.
TEST_F(StoreTest, DeletingASolveRemovesOnlyThatSolve) {
    const std::int64_t session = newSession("deletions");
    const std::int64_t a = record(session, sampleSolve(1));
    const std::int64_t b = record(session, sampleSolve(2));
    ASSERT_EQ(store.deleteSolve(a).status, WriteStatus::Saved);
    reopen();
    const std::vector<Solve> left = solvesOf(session);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().id, b);
}

// Writes that must change nothing, and what they say.
TEST_F(StoreTest, RefusedWritesChangeNothingAndSayWhy) {
    // The session "taken" exists only so that creating or renaming onto that name has something to
    // collide with.
    const std::int64_t session = newSession("main");
    const std::int64_t taken = newSession("taken");
    const std::int64_t solve = record(session, sampleSolve(1));
    Solve negative = sampleSolve(2);
    negative.timeMs = -1;
    Solve badPenalty = sampleSolve(3);
    // A numeric value cast into Penalty that the store must reject as not being a penalty it
    // knows.
    badPenalty.penalty = static_cast<Penalty>(7);
    Solve negativeTurns = sampleSolve(4);
    negativeTurns.faceTurns = -3;
    // An id expected to match no session and no solve in a fresh file that holds only a few rows.
    constexpr std::int64_t kMissing = 987654;

    // Each case wraps one write in a lambda that captures the fixture and the locals by reference.
    // It is called only inside the loop, while they are alive.
    struct Case {
        const char* name;
        WriteStatus expected;
        std::function<WriteStatus()> write;
    };
    const Case cases[] = {
        {"solve into a missing session", WriteStatus::NotFound,
         [&] { return store.recordSolve(kMissing, sampleSolve(5)).status; }},
        {"negative time", WriteStatus::Invalid,
         [&] { return store.recordSolve(session, negative).status; }},
        {"unknown penalty", WriteStatus::Invalid,
         [&] { return store.recordSolve(session, badPenalty).status; }},
        {"negative face turns", WriteStatus::Invalid,
         [&] { return store.recordSolve(session, negativeTurns).status; }},
        {"penalty of a missing solve", WriteStatus::NotFound,
         [&] { return store.setPenalty(kMissing, Penalty::Dnf).status; }},
        {"comment of a missing solve", WriteStatus::NotFound,
         [&] { return store.setComment(kMissing, "x").status; }},
        {"delete a missing solve", WriteStatus::NotFound,
         [&] { return store.deleteSolve(kMissing).status; }},
        {"session name taken", WriteStatus::NameTaken,
         [&] { return store.createSession("taken", 5).status; }},
        {"empty session name", WriteStatus::Invalid,
         [&] { return store.createSession("", 5).status; }},
        {"rename onto a taken name", WriteStatus::NameTaken,
         [&] { return store.renameSession(session, "taken").status; }},
        {"rename to nothing", WriteStatus::Invalid,
         [&] { return store.renameSession(taken, "").status; }},
        {"rename a missing session", WriteStatus::NotFound,
         [&] { return store.renameSession(kMissing, "new").status; }},
        {"delete a missing session", WriteStatus::NotFound,
         [&] { return store.deleteSession(kMissing).status; }},
    };
    // Each refusal must carry its own status: NotFound, Invalid or NameTaken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.expected);
    }
    // After all the refusals the file must still hold exactly the two sessions and the one good
    // solve. The raw count shows that no refused record left a row that the store's reads might
    // have filtered out.
    reopen();
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"main", "taken"}));
    Solve kept = sampleSolve(1);
    kept.id = solve;
    EXPECT_EQ(solvesOf(session), std::vector<Solve>{kept});
    EXPECT_EQ(rawCount("solves"), "1");
}

// --- Sessions ----------------------------------------------------------------

TEST_F(StoreTest, SessionsAreListedInTheOrderTheyWereCreated) {
    // b is created first but with the later date (3000 against 1000). Listing b before a therefore
    // shows creation order, not date or name order.
    const std::int64_t b = newSession("B 夜", 3000);
    const std::int64_t a = newSession("A 朝", 1000);
    reopen();
    // Session compares as id, name and creation time, so the whole list is checked at once.
    EXPECT_EQ(allSessions(), (std::vector<Session>{{b, "B 夜", 3000}, {a, "A 朝", 1000}}));
    // Renaming must keep the session's place in the list.
    ASSERT_EQ(store.renameSession(b, "B 昼").status, WriteStatus::Saved);
    reopen();
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"B 昼", "A 朝"}));
}

// One session with two solves is deleted beside another with one solve.
TEST_F(StoreTest, DeletingASessionTakesItsSolvesAndNoOthers) {
    const std::int64_t gone = newSession("gone");
    const std::int64_t kept = newSession("kept");
    const std::int64_t goneSolve = record(gone, sampleSolve(1));
    record(gone, sampleSolve(2));
    const std::int64_t keptSolve = record(kept, sampleSolve(3));
    ASSERT_EQ(store.deleteSession(gone).status, WriteStatus::Saved);
    reopen();
    EXPECT_EQ(sessionNames(), std::vector<std::string>{"kept"});
    // The raw count shows the deleted session's solves are gone from the file, not merely
    // unreachable through reads.
    EXPECT_EQ(rawCount("solves"), "1") << "the deleted session's solves are still in the file";
    // The deleted solve's id must no longer be found by a write either.
    EXPECT_EQ(store.setPenalty(goneSolve, Penalty::Dnf).status, WriteStatus::NotFound);
    ASSERT_EQ(solvesOf(kept).size(), 1u);
    EXPECT_EQ(solvesOf(kept).front().id, keptSolve);
    // Its name is free again.
    EXPECT_EQ(store.createSession("gone", 9).status, WriteStatus::Saved);
}

// On an empty store practiceSession creates a session named "セッション1" with the time it is given as
// its creation time. A later call with another time (999) must return that same session instead of
// making another.
TEST_F(StoreTest, ThePracticeSessionIsMadeOnceAndThenFollowsTheLatestSolve) {
    const SessionResult made = store.practiceSession(123456);
    ASSERT_EQ(made.status, WriteStatus::Saved) << made.error;
    EXPECT_EQ(made.session.name, "セッション1");
    EXPECT_EQ(made.session.createdMs, 123456);
    reopen();
    EXPECT_EQ(store.practiceSession(999).session, made.session) << "a second one was made";
    EXPECT_EQ(allSessions().size(), 1u);

    // Without solves the newest session; then the one solved in last.
    const std::int64_t older = newSession("older", 5);
    // Created last, with the later time (6 against 5), and neither session has solves yet, so it
    // is the one chosen.
    const std::int64_t newer = newSession("newer", 6);
    EXPECT_EQ(store.practiceSession(999).session.id, newer);
    record(older, sampleSolve(1));
    // A solve recorded in the older session makes it the choice, ahead of the newer one.
    EXPECT_EQ(store.practiceSession(999).session.id, older);
    record(made.session.id, sampleSolve(2));
    reopen();
    // Checked after a reopen, so the choice is worked out from what is in the file.
    EXPECT_EQ(store.practiceSession(999).session.id, made.session.id);
}

// --- Import ------------------------------------------------------------------

SessionSolves group(const std::string& name, std::int64_t createdMs, std::vector<Solve> solves) {
    // The session id 0 is only filler. Import matches groups to sessions by name.
    return {{0, name, createdMs}, std::move(solves)};
}

// One existing session "既存" (created at 10, one solve) meets three groups. Expected: two sessions
// created ("csTimer 1" and "empty one"), 3 + 1 = 4 solves added, and no duplicates.
TEST_F(StoreTest, ImportCreatesMissingSessionsAndKeepsTheFileOrder) {
    const std::int64_t existing = newSession("既存", 10);
    record(existing, sampleSolve(0));
    // Samples 3, 1, 2 out of numeric order, so the read-back order shows the file's order was
    // kept.
    std::vector<Solve> fresh{sampleSolve(3), sampleSolve(1), sampleSolve(2)};
    const ImportResult imported = store.importSolves({
        group("csTimer 1", 777, fresh),
        group("既存", 1, {sampleSolve(5)}),
        group("empty one", 888, {}),
    });
    ASSERT_EQ(imported.status, WriteStatus::Saved) << imported.error;
    EXPECT_EQ(imported.sessionsCreated, 2);
    EXPECT_EQ(imported.solvesAdded, 4);
    EXPECT_EQ(imported.duplicatesSkipped, 0);
    reopen();
    const std::vector<Session> sessions = allSessions();
    ASSERT_EQ(sessions.size(), 3u);
    // The group for "既存" says created at 1, but the existing session keeps its own time, 10.
    EXPECT_EQ(sessions[0].createdMs, 10) << "an existing session keeps its date";
    EXPECT_EQ(sessions[1].name, "csTimer 1");
    EXPECT_EQ(sessions[1].createdMs, 777);
    EXPECT_EQ(sessions[2].name, "empty one");
    std::vector<Solve> back = solvesOf(sessions[1].id);
    // Ids are cleared before comparing because the store assigns them on import.
    for (Solve& solve : back) solve.id = 0;
    std::vector<Solve> expected = fresh;
    // Imported solves are expected to read back marked as coming from a file.
    for (Solve& solve : expected) solve.source = SolveSource::File;  // from another timer
    EXPECT_EQ(back, expected);
    EXPECT_EQ(solvesOf(existing).size(), 2u);
}

// Expected outcome: "identical" and "other penalty and comment" are duplicates of the recorded
// base (2). The repeated last variant is a duplicate within the import (+1, so 3 skipped). The
// other time, date and scramble variants are added (3), and base added to the new session B counts
// as new (+1), so 4 are added.
TEST_F(StoreTest, ImportSkipsAndCountsTheSameTimeDateAndScrambleOnly) {
    const std::int64_t session = newSession("A");
    const Solve base = sampleSolve(1);
    record(session, base);
    // The same solve again, changed in one way each.
    struct Variant {
        const char* name;
        void (*change)(Solve&);
        bool duplicate;
    };
    const Variant variants[] = {
        {"identical", [](Solve&) {}, true},
        {"other penalty and comment",
         [](Solve& s) {
             s.penalty = Penalty::Dnf;
             s.comment = "別のコメント";
             s.moves = "U+";
         },
         true},
        {"other time", [](Solve& s) { s.timeMs += 1; }, false},
        {"other date", [](Solve& s) { s.dateMs += 1; }, false},
        {"other scramble", [](Solve& s) { s.scramble += " R"; }, false},
    };
    std::vector<Solve> solves;
    int duplicates = 0;
    for (const Variant& v : variants) {
        Solve solve = base;
        v.change(solve);
        solves.push_back(solve);
        duplicates += v.duplicate ? 1 : 0;
    }
    // One repeated within the import itself, and one of another session.
    solves.push_back(solves.back());
    const ImportResult imported =
        store.importSolves({group("A", 0, solves), group("B", 0, {base})});
    ASSERT_EQ(imported.status, WriteStatus::Saved) << imported.error;
    EXPECT_EQ(imported.duplicatesSkipped, duplicates + 1);
    EXPECT_EQ(imported.solvesAdded, 3 + 1);
    reopen();
    const std::vector<Solve> inA = solvesOf(session);
    ASSERT_EQ(inA.size(), 4u);
    // The first solve of A still has base's comment, so the duplicate with another comment and
    // penalty did not overwrite it.
    EXPECT_EQ(inA[0].comment, base.comment) << "a duplicate replaced the solve it repeats";
}

// A file keeps a solve only as finely as its timer does: csTimer's backup has
// the date in whole seconds, Twisty Timer's the time in whole hundredths
// (counted down). A solve kept to the millisecond is found again through
// either, and only a difference the file can show makes another solve.
TEST_F(StoreTest, ImportFindsDuplicatesAtThePrecisionOfTheFile) {
    const std::int64_t session = newSession("A");
    Solve kept = sampleSolve(1);
    kept.timeMs = 12345;
    kept.dateMs = 1'700'000'000'678;
    record(session, kept);
    // Judging by the cases, the first number is the step the time is compared at and the second
    // the date's step, both in milliseconds. csTimer: time to the millisecond, date to the second.
    // Twisty Timer: time to hundredths, date to the millisecond.
    constexpr DuplicatePrecision kCsTimer{1, 1000};
    constexpr DuplicatePrecision kTwisty{10, 1};
    struct Case {
        const char* name;
        DuplicatePrecision precision;
        std::int64_t timeMs;
        std::int64_t dateMs;
        bool duplicate;
    };
    // Traced from kept (time 12345, date …000'678): under csTimer, date …000'000 is the same
    // second, so it is a duplicate, while …001'000 and …999'000 are other seconds. Under Twisty,
    // time 12340 is 12345 counted down to hundredths, while 12350 is not. The default precision
    // matches only the exact values.
    const Case cases[] = {
        {"csTimer: the date's second", kCsTimer, 12345, 1'700'000'000'000, true},
        {"csTimer: the next second", kCsTimer, 12345, 1'700'000'001'000, false},
        {"csTimer: the second before", kCsTimer, 12345, 1'699'999'999'000, false},
        {"csTimer: another millisecond of time", kCsTimer, 12346, 1'700'000'000'000, false},
        {"Twisty: the hundredth counted down", kTwisty, 12340, 1'700'000'000'678, true},
        {"Twisty: the next hundredth", kTwisty, 12350, 1'700'000'000'678, false},
        {"Twisty: another millisecond of date", kTwisty, 12340, 1'700'000'000'679, false},
        {"exact: the same", DuplicatePrecision{}, 12345, 1'700'000'000'678, true},
        {"exact: a hundredth's other end", DuplicatePrecision{}, 12340, 1'700'000'000'678, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Solve solve = kept;
        solve.timeMs = c.timeMs;
        solve.dateMs = c.dateMs;
        const ImportResult imported = store.importSolves({group("A", 0, {solve})}, c.precision);
        ASSERT_EQ(imported.status, WriteStatus::Saved) << imported.error;
        EXPECT_EQ(imported.duplicatesSkipped, c.duplicate ? 1 : 0);
        EXPECT_EQ(imported.solvesAdded, c.duplicate ? 0 : 1);
        // What was added is taken out again, so that each row meets the one solve.
        for (const Solve& added : solvesOf(session)) {
            if (added.id != solvesOf(session).front().id) store.deleteSolve(added.id);
        }
    }
}

// Two groups share a name but give different creation times. They must end up as one session
// holding both solves, created once.
TEST_F(StoreTest, TwoGroupsOfOneNameGoIntoOneSession) {
    const ImportResult imported = store.importSolves(
        {group("同じ", 1, {sampleSolve(1)}), group("同じ", 2, {sampleSolve(2)})});
    ASSERT_EQ(imported.status, WriteStatus::Saved) << imported.error;
    EXPECT_EQ(imported.sessionsCreated, 1);
    reopen();
    ASSERT_EQ(allSessions().size(), 1u);
    EXPECT_EQ(solvesOf(allSessions().front().id).size(), 2u);
}

TEST_F(StoreTest, AFailingImportLeavesTheFileAsItWas) {
    const std::int64_t session = newSession("A", 10);
    record(session, sampleSolve(0));
    Solve bad = sampleSolve(9);
    bad.timeMs = -5;
    // failedGroup and failedSolve are indexes into the groups and into the failing group's solves.
    // In the first case the bad solve is index 2 of group 1, and an empty session name fails the
    // whole group with no solve index.
    struct Case {
        const char* name;
        std::vector<SessionSolves> groups;
        std::size_t failedGroup;
        std::optional<std::size_t> failedSolve;
    };
    const Case cases[] = {
        {"a bad solve after good ones",
         {group("new", 1, {sampleSolve(1), sampleSolve(2)}),
          group("A", 1, {sampleSolve(3), sampleSolve(4), bad, sampleSolve(5)})},
         1,
         2},
        {"a session without a name",
         {group("new", 1, {sampleSolve(1)}), group("", 1, {sampleSolve(2)})},
         1,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult imported = store.importSolves(c.groups);
        EXPECT_EQ(imported.status, WriteStatus::Invalid) << imported.error;
        EXPECT_FALSE(imported.error.empty());
        EXPECT_EQ(imported.failedGroup, c.failedGroup);
        EXPECT_EQ(imported.failedSolve, c.failedSolve);
        // After each failure only session "A" and its one solve remain. The new session "new" and
        // the good solves before the bad one are gone too, so the whole import was undone.
        reopen();
        EXPECT_EQ(sessionNames(), std::vector<std::string>{"A"});
        EXPECT_EQ(rawCount("solves"), "1");
    }
    // The store goes on working after a rolled-back import.
    EXPECT_EQ(store.importSolves({group("new", 1, {sampleSolve(1)})}).status, WriteStatus::Saved);
}

// --- Two writers ---------------------------------------------------------------

// Another copy of the program holds the write lock for a while: a write waits
// for it within the busy timeout, and fails cleanly, storing nothing, beyond.
TEST_F(StoreTest, AWriteWaitsForAnotherWritersLock) {
    // The session is created through the fixture's store before any lock is taken, so only the
    // write under test has to wait.
    const std::int64_t session = newSession("shared");
    struct Case {
        const char* name;
        int busyTimeoutMs;
        int holdMs;
        WriteStatus expected;
    };
    // 300 ms of holding stays under a 5000 ms timeout, so the write is saved. 600 ms against 100
    // ms is over the timeout, so the result is Busy.
    const Case cases[] = {
        {"held shorter than the timeout", 5000, 300, WriteStatus::Saved},
        {"held longer than the timeout", 100, 600, WriteStatus::Busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second store on the same file with the case's busy timeout in milliseconds, while the
        // fixture's store stays open.
        OpenedStore waiting = openPracticeStore(file, {c.busyTimeoutMs, {}});
        ASSERT_TRUE(waiting.store.savesToFile());
        RawDatabase other(file, true);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's write finds the file
        // locked.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        // Releases the lock from another thread after holdMs, while the main thread is blocked
        // inside recordSolve.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.holdMs));
            other.exec("COMMIT");
        });
        const auto start = std::chrono::steady_clock::now();
        const AddResult added = waiting.store.recordSolve(session, sampleSolve(1));
        const auto waited = std::chrono::steady_clock::now() - start;
        // Joined before the checks, so the other connection has committed before the next case or
        // the final read.
        release.join();
        EXPECT_EQ(added.status, c.expected) << added.error;
        if (c.expected == WriteStatus::Saved) {
            // Only half the hold time is required, which leaves room for the thread starting late
            // while still showing that the write waited.
            EXPECT_GE(waited, std::chrono::milliseconds(c.holdMs / 2));
        } else {
            // A write that timed out gives no id, and its error mentions the lock.
            EXPECT_EQ(added.id, 0);
            EXPECT_NE(added.error.find("locked"), std::string::npos) << added.error;
        }
    }
    reopen();
    // Only the write from the first case is in the file. The timed-out one stored nothing.
    EXPECT_EQ(solvesOf(session).size(), 1u);
}

// A store another program keeps busy: records wait, in the order made, and
// go in once it takes writes; none is lost, none written twice.
TEST_F(StoreTest, ABusyStoreKeepsRecordsWaitingInTheirOrder) {
    const std::int64_t session = newSession("busy");
    // A 50 ms busy timeout makes every write fail quickly while the other connection holds the
    // lock.
    OpenedStore waiting = openPracticeStore(file, {50, {}});
    ASSERT_TRUE(waiting.store.savesToFile());
    RecordQueue queue;
    RawDatabase other(file, true);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    const CaseAttemptRecord attempt{0, "pbl-0001", 900, 300, false, "R2", "R2", 5};
    // Pushed with times 1000, 2000 and 3000 ms. waitingSinceMs reports the time of the oldest
    // record still waiting.
    queue.push(QueuedSolve{session, sampleSolve(1)}, 1000);
    queue.push(attempt, 2000);
    queue.push(QueuedSolve{0, sampleSolve(2)}, 3000);  // the practice session, not known yet
    // While the lock is held nothing is written and all three stay queued, so nothing is lost.
    EXPECT_TRUE(queue.flush(waiting.store).empty());
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue.waitingSinceMs(), 1000);

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // Once the lock is released, the solve and the case attempt go in. The third is held back
    // because its session is 0, and waitingSinceMs moves on to its 3000.
    std::vector<RecordQueue::Written> written = queue.flush(waiting.store);
    ASSERT_EQ(written.size(), 2u) << "the third waits for its session";
    EXPECT_EQ(queue.waitingSinceMs(), 3000);
    // Gives the waiting record its session, after which the next flush writes it.
    queue.assignSession(session);
    const std::vector<RecordQueue::Written> last = queue.flush(waiting.store);
    written.insert(written.end(), last.begin(), last.end());
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(queue.empty());
    for (const auto& w : written) EXPECT_EQ(w.result.status, WriteStatus::Saved) << w.result.error;
    // Tickets follow push order, and the two solves' ids rise in the order they were queued.
    EXPECT_LT(written[0].ticket, written[1].ticket);
    EXPECT_LT(written[0].result.id, written[2].result.id);
    reopen();
    const std::vector<Solve> solves = solvesOf(session);
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0].scramble, sampleSolve(1).scramble);
    EXPECT_EQ(solves[1].scramble, sampleSolve(2).scramble);
    // The case attempt went to its own place. The session holds only the two solves, in queue
    // order.
    EXPECT_EQ(store.caseAttempts().value.size(), 1u);
}

// --- A store that saves nothing ---------------------------------------------------

TEST(StoreInMemory, WorksButSaysNothingIsSaved) {
    // A default-constructed store has no file. Every write is applied in memory and reports
    // NotSaved instead of Saved.
    PracticeStore store;
    EXPECT_FALSE(store.savesToFile());
    const SessionResult session = store.practiceSession(5);
    ASSERT_EQ(session.status, WriteStatus::NotSaved) << session.error;
    const AddResult added = store.recordSolve(session.session.id, sampleSolve(1));
    ASSERT_EQ(added.status, WriteStatus::NotSaved) << added.error;
    // Even unsaved, the solve gets a positive id, which later calls use to address it.
    EXPECT_GT(added.id, 0);
    EXPECT_EQ(store.setPenalty(added.id, Penalty::Dnf).status, WriteStatus::NotSaved);
    const ReadResult<std::vector<Solve>> solves = store.solves(session.session.id);
    ASSERT_TRUE(solves.ok);
    ASSERT_EQ(solves.value.size(), 1u);
    // The penalty change is visible when read back, so NotSaved does not mean the write was
    // dropped.
    EXPECT_EQ(solves.value.front().penalty, Penalty::Dnf);
    // A refusal is still a refusal.
    EXPECT_EQ(store.setPenalty(added.id + 1, Penalty::Dnf).status, WriteStatus::NotFound);
}

}  // namespace
}  // namespace tekora::practice
