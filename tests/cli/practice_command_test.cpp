// tekora222-practice run as a script runs it: real stores and timer files in
// a fresh folder, the exit status and both outputs read back.
//
// The statistics of a hand-written Twisty Timer backup are worked out by hand
// from the competition rules, so the whole path (file → importer → store →
// statistics → printed text) is checked against figures made outside the code.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../storage/temp_dir.h"
#include "practice/practice_store.h"
#include "run_program.h"

namespace tekora {
namespace {

using testing::ProgramRun;
using testing::readBytes;
using testing::writeBytes;

// Six 2x2x2 solves of one session and one 3x3x3 row: 10.00, 12.00+2, a DNF,
// 11.00, 13.00 and 8.00 seconds. Twisty Timer's times include the +2.
constexpr const char* kTwistyBackup =
    "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
    "\"222\";\"練習\";\"10000\";\"1700000000000\";\"R U' F2\";\"0\";\"\"\n"
    "\"222\";\"練習\";\"14000\";\"1700000060000\";\"U R2 F'\";\"1\";\"a \"\"slip\"\"; sorry\"\n"
    "\"333\";\"Normal\";\"30000\";\"1700000090000\";\"R U R' U'\";\"0\";\"\"\n"
    "\"222\";\"練習\";\"9000\";\"1700000120000\";\"F R U\";\"2\";\"\"\n"
    "\"222\";\"練習\";\"11000\";\"1700000180000\";\"R2 U F\";\"0\";\"\"\n"
    "\"222\";\"練習\";\"13000\";\"1700000240000\";\"U2 F R'\";\"0\";\"\"\n"
    "\"222\";\"練習\";\"8000\";\"1700000300000\";\"F2 R U'\";\"0\";\"\"\n";

// Counted: 10.00 14.00 DNF 11.00 13.00 8.00.
//   worst: 14.00, the worst finished single (csTimer and Twisty Timer leave
//   the DNF out)
//   mean: (10 + 14 + 11 + 13 + 8) / 5 = 11.20 (a DNF is left out of the mean)
//   mo3 of 11, 13, 8: 10.666… → 10.67
//   ao5 of 14, DNF, 11, 13, 8: drop 8 and the DNF → (14 + 11 + 13) / 3 → 12.67
//   the first ao5 (10, 14, DNF, 11, 13) drops 10 and the DNF: 12.67 too
constexpr const char* kBackupStats =
    "count 6\n"
    "dnf 1\n"
    "best 8.00\n"
    "worst 14.00\n"
    "mean 11.20\n"
    "mo3 10.67\n"
    "ao5 12.67\n"
    "ao12 -\n"
    "ao50 -\n"
    "ao100 -\n"
    "best_ao5 12.67\n"
    "best_ao12 -\n"
    "face_turns -\n"
    "efficiency -\n";

class PracticeCommand : public ::testing::Test {
  protected:
    ProgramRun run(const std::vector<std::string>& arguments) {
        return testing::runProgram(TEKORA_PRACTICE_COMMAND, arguments, folder_.path());
    }
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
    std::string store() const { return path("practice.sqlite3"); }

    void importBackup(const std::string& storeFile) {
        writeBytes(path("twisty.csv"), kTwistyBackup);
        const ProgramRun imported = run({"--store", storeFile, "import", path("twisty.csv")});
        ASSERT_EQ(imported.status, 0) << imported.err;
    }

    testing::TempDir folder_;
};

TEST_F(PracticeCommand, ImportedBackupCountsAsCompetitionsCount) {
    writeBytes(path("twisty.csv"), kTwistyBackup);
    const ProgramRun imported = run({"--store", store(), "import", path("twisty.csv")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("imported 6 solves"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("1 solves of other puzzles"), std::string::npos) << imported.out;

    for (const std::vector<std::string>& chosen :
         {std::vector<std::string>{}, std::vector<std::string>{"--session", "練習"}}) {
        std::vector<std::string> arguments{"--store", store(), "stats"};
        arguments.insert(arguments.end(), chosen.begin(), chosen.end());
        const ProgramRun stats = run(arguments);
        EXPECT_EQ(stats.status, 0) << stats.err;
        EXPECT_EQ(stats.out, kBackupStats);
    }
}

TEST_F(PracticeCommand, TheSameBackupTwiceAddsNothing) {
    importBackup(store());
    const ProgramRun again = run({"--store", store(), "import", path("twisty.csv")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("imported 0 solves"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("6 duplicates skipped"), std::string::npos) << again.out;
    EXPECT_EQ(run({"--store", store(), "stats"}).out, kBackupStats);
}

// Each backup format written and read into a fresh store gives the same
// statistics: times and penalties survive the way out and back.
TEST_F(PracticeCommand, ExportedBackupsImportToTheSameStatistics) {
    importBackup(store());
    for (const char* format : {"cstimer-json", "twisty-csv"}) {
        SCOPED_TRACE(format);
        const std::string exported = path(std::string("exported.") + format);
        const ProgramRun out = run({"--store", store(), "export", "--format", format, exported});
        ASSERT_EQ(out.status, 0) << out.err;
        const std::string other = path(std::string("other-") + format + ".sqlite3");
        const ProgramRun in = run({"--store", other, "import", exported});
        ASSERT_EQ(in.status, 0) << in.err;
        EXPECT_EQ(run({"--store", other, "stats", "--session", "練習"}).out, kBackupStats);
    }
}

// A second session, imported after the first: it is the one practised last.
// Its mo3 is (6 + 7 + 9) / 3 = 7.33 now; the best mo3 was 6.00.
constexpr const char* kCsTimerBackup = R"({
  "session1": [[[0, 5000], "R U", "", 1700001000], [[0, 6000], "U F", "", 1700001060],
               [[0, 7000], "F R", "", 1700001120], [[0, 9000], "R F", "", 1700001180]],
  "properties": {"sessionData": "{\"1\": {\"name\": \"Sprint\", \"opt\": {\"scrType\": \"222so\"}}}"}
})";

TEST_F(PracticeCommand, SessionIsTheOneNamedOrElseTheOnePractisedLast) {
    importBackup(store());
    writeBytes(path("cstimer.json"), kCsTimerBackup);
    ASSERT_EQ(run({"--store", store(), "import", path("cstimer.json")}).status, 0);

    const ProgramRun latest = run({"--store", store(), "stats"});
    EXPECT_NE(latest.out.find("count 4\n"), std::string::npos) << latest.out;
    EXPECT_NE(latest.out.find("mo3 7.33\n"), std::string::npos) << latest.out;
    EXPECT_EQ(run({"--store", store(), "stats", "--session", "練習"}).out, kBackupStats);

    const std::string named = path("named.csv");
    ASSERT_EQ(
        run({"--store", store(), "export", "--format", "twisty-csv", "--session", "練習", named})
            .status,
        0);
    const std::string one = readBytes(named);
    EXPECT_EQ(one.find("Sprint"), std::string::npos) << one;
    EXPECT_NE(one.find("練習"), std::string::npos) << one;
    const std::string all = path("all.csv");
    ASSERT_EQ(run({"--store", store(), "export", "--format", "twisty-csv", all}).status, 0);
    EXPECT_NE(readBytes(all).find("Sprint"), std::string::npos);
}

TEST_F(PracticeCommand, SessionCsvShowsTimesAsTheTimerDoes) {
    importBackup(store());
    const ProgramRun out =
        run({"--store", store(), "export", "--format", "cstimer-csv", path("session.csv")});
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string csv = readBytes(path("session.csv"));
    EXPECT_EQ(csv.rfind("No.;Time;Comment;Scramble;Date;P.1", 0), 0u) << csv;
    for (const char* shown :
         {"10.00", "14.00+", "DNF(9.00)", "8.00", "\"a \"\"slip\"\"; sorry\""}) {
        EXPECT_NE(csv.find(shown), std::string::npos) << shown << " in\n" << csv;
    }
}

TEST_F(PracticeCommand, MalformedBackupImportsNothingAndNamesTheLine) {
    importBackup(store());
    writeBytes(path("broken.csv"),
               "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
               "\"222\";\"練習\";\"7000\";\"1700000400000\";\"R U\";\"0\";\"\"\n"
               "\"222\";\"練習\";\"7500\";\"1700000460000\";\"R U\"\n");
    const ProgramRun refused = run({"--store", store(), "import", path("broken.csv")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("line 3"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing imported"), std::string::npos) << refused.err;
    EXPECT_EQ(run({"--store", store(), "stats"}).out, kBackupStats);
}

TEST_F(PracticeCommand, BadArgumentsAndFilesAreRefusedWithTheReason) {
    importBackup(store());
    std::filesystem::create_directory(path("folder"));
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{}, "no command"},
        {{"stats"}, "no store"},
        {{"--store", store(), "frobnicate"}, "unknown command"},
        {{"--store", store(), "stats", "--bogus"}, "unknown option"},
        {{"--store", store(), "stats", "extra"}, "takes no FILE"},
        {{"--store", store(), "export", path("x")}, "--format"},
        {{"--store", store(), "export", "--format", "xml", path("x")}, "unknown format"},
        {{"--store", store(), "import"}, "no FILE"},
        {{"--store", store(), "import", path("absent.csv")}, "no such file"},
        {{"--store", store(), "import", path("folder")}, "folder"},
        {{"--store", store(), "import", "/dev/null"}, "not a regular file"},
        {{"--store", store(), "stats", "--session", "nope"}, "no session named 'nope'"},
        {{"--store", path("absent.sqlite3"), "stats"}, "no such store"},
        {{"--store", store(), "--store", store(), "stats"}, "given twice"},
        {{"--store", store(), "attempts", "extra"}, "attempts takes no FILE"},
        {{"--store", store(), "attempts", "--session", "練習"}, "not for attempts"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) shown += argument + " ";
        SCOPED_TRACE(shown);
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
    EXPECT_FALSE(std::filesystem::exists(path("absent.sqlite3")));
    EXPECT_EQ(run({"--store", store(), "stats"}).out, kBackupStats);
}

TEST_F(PracticeCommand, StoreOfANewerProgramIsRefusedAndLeftAsItIs) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version = 99;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = readBytes(store());

    writeBytes(path("twisty.csv"), kTwistyBackup);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--store", store(), "stats"},
          std::vector<std::string>{"--store", store(), "import", path("twisty.csv")}}) {
        const ProgramRun refused = run(arguments);
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.err.find("newer version"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(readBytes(store()), before);
}

// Reading a damaged store changes nothing and says so; an import sets it
// aside whole and starts a fresh one.
TEST_F(PracticeCommand, DamagedStoreIsLeftByReadingAndSetAsideByAnImport) {
    const std::string garbage(4096, '\x5a');
    writeBytes(store(), garbage);
    for (const char* command : {"stats", "attempts"}) {
        SCOPED_TRACE(command);
        const ProgramRun read = run({"--store", store(), command});
        EXPECT_EQ(read.status, 3);
        EXPECT_NE(read.err.find("damaged"), std::string::npos) << read.err;
        EXPECT_EQ(readBytes(store()), garbage);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              3)
        << "the store and the two outputs only";

    writeBytes(path("twisty.csv"), kTwistyBackup);
    const ProgramRun imported = run({"--store", store(), "import", path("twisty.csv")});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("damaged"), std::string::npos) << imported.err;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        if (readBytes(entry.path()) == garbage) ++kept;
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(run({"--store", store(), "stats"}).out, kBackupStats);
}

// Twisty Timer counts a category's statistics in the order of the dates
// (its query sorts by date), while its backup lists the rows as its table
// holds them. Rows of one category, dates 5, 1, 2, 3, 4 seconds:
//   by date: 10.00 11.00 12.00 13.00 20.00, so mo3 = (12 + 13 + 20) / 3 = 15.00
//   by row:  20.00 10.00 11.00 12.00 13.00 would give mo3 12.00
TEST_F(PracticeCommand, TwistyTimersSolvesAreCountedByTheirDates) {
    writeBytes(path("twisty.csv"),
               "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
               R"("222";"順";"20000";"1700000005000";"R";"0";"")"
               "\n"
               R"("222";"順";"10000";"1700000001000";"U";"0";"")"
               "\n"
               R"("222";"順";"11000";"1700000002000";"F";"0";"")"
               "\n"
               R"("222";"順";"12000";"1700000003000";"R2";"0";"")"
               "\n"
               R"("222";"順";"13000";"1700000004000";"U2";"0";"")"
               "\n");
    ASSERT_EQ(run({"--store", store(), "import", path("twisty.csv")}).status, 0);
    const ProgramRun stats = run({"--store", store(), "stats"});
    EXPECT_NE(stats.out.find("mo3 15.00\n"), std::string::npos) << stats.out;
}

// A file keeps a solve only as finely as its timer does: Twisty Timer's dates
// to the millisecond and its times to the hundredth, csTimer's dates to the
// second. What one backup brought in, exported as the other and read again,
// is found already there.
TEST_F(PracticeCommand, ABackupOfImportedSolvesAddsNothingWhenReadAgain) {
    const struct {
        const char* name;
        const char* file;
        const char* content;
        const char* format;
    } cases[] = {
        {"Twisty Timer's milliseconds of date through csTimer", "ms.csv",
         "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
         R"("222";"a";"5120";"1700000000123";"R U";"0";"")"
         "\n"
         R"("222";"a";"6000";"1700000000456";"U F";"1";"")"
         "\n",
         "cstimer-json"},
        {"csTimer's milliseconds of time through Twisty Timer", "ms.json",
         R"({"session1":[[[0,5123],"R U","",1700000000],[[2000,4567],"U F","",1700000001]],)"
         R"("properties":{"sessionData":{"1":{"name":"b","opt":{"scrType":"222so"}}}}})",
         "twisty-csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(c.file), c.content);
        ASSERT_EQ(run({"--store", store(), "import", path(c.file)}).status, 0);
        const std::string exported = path(std::string(c.file) + ".back");
        ASSERT_EQ(run({"--store", store(), "export", "--format", c.format, exported}).status, 0);
        const ProgramRun again = run({"--store", store(), "import", exported});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_NE(again.out.find("imported 0 solves"), std::string::npos) << again.out;
    }
}

// csTimer keeps a solve taken over from another timer without a date: it is
// imported, counted, and written back without one.
TEST_F(PracticeCommand, ASolveWithoutADateIsKeptWithoutOne) {
    writeBytes(path("nodate.json"),
               R"({"session1":[[[0,5000],"R U","",1700000000],[[0,7000],"U F","typed",null],)"
               R"([[0,6000],"F R","",1700000002]],)"
               R"("properties":{"sessionData":{"1":{"name":"c","opt":{"scrType":"222so"}}}}})");
    ASSERT_EQ(run({"--store", store(), "import", path("nodate.json")}).status, 0);
    // Counted where the file has it: the mo3 is (5 + 7 + 6) / 3.
    const ProgramRun stats = run({"--store", store(), "stats"});
    EXPECT_NE(stats.out.find("count 3\n"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("mo3 6.00\n"), std::string::npos) << stats.out;
    ASSERT_EQ(
        run({"--store", store(), "export", "--format", "cstimer-json", path("back.json")}).status,
        0);
    EXPECT_NE(readBytes(path("back.json")).find(R"([[0,7000],"U F","typed",null])"),
              std::string::npos)
        << readBytes(path("back.json"));
}

// A named pipe given as the file to import is refused at once: nothing is
// read from it, so no one need write to it.
TEST_F(PracticeCommand, ANamedPipeIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const ProgramRun refused =
        testing::runProgram(TEKORA_PRACTICE_COMMAND, {"--store", store(), "import", path("pipe")},
                            folder_.path(), {}, 10);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("not a regular file"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(store()));
}

// A session or category without a name is the file's fault: refused with its
// place, the store untouched.
TEST_F(PracticeCommand, ANamelessSessionIsAFaultOfTheFile) {
    importBackup(store());
    const std::string before = readBytes(store());
    const struct {
        const char* file;
        const char* content;
        const char* place;
    } cases[] = {
        {"noname.json",
         R"({"session1":[[[0,5000],"R U","",1700000000]],)"
         R"("properties":{"sessionData":{"1":{"name":"","opt":{"scrType":"222so"}}}}})",
         R"($.properties.sessionData["1"].name)"},
        {"noname.csv",
         "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
         R"("222";"";"5000";"1700000000000";"R U";"0";"")"
         "\n",
         "line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(path(c.file), c.content);
        const ProgramRun refused = run({"--store", store(), "import", path(c.file)});
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find(c.place), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("name"), std::string::npos) << refused.err;
        EXPECT_EQ(readBytes(store()), before);
    }
}

// The case trainer's attempts as the program recorded them, in their order.
TEST_F(PracticeCommand, AttemptsListsTheCaseTrainersAttempts) {
    {
        practice::OpenedStore opened = practice::openPracticeStore(store());
        const practice::CaseAttemptRecord made[] = {
            {0, "cll-0111-0123", 2345, 1010, false, "R+U2R-", "R+U+R-", 1700000000000},
            {0, "pbl-0123-1032", 10, 0, true, "R2", "R2", 1700000001000},
            {0, "cll-0111-0123", 999, 1005, false, "F2", "F2", 1700000002000},
        };
        for (const auto& attempt : made) {
            ASSERT_EQ(opened.store.recordCaseAttempt(attempt).status, practice::WriteStatus::Saved);
        }
    }
    const ProgramRun listed = run({"--store", store(), "attempts"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "cll-0111-0123 2.35 1.01\n"
              "pbl-0123-1032 0.01 0.00 hint\n"
              "cll-0111-0123 1.00 1.00\n");
}

}  // namespace
}  // namespace tekora
