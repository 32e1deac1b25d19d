// tekora222-practice and the store file as it may be found: another program's
// database, a store another copy is writing, a store on a full disk, a name
// that cannot be reached, an output that cannot be written. The reading
// commands (stats, export, attempts) must change and make nothing; every
// failure says what is wrong, with the status the help text gives.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../practice/store_test_support.h"
#include "../storage/temp_dir.h"
#include "run_program.h"

namespace tekora {
namespace {

using testing::namesIn;
using testing::ProgramRun;
using testing::RawDatabase;
using testing::readBytes;
using testing::writeBytes;

// Three solves of one session: 10.00, 12.00 and 11.00 seconds.
constexpr const char* kThreeSolves =
    "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
    "\"222\";\"s\";\"10000\";\"1700000000000\";\"R U\";\"0\";\"\"\n"
    "\"222\";\"s\";\"12000\";\"1700000060000\";\"U F\";\"0\";\"\"\n"
    "\"222\";\"s\";\"11000\";\"1700000120000\";\"F R\";\"0\";\"\"\n";

class StoreCommand : public ::testing::Test {
  protected:
    ProgramRun run(const std::vector<std::string>& arguments, const std::string& output = {}) {
        return testing::runProgram(TEKORA_PRACTICE_COMMAND, arguments, folder_.path(), output);
    }
    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    // A store of kThreeSolves in `folder`, closed.
    void makeStore(const std::filesystem::path& folder) {
        writeBytes(path("three.csv"), kThreeSolves);
        const ProgramRun made =
            run({"--store", (folder / "practice.sqlite3").string(), "import", path("three.csv")});
        ASSERT_EQ(made.status, 0) << made.err;
    }

    testing::TempDir folder_;
};

// Another program's SQLite file given as the store: every command refuses it
// and leaves it, and its folder, exactly as they were.
TEST_F(StoreCommand, AnotherProgramsDatabaseIsRefusedUntouched) {
    const std::filesystem::path theirs = folder_.path() / "theirs";
    std::filesystem::create_directory(theirs);
    const std::filesystem::path database = theirs / "other.db";
    writeBytes(database, "");
    {
        RawDatabase raw(database, true);
        ASSERT_EQ(raw.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');"),
                  SQLITE_OK);
    }
    const std::string before = readBytes(database);
    writeBytes(path("three.csv"), kThreeSolves);
    const std::vector<std::vector<std::string>> commands = {
        {"stats"},
        {"attempts"},
        {"export", "--format", "twisty-csv", path("out.csv")},
        {"import", path("three.csv")},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front());
        std::vector<std::string> arguments{"--store", database.string()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const ProgramRun refused = run(arguments);
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.err.find("not a practice store"), std::string::npos) << refused.err;
        EXPECT_EQ(readBytes(database), before);
        EXPECT_EQ(namesIn(theirs), std::vector<std::string>{"other.db"});
    }
    EXPECT_FALSE(std::filesystem::exists(path("out.csv")));
}

// A store of an older version no copy has open: reading it leaves it as it
// was (not brought up to date), its folder too, no log file made beside it.
TEST_F(StoreCommand, ReadingAStoreMakesNothingBesideIt) {
    const std::filesystem::path home = folder_.path() / "home";
    std::filesystem::create_directory(home);
    makeStore(home);
    const std::filesystem::path store = home / "practice.sqlite3";
    {
        // Back to the first version: sessions and solves only.
        RawDatabase raw(store, true);
        ASSERT_EQ(raw.exec("DROP TABLE case_attempts; DROP TABLE case_formulas; "
                           "DROP INDEX solves_by_identity; PRAGMA user_version = 1; "
                           "PRAGMA journal_mode = DELETE;"),
                  SQLITE_OK);
    }
    ASSERT_EQ(namesIn(home), std::vector<std::string>{"practice.sqlite3"});
    const std::string before = readBytes(store);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"stats"}, std::vector<std::string>{"attempts"},
          std::vector<std::string>{"export", "--format", "cstimer-json", path("out.json")}}) {
        SCOPED_TRACE(command.front());
        std::vector<std::string> arguments{"--store", store.string()};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const ProgramRun read = run(arguments);
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(namesIn(home), std::vector<std::string>{"practice.sqlite3"});
        EXPECT_EQ(readBytes(store), before);
    }
}

// Another copy of the program holds the store's write lock the whole time (a
// long import): the reading commands do not wait for it; an import waits for
// it to be done and then goes in.
TEST_F(StoreCommand, AStoreAnotherCopyIsWritingIsReadAtOnceAndWaitedForByAnImport) {
    makeStore(folder_.path());
    const std::string store = path("practice.sqlite3");
    RawDatabase other(store, true);
    ASSERT_EQ(other.exec("PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; "
                         "UPDATE sessions SET created_ms = created_ms;"),
              SQLITE_OK);
    const ProgramRun stats = run({"--store", store, "stats"});
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("count 3\n"), std::string::npos) << stats.out;
    const ProgramRun exported =
        run({"--store", store, "export", "--format", "twisty-csv", path("now.csv")});
    EXPECT_EQ(exported.status, 0) << exported.err;

    writeBytes(path("more.csv"),
               "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,"
               "Comment\n\"222\";\"s\";\"9000\";\"1700000180000\";\"R\";\"0\";\"\"\n");
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.exec("COMMIT");
    });
    const ProgramRun imported = run({"--store", store, "import", path("more.csv")});
    release.join();
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(run({"--store", store, "stats"}).out.find("count 4\n"), std::string::npos);
}

// A store on a full disk: statistics and a backup written to another disk
// work, and nothing is left beside the store (SQLite's index of the log would
// be). The disk is a small tmpfs in a mount namespace of the test's own.
TEST_F(StoreCommand, AStoreOnAFullDiskIsReadAndBackedUp) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small disk";
    makeStore(folder_.path());
    const std::string bytes = readBytes(path("practice.sqlite3"));
    const std::filesystem::path disk = folder_.path() / "disk";
    std::filesystem::create_directory(disk);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) {
            ::_exit(77);
        }
        writeBytes(disk / "practice.sqlite3", bytes);
        {
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::string block(4096, '\0');
            while (filler.write(block.data(), block.size())) {
            }
        }
        const std::string store = (disk / "practice.sqlite3").string();
        const ProgramRun stats = testing::runProgram(TEKORA_PRACTICE_COMMAND,
                                                     {"--store", store, "stats"}, folder_.path());
        const ProgramRun backup = testing::runProgram(
            TEKORA_PRACTICE_COMMAND,
            {"--store", store, "export", "--format", "cstimer-json", path("backup.json")},
            folder_.path());
        {
            std::ofstream report(path("report.txt"));
            report << stats.status << ' ' << backup.status << '\n';
            for (const std::string& name : namesIn(disk)) report << name << '\n';
            report << stats.err << backup.err << stats.out;
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs here";
    const std::string report = readBytes(path("report.txt"));
    EXPECT_TRUE(report.starts_with("0 0\nfiller\npractice.sqlite3\n")) << report;
    EXPECT_NE(report.find("count 3\n"), std::string::npos) << report;
    // The backup holds the store's solves.
    const ProgramRun back =
        run({"--store", path("restored.sqlite3"), "import", path("backup.json")});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_NE(back.out.find("imported 3 solves"), std::string::npos) << back.out;
}

// Runs the command as the user "nobody", for what root is never refused.
ProgramRun runAsNobody(const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder) {
    const std::filesystem::path err = folder / "nobody.stderr";
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(fd, STDERR_FILENO);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        std::vector<std::string> all{TEKORA_PRACTICE_COMMAND};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(TEKORA_PRACTICE_COMMAND, argv.data());
        ::_exit(98);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readBytes(err);
    return run;
}

// Each failure names its cause: "no such store" only when there is none.
TEST_F(StoreCommand, EachFailureSaysWhatIsWrong) {
    makeStore(folder_.path());
    const std::string store = path("practice.sqlite3");
    std::filesystem::create_symlink("loop-b", path("loop-a"));
    std::filesystem::create_symlink("loop-a", path("loop-b"));
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no store", {"--store", path("none.sqlite3"), "stats"}, 2, "no such store"},
        {"links in a circle", {"--store", path("loop-a"), "stats"}, 3, "circle"},
        {"an export into a missing folder",
         {"--store", store, "export", "--format", "twisty-csv", path("missing/out.csv")},
         1,
         "No such file or directory"},
        {"an export over a folder",
         {"--store", store, "export", "--format", "twisty-csv", folder_.path().string()},
         1,
         "something other than a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun failed = run(c.arguments);
        EXPECT_EQ(failed.status, c.status);
        EXPECT_NE(failed.err.find(c.says), std::string::npos) << failed.err;
        EXPECT_EQ(failed.err.find("no such store") != std::string::npos,
                  std::string(c.says) == "no such store")
            << failed.err;
    }
    if (::geteuid() == 0) {
        // A folder the user may not enter: the system's words, not "no such store".
        const std::filesystem::path closed = folder_.path() / "closed";
        std::filesystem::create_directory(closed);
        std::filesystem::copy_file(store, closed / "practice.sqlite3");
        ::chmod(closed.c_str(), 0700);
        ::chmod(folder_.path().c_str(), 0755);
        const ProgramRun refused = runAsNobody(
            {"--store", (closed / "practice.sqlite3").string(), "stats"}, folder_.path());
        ::chmod(folder_.path().c_str(), 0700);
        EXPECT_EQ(refused.status, 3);
        EXPECT_NE(refused.err.find("Permission denied"), std::string::npos) << refused.err;
    }
}

// An output that cannot be written (a full disk: /dev/full) is status 1 with
// the cause on standard error; an import that was done is status 0 even when
// its report could not be written, and says so.
TEST_F(StoreCommand, AnOutputThatCannotBeWrittenSaysSo) {
    makeStore(folder_.path());
    const std::string store = path("practice.sqlite3");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--store", store, "stats"},
          std::vector<std::string>{"--store", store, "attempts"}}) {
        SCOPED_TRACE(arguments.back());
        const ProgramRun full = run(arguments, "/dev/full");
        if (arguments.back() == "attempts") {
            // Nothing to write: nothing fails.
            EXPECT_EQ(full.status, 0) << full.err;
            continue;
        }
        EXPECT_EQ(full.status, 1);
        EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    }
    writeBytes(path("more.csv"),
               "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,"
               "Comment\n\"222\";\"s\";\"9000\";\"1700000180000\";\"R\";\"0\";\"\"\n");
    const ProgramRun imported = run({"--store", store, "import", path("more.csv")}, "/dev/full");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("the import was done"), std::string::npos) << imported.err;
    EXPECT_NE(run({"--store", store, "stats"}).out.find("count 4\n"), std::string::npos);
}

// Memory follows what must be held, not the store or the file: statistics
// and exports go through the store a solve at a time, an import holds the
// file's solves (a few times the file), and JSON nested past any backup's
// depth is refused before it costs more than the file itself.
TEST_F(StoreCommand, MemoryStaysNearTheFilesSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' memory is not the program's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' memory is not the program's";
#endif
#endif
    constexpr long kMb = 1024;  // kilobytes
    std::string csv = "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";
    for (int i = 0; i < 200'000; ++i) {
        csv += "\"222\";\"s\";\"" + std::to_string(5000 + i % 7000) + "\";\"" +
               std::to_string(1'700'000'000'000 + std::int64_t{i} * 1000) +
               "\";\"R U2 F' R2 U\";\"0\";\"c" + std::to_string(i) + "\"\n";
    }
    writeBytes(path("big.csv"), csv);
    const long fileKb = static_cast<long>(csv.size() / 1024);
    const std::string store = path("practice.sqlite3");
    const ProgramRun imported = run({"--store", store, "import", path("big.csv")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_LT(imported.maxRssKb, 8 * fileKb) << "the import held more than its solves";
    const long storeKb = static_cast<long>(std::filesystem::file_size(store) / 1024);
    ASSERT_GT(storeKb, 15 * kMb);

    const std::vector<std::vector<std::string>> reading = {
        {"stats"},
        {"export", "--format", "twisty-csv", path("out.csv")},
        {"export", "--format", "cstimer-json", path("out.json")},
        {"export", "--format", "cstimer-csv", path("out2.csv")},
    };
    for (const auto& command : reading) {
        SCOPED_TRACE(command.back());
        std::vector<std::string> arguments{"--store", store};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const ProgramRun read = run(arguments);
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_LT(read.maxRssKb, 32 * kMb) << "the store or the file was held whole";
    }

    writeBytes(path("deep.json"), "{\"session1\":" + std::string(20 << 20, '['));
    const ProgramRun deep = run({"--store", path("deep.sqlite3"), "import", path("deep.json")});
    EXPECT_EQ(deep.status, 2) << deep.err;
    EXPECT_NE(deep.err.find("nested"), std::string::npos) << deep.err;
    EXPECT_LT(deep.maxRssKb, 3 * 20 * kMb);
}

// An export stops where an import of it would be refused: a store whose
// backup would pass the size an import reads (a few solves with long
// comments stand for a million) is not written, the reason is said, and no
// part of the file is left.
TEST_F(StoreCommand, AnExportStopsAtTheSizeAnImportReads) {
    const std::string store = path("practice.sqlite3");
    {
        practice::OpenedStore opened = practice::openPracticeStore(store);
        ASSERT_TRUE(std::holds_alternative<practice::open_result::Opened>(opened.result));
        const std::int64_t session = opened.store.createSession("long", 1'700'000'000'000).id;
        practice::Solve solve;
        solve.timeMs = 5000;
        solve.scramble = "R U";
        solve.comment.assign(std::size_t{1} << 20, 'x');
        for (int i = 0; i < 257; ++i) {
            solve.dateMs = 1'700'000'000'000 + i * 1000;
            ASSERT_EQ(opened.store.recordSolve(session, solve).status,
                      practice::WriteStatus::Saved);
        }
    }
    const std::vector<std::string> before = namesIn(folder_.path());
    const ProgramRun refused =
        run({"--store", store, "export", "--format", "twisty-csv", path("all.csv")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("larger than 256 MB"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(path("all.csv")));
    std::vector<std::string> after = namesIn(folder_.path());
    std::erase_if(after, [](const std::string& name) { return name.starts_with("run."); });
    std::vector<std::string> expected = before;
    std::erase_if(expected, [](const std::string& name) { return name.starts_with("run."); });
    EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace tekora
