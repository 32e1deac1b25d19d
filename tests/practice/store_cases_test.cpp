// The case trainer's attempts and formulas in the practice store, on a real
// file in a fresh folder. What a test checks is read back through a store
// opened anew on the file, or through SQLite itself, so that it was on disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "practice/practice_store.h"
#include "practice/store_test_support.h"
#include "storage/temp_dir.h"

namespace tekora::practice {
namespace {

using testing::RawDatabase;
using testing::TempDir;

// An attempt with every field set and told apart by `n`.
CaseAttemptRecord attempt(const std::string& caseId, int n) {
    // Fills every field from n so that records differ: n = 3 gives timeMs 1539, recognitionMs 703,
    // a shown hint, scramble "R+U-F2U0" and dateMs 1700000003000.
    CaseAttemptRecord record;
    record.caseId = caseId;
    record.timeMs = 1500 + 13 * n;
    record.recognitionMs = 700 + n;
    // Odd n shows the hint and even n does not, so attempts over several n cover both values.
    record.hintShown = n % 2 == 1;
    // n % 3 gives three scrambles in turn, while moves stay the same for every n.
    record.scramble = "R+U-F2U" + std::to_string(n % 3);
    record.moves = "F+R-U2R+";
    // The 1000LL operand keeps the product in 64-bit arithmetic, so a large n cannot overflow int
    // before the addition.
    record.dateMs = 1700000000000 + 1000LL * n;
    return record;
}

// Each test gets a fresh folder and a store opened on its file in SetUp. Tests write through
// store, call reopen and then read, so what they compare has come back from the file rather than
// from the store that wrote it.
class CaseStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty path means no folder was made. The fatal assertion ends SetUp, and gtest then
        // skips the test body.
        ASSERT_FALSE(dir.path().empty());
        file = practiceStorePath(dir.path());
        store = openAnew();
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. On another outcome the test is marked failed, and whatever store came back
    // is still returned.
    PracticeStore openAnew() {
        OpenedStore opened = openPracticeStore(file);
        EXPECT_TRUE(std::holds_alternative<open_result::Opened>(opened.result))
            << testing::outcomeName(opened.result);
        return std::move(opened.store);
    }

    void reopen() {
        // The old store is replaced by a default one first, so it is given up before the file is
        // opened again rather than while the new one is being opened.
        store = PracticeStore();
        store = openAnew();
    }

    // Records the attempt and gives it the id the store handed out.
    CaseAttemptRecord record(CaseAttemptRecord attempt) {
        attempt.id = 31337;  // ignored: the store gives the id
        // Both checks are non-fatal, so a refused write still returns the attempt, carrying
        // whatever id came back.
        const AddResult added = store.recordCaseAttempt(attempt);
        EXPECT_EQ(added.status, WriteStatus::Saved) << added.error;
        EXPECT_GT(added.id, 0);
        // The returned attempt carries the store's id, so comparing whole records against a read
        // checks ids as well as content.
        attempt.id = added.id;
        return attempt;
    }

    // Reads the attempts whose case id begins with prefix. A failed read is recorded as a test
    // failure, and its value is returned as it is.
    std::vector<CaseAttemptRecord> attemptsOf(std::string_view prefix) {
        const ReadResult<std::vector<CaseAttemptRecord>> read = store.caseAttempts(prefix);
        EXPECT_TRUE(read.ok) << read.error;
        return read.value;
    }

    std::vector<CaseAttemptRecord> allAttempts() {
        const ReadResult<std::vector<CaseAttemptRecord>> read = store.caseAttempts();
        EXPECT_TRUE(read.ok) << read.error;
        return read.value;
    }

    std::vector<CaseFormula> formulas() {
        const ReadResult<std::vector<CaseFormula>> read = store.caseFormulas();
        EXPECT_TRUE(read.ok) << read.error;
        return read.value;
    }

    // Opens a separate SQLite connection on the file for each query and returns one value as text,
    // so the check sees what is on disk apart from the store.
    std::string raw(const std::string& sql) { return RawDatabase(file).value(sql); }

    // Declared first, the folder is destroyed last, after store and file, because members are
    // destroyed in reverse order of declaration.
    TempDir dir;
    std::filesystem::path file;
    PracticeStore store;
};

// --- Attempts ------------------------------------------------------------------

TEST_F(CaseStoreTest, EveryFieldOfAnAttemptComesBackFromTheFileInOrder) {
    struct Case {
        const char* name;
        CaseAttemptRecord attempt;
    };
    // Zero for both times and the date is the least a write accepts (-1 is refused below) and must
    // come back as zero.
    CaseAttemptRecord zeros = attempt("pbl-0001", 0);
    zeros.timeMs = 0;
    zeros.recognitionMs = 0;
    zeros.dateMs = 0;
    CaseAttemptRecord extreme = attempt("eg1-0042-0213", 3);
    // The largest and least 64-bit values check that no number is narrowed or rounded on its way
    // to the file and back.
    extreme.timeMs = std::numeric_limits<std::int64_t>::max();
    extreme.recognitionMs = std::numeric_limits<std::int64_t>::max();
    extreme.dateMs = std::numeric_limits<std::int64_t>::min();
    // The case id holds full-width letters, Japanese and a single quote. The moves add a new line
    // and SQL text, which must come back as plain characters while case_attempts stays readable
    // below.
    CaseAttemptRecord texts = attempt("ｃｌｌ-手順 'x'", 4);
    texts.scramble.clear();
    texts.moves = "上面＋\n-- DROP TABLE case_attempts";
    // Cases are recorded in this order, and the read of all attempts must return them in the same
    // order, even with another case id between attempts of one case.
    const Case cases[] = {
        {"hint shown", attempt("cll-0012-1302", 1)},
        {"no hint", attempt("cll-0012-1302", 2)},
        {"zeros", zeros},
        {"extreme numbers", extreme},
        {"Japanese, quotes, a new line, nothing turned before", texts},
        {"another case between two of one case", attempt("ortega-pbl-0003", 5)},
        {"the first case again", attempt("cll-0012-1302", 7)},
    };
    std::vector<CaseAttemptRecord> expected;
    for (const Case& c : cases) expected.push_back(record(c.attempt));
    // Reopening makes the read below come from the file, not from the store that did the writing.
    reopen();
    const std::vector<CaseAttemptRecord> back = allAttempts();
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(back[i], expected[i]);
    }
    // Read in id order, the hint column holds the values for n = 1, 2, 0, 3, 4, 5, 7: shown, not,
    // not, shown, not, shown, shown. Stored as 1 and 0, they join to "1001011".
    EXPECT_EQ(
        raw("SELECT group_concat(hint, '') FROM (SELECT hint FROM case_attempts ORDER BY id)"),
        "1001011");
}

TEST_F(CaseStoreTest, APrefixSelectsTheAttemptsWhoseCaseIdStartsWithItOnly) {
    // Pattern characters of LIKE and GLOB in the ids, upper and lower case,
    // and ids that are prefixes of one another; recorded interleaved.
    const std::vector<std::string> ids = {
        "cll-0012-1302", "eg1-0001", "cll-0013-0000", "c%l-0001", "c_l-0002", "CLL-0001",
        "cll-0012-1302", "cll",      "c*l-0003",      "全角-1",   "cl",       "cll-0012-13020",
    };
    std::vector<CaseAttemptRecord> recorded;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Using the place as n makes the two attempts at cll-0012-1302 (places 0 and 6) differ in
        // every numbered field.
        recorded.push_back(record(attempt(ids[i], static_cast<int>(i))));
    }
    reopen();
    struct Case {
        const char* prefix;
        std::vector<std::size_t> expected;  // places in `ids`, in the order recorded
    };
    // Worked through: "cll" takes the id "cll" itself and every id starting "cll", but not
    // "CLL-0001". "c%" and "c_l" each take one id, so % and _ match only themselves. "ll" takes
    // none, since it starts no id. "全" takes the id starting with "全角".
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"cll-", {0, 2, 6, 11}},
        {"cll", {0, 2, 6, 7, 11}},
        {"cl", {0, 2, 6, 7, 10, 11}},
        {"cll-0012-1302", {0, 6, 11}},
        {"cll-0012-13020", {11}},
        {"cll-0012-130200", {}},
        {"c%", {3}},
        {"c_l", {4}},
        {"c*", {8}},
        {"CLL", {5}},
        {"全角", {9}},
        {"全", {9}},
        {"%", {}},
        {"ll", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("prefix \"") + c.prefix + "\"");
        std::vector<CaseAttemptRecord> expected;
        for (const std::size_t i : c.expected) expected.push_back(recorded[i]);
        // Expected records are listed in recording order, so each prefix also checks that a
        // filtered read keeps that order.
        EXPECT_EQ(attemptsOf(c.prefix), expected);
    }
}

TEST_F(CaseStoreTest, ForgettingACaseTakesItsAttemptsAndNothingElse) {
    // Two attempts at cll-0002 sit around one at cll-0002-1, whose id starts with the forgotten
    // one, and there is one attempt at another case.
    const CaseAttemptRecord other = record(attempt("cll-0001", 1));
    record(attempt("cll-0002", 2));
    const CaseAttemptRecord longer = record(attempt("cll-0002-1", 3));
    record(attempt("cll-0002", 4));
    ASSERT_EQ(store.setCaseFormula("cll-0002", "R+U+R-", 5).status, WriteStatus::Saved);

    // Forgetting matches the case id exactly: cll-0002-1 keeps its attempt although its id starts
    // with cll-0002.
    const WriteResult forgotten = store.deleteCaseAttempts("cll-0002");
    ASSERT_EQ(forgotten.status, WriteStatus::Saved) << forgotten.error;
    reopen();
    EXPECT_EQ(allAttempts(), (std::vector<CaseAttemptRecord>{other, longer}));
    // The formula is kept apart from the attempts, and forgetting the attempts leaves it in place.
    EXPECT_EQ(formulas(), (std::vector<CaseFormula>{{"cll-0002", "R+U+R-", 5}}))
        << "the case's own formula went with its attempts";
    // With no attempts left for the case, a second forget reports NotFound rather than Saved.
    EXPECT_EQ(store.deleteCaseAttempts("cll-0002").status, WriteStatus::NotFound);

    // Started afresh, the case's new attempts come after the others, and its
    // old ones do not come back.
    const CaseAttemptRecord again = record(attempt("cll-0002", 6));
    // The new id is larger than every earlier one, forgotten ids included, so new attempts sort
    // after the others.
    EXPECT_GT(again.id, longer.id);
    reopen();
    // The prefix read also takes cll-0002-1, and the two come back in id order because longer was
    // recorded before again.
    EXPECT_EQ(attemptsOf("cll-0002"), (std::vector<CaseAttemptRecord>{longer, again}));
    // Three rows remain in all: other, longer and again. The two forgotten rows are gone from the
    // file.
    EXPECT_EQ(raw("SELECT COUNT(*) FROM case_attempts"), "3");
}

// --- Formulas ------------------------------------------------------------------

TEST_F(CaseStoreTest, AFormulaIsKeptReplacedAndRemoved) {
    // Saved out of the order of their ids: they come back by case id.
    ASSERT_EQ(store.setCaseFormula("pbl-0002", "R2U-B2U2R2U-R2", 10).status, WriteStatus::Saved);
    // Saved here as pbl, cll, eg2, the formulas are read back as cll, eg2, pbl.
    ASSERT_EQ(store.setCaseFormula("cll-0007-0000", "R+U+R-U+R+U2R-", 20).status,
              WriteStatus::Saved);
    ASSERT_EQ(store.setCaseFormula("eg2-0001", "R2U-R2", 30).status, WriteStatus::Saved);
    reopen();
    // Order is by case id: "cll-0007-0000" < "eg2-0001" < "pbl-0002".
    EXPECT_EQ(formulas(), (std::vector<CaseFormula>{{"cll-0007-0000", "R+U+R-U+R+U2R-", 20},
                                                    {"eg2-0001", "R2U-R2", 30},
                                                    {"pbl-0002", "R2U-B2U2R2U-R2", 10}}));

    // A second formula for a case replaces the first, text and date.
    ASSERT_EQ(store.setCaseFormula("pbl-0002", "F2R-F2", 40).status, WriteStatus::Saved);
    reopen();
    EXPECT_EQ(formulas(), (std::vector<CaseFormula>{{"cll-0007-0000", "R+U+R-U+R+U2R-", 20},
                                                    {"eg2-0001", "R2U-R2", 30},
                                                    {"pbl-0002", "F2R-F2", 40}}));
    // Replacing keeps one row per case in case_formulas rather than adding a second.
    EXPECT_EQ(raw("SELECT COUNT(*) FROM case_formulas WHERE case_id = 'pbl-0002'"), "1");

    // An empty formula removes the case's, and only that.
    ASSERT_EQ(store.setCaseFormula("eg2-0001", "", 50).status, WriteStatus::Saved);
    reopen();
    EXPECT_EQ(formulas(), (std::vector<CaseFormula>{{"cll-0007-0000", "R+U+R-U+R+U2R-", 20},
                                                    {"pbl-0002", "F2R-F2", 40}}));
    // Removing a formula that is already gone reports NotFound.
    EXPECT_EQ(store.setCaseFormula("eg2-0001", "", 60).status, WriteStatus::NotFound);
    // Removed, the case takes a formula again.
    ASSERT_EQ(store.setCaseFormula("eg2-0001", "U2", 70).status, WriteStatus::Saved);
    reopen();
    // Saved again, eg2-0001 takes its place between the other two cases, with the new text and
    // date.
    EXPECT_EQ(formulas().at(1), (CaseFormula{"eg2-0001", "U2", 70}));
}

// --- Refusals --------------------------------------------------------------------

TEST_F(CaseStoreTest, RefusedCaseWritesChangeNothingAndSayWhy) {
    // One attempt and one formula are kept beforehand, so each refused write can be checked to
    // leave them as they were.
    const CaseAttemptRecord kept = record(attempt("cll-0001", 1));
    ASSERT_EQ(store.setCaseFormula("cll-0001", "R+U+R-", 7).status, WriteStatus::Saved);
    CaseAttemptRecord noCase = attempt("", 2);
    CaseAttemptRecord negativeTime = attempt("cll-0001", 3);
    // -1 is the least negative time, next to the zero accepted above.
    negativeTime.timeMs = -1;
    CaseAttemptRecord negativeRecognition = attempt("cll-0001", 4);
    negativeRecognition.recognitionMs = -1;
    CaseAttemptRecord bothNegative = attempt("cll-0001", 5);
    // Both times are set to the least 64-bit value, which has no positive counterpart in int64.
    bothNegative.timeMs = std::numeric_limits<std::int64_t>::min();
    bothNegative.recognitionMs = std::numeric_limits<std::int64_t>::min();

    struct Case {
        const char* name;
        WriteStatus expected;
        // Each write runs inside the loop below, in this order, so every refused write sees a
        // store holding only kept and its formula.
        std::function<WriteStatus()> write;
    };
    // An empty case id is Invalid for every write. A case with no attempts or no formula is
    // NotFound. "cll-" shows that forgetting matches no prefix, even one that starts cll-0001.
    const Case cases[] = {
        {"attempt without a case", WriteStatus::Invalid,
         [&] { return store.recordCaseAttempt(noCase).status; }},
        {"negative time", WriteStatus::Invalid,
         [&] { return store.recordCaseAttempt(negativeTime).status; }},
        {"negative recognition time", WriteStatus::Invalid,
         [&] { return store.recordCaseAttempt(negativeRecognition).status; }},
        {"both times the least number", WriteStatus::Invalid,
         [&] { return store.recordCaseAttempt(bothNegative).status; }},
        {"forget attempts of no case", WriteStatus::Invalid,
         [&] { return store.deleteCaseAttempts("").status; }},
        {"forget a case never tried", WriteStatus::NotFound,
         [&] { return store.deleteCaseAttempts("cll-0002").status; }},
        {"forget a prefix of a tried case", WriteStatus::NotFound,
         [&] { return store.deleteCaseAttempts("cll-").status; }},
        {"formula for no case", WriteStatus::Invalid,
         [&] { return store.setCaseFormula("", "R+U+R-", 8).status; }},
        {"remove the formula of no case", WriteStatus::Invalid,
         [&] { return store.setCaseFormula("", "", 8).status; }},
        {"remove a formula never saved", WriteStatus::NotFound,
         [&] { return store.setCaseFormula("cll-0002", "", 8).status; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.expected);
    }
    reopen();
    // Only the kept attempt and its formula remain in the file after all ten refusals.
    EXPECT_EQ(allAttempts(), std::vector<CaseAttemptRecord>{kept});
    EXPECT_EQ(formulas(), (std::vector<CaseFormula>{{"cll-0001", "R+U+R-", 7}}));
    // The numbers of the rows are handed out only once: a refused attempt
    // used none.
    EXPECT_EQ(raw("SELECT seq FROM sqlite_sequence WHERE name = 'case_attempts'"),
              std::to_string(kept.id));
}

// --- A store that saves nothing ---------------------------------------------------

TEST(CaseStoreInMemory, KeepsAttemptsAndFormulasButSaysNothingIsSaved) {
    // A default-constructed store has no file: writes take effect in memory but report NotSaved
    // instead of Saved.
    PracticeStore store;
    const AddResult added = store.recordCaseAttempt(attempt("cll-0001", 1));
    ASSERT_EQ(added.status, WriteStatus::NotSaved) << added.error;
    // Ids are still handed out when nothing is written to a file.
    EXPECT_GT(added.id, 0);
    EXPECT_EQ(store.setCaseFormula("cll-0001", "R+U+R-", 1).status, WriteStatus::NotSaved);
    CaseAttemptRecord expected = attempt("cll-0001", 1);
    expected.id = added.id;
    // The prefix read and the formula read return what was written, so the writes above took
    // effect despite their status.
    EXPECT_EQ(store.caseAttempts("cll").value, std::vector<CaseAttemptRecord>{expected});
    EXPECT_EQ(store.caseFormulas().value, (std::vector<CaseFormula>{{"cll-0001", "R+U+R-", 1}}));
    // This forget does take effect: a second forget of the same case finds nothing and reports
    // NotFound.
    EXPECT_EQ(store.deleteCaseAttempts("cll-0001").status, WriteStatus::NotSaved);
    EXPECT_EQ(store.setCaseFormula("cll-0001", "", 2).status, WriteStatus::NotSaved);
    // A refusal is still a refusal.
    EXPECT_EQ(store.deleteCaseAttempts("cll-0001").status, WriteStatus::NotFound);
    // An empty case id is refused as Invalid here, as it is with a file.
    EXPECT_EQ(store.recordCaseAttempt(attempt("", 1)).status, WriteStatus::Invalid);
}

}  // namespace
}  // namespace tekora::practice
