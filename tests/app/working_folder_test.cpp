// Where an installed copy works: the folders the XDG rules give, tried in
// order, and never the folder it happens to be started in. The last tests
// install the real program into a scratch prefix and start it as a menu
// would, in a folder it must not write to.

#include "app/working_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/temp_dir.h"

namespace tekora {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

QString q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST(WorkingFolder, CandidatesFollowTheXdgRules) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* accountHome;
        QStringList folders;
    };
    const std::vector<Case> cases = {
        {"all set",
         "/data",
         "/home/u",
         "/home/u",
         {"/data/tekora222", "/home/u/.local/share/tekora222"}},
        {"a relative XDG_DATA_HOME is ignored",
         "data",
         "/home/u",
         "/home/u",
         {"/home/u/.local/share/tekora222"}},
        {"no HOME: the account's home",
         "",
         "",
         "/var/lib/u",
         {"/var/lib/u/.local/share/tekora222"}},
        {"HOME and the account differ",
         "",
         "/tmp/h",
         "/home/u",
         {"/tmp/h/.local/share/tekora222", "/home/u/.local/share/tekora222"}},
        {"a relative HOME is ignored", "", ".", "/home/u", {"/home/u/.local/share/tekora222"}},
        {"names are cleaned",
         "/data//x/",
         "/home/u/",
         "",
         {"/data/x/tekora222", "/home/u/.local/share/tekora222"}},
        {"nothing known", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            userDataFolderCandidates(QString::fromUtf8(c.xdgDataHome), QString::fromUtf8(c.home),
                                     QString::fromUtf8(c.accountHome)),
            c.folders);
    }
}

// An installed copy's share/tekora222 with one picture and the help text.
std::filesystem::path makeInstalledData(const std::filesystem::path& prefix) {
    const std::filesystem::path share = prefix / "share" / "tekora222";
    std::filesystem::create_directories(share / "pictures");
    writeBytes(share / "pictures" / "ImgR+.bmp", "picture");
    writeBytes(share / "TEKORA22 help.txt", "help");
    return share;
}

TEST(WorkingFolder, TheFirstFolderThatCanBeMadeIsPrepared) {
    TempDir dir;
    const std::filesystem::path share = makeInstalledData(dir.path() / "prefix");
    writeBytes(dir.path() / "a-file", "not a folder");
    const std::filesystem::path home = dir.path() / "home";
    const QStringList candidates = userDataFolderCandidates(
        q(dir.path() / "a-file"), q(dir.path() / "a-file" / "home"), q(home));

    const std::optional<QString> folder = prepareWorkingFolder(q(share), candidates);
    ASSERT_TRUE(folder.has_value());
    const std::filesystem::path made = home / ".local" / "share" / "tekora222";
    EXPECT_EQ(*folder, q(made));
    EXPECT_EQ(readBytes(made / "ImgR+.bmp"), "picture");
    EXPECT_EQ(readBytes(made / "TEKORA22 help.txt"), "help");
    EXPECT_EQ(readBytes(dir.path() / "a-file"), "not a folder");

    // None can be made: nothing, and nothing made anywhere.
    EXPECT_FALSE(prepareWorkingFolder(q(share), {q(dir.path() / "a-file" / "x")}).has_value());
    EXPECT_FALSE(prepareWorkingFolder(q(share), {}).has_value());
}

// The real program, copied into an installed layout, started in `startFolder`
// with exactly `environment`, as the user `uid` (-1: this one). Its standard
// error goes to `errFile`.
class InstalledProgram {
  public:
    explicit InstalledProgram(const std::filesystem::path& prefix) : prefix_(prefix) {
        std::filesystem::create_directories(prefix / "bin");
        std::filesystem::copy_file(TEKORA_PROGRAM, program());
        makeInstalledData(prefix);
    }
    ~InstalledProgram() { stop(); }

    std::filesystem::path program() const { return prefix_ / "bin" / "tekora222"; }

    void start(const std::filesystem::path& startFolder, std::vector<std::string> environment,
               const std::filesystem::path& errFile, int uid = -1) {
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> env;
        for (std::string& entry : environment) env.push_back(entry.data());
        env.push_back(nullptr);
        std::string path = program().string();
        char* argv[] = {path.data(), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
            if (::chdir(startFolder.c_str()) != 0) ::_exit(126);
            if (uid >= 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
            ::execve(argv[0], argv, env.data());
            ::_exit(127);
        }
    }

    // Whether the program catches SIGTERM yet (its window is up).
    bool catchesTerm() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("SigCgt:")) {
                return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
            }
        }
        return false;
    }

    // Waits until `ready` or the program ends; false after `limit`.
    template <class Ready>
    bool waitFor(Ready ready, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (ready()) return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return ready();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Ends it by SIGTERM (as a logout does); its exit status, -1 when killed.
    int terminate() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = 0;
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exitStatus_;
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

  private:
    std::filesystem::path prefix_;
    pid_t pid_ = 0;
    int exitStatus_ = -1;
};

// XDG_DATA_HOME names a file: the program works in the rules' default folder
// under HOME and writes its settings there when a logout ends it, not in the
// folder it was started in.
TEST(WorkingFolder, AnXdgDataHomeThatIsAFileFallsBackToTheHomeFolder) {
    TempDir dir;
    InstalledProgram installed(dir.path() / "prefix");
    const std::filesystem::path home = dir.path() / "home";
    const std::filesystem::path started = dir.path() / "started-here";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(started);
    writeBytes(dir.path() / "data-file", "x");

    installed.start(started,
                    {"HOME=" + home.string(),
                     "XDG_DATA_HOME=" + (dir.path() / "data-file").string(), "PATH=/usr/bin:/bin"},
                    dir.path() / "stderr");
    ASSERT_TRUE(installed.waitFor([&] { return installed.catchesTerm(); }))
        << "the window did not come up: " << readBytes(dir.path() / "stderr");
    EXPECT_EQ(installed.terminate(), 0);

    const std::filesystem::path folder = home / ".local" / "share" / "tekora222";
    EXPECT_TRUE(std::filesystem::exists(folder / "TK222.INI"));
    EXPECT_EQ(readBytes(folder / "ImgR+.bmp"), "picture");
    EXPECT_TRUE(std::filesystem::is_empty(started));
    EXPECT_EQ(readBytes(dir.path() / "data-file"), "x");
}

// No HOME, no XDG_DATA_HOME and a user of no account: no folder of its own
// can be named. The program says so and does not start; a logout meanwhile
// leaves nothing in the folder it was started in.
TEST(WorkingFolder, WithNoFolderOfItsOwnItSaysSoAndWritesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the program as a user of no account";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    InstalledProgram installed(dir.path() / "prefix");
    const std::filesystem::path started = dir.path() / "started-here";
    std::filesystem::create_directories(started);
    ASSERT_EQ(::chmod(started.c_str(), 0777), 0);  // the program could write here
    const std::filesystem::path err = dir.path() / "stderr";
    writeBytes(err, "");
    ASSERT_EQ(::chmod(err.c_str(), 0666), 0);

    installed.start(started, {"PATH=/usr/bin:/bin"}, err, 54321);
    const bool told =
        installed.waitFor([&] { return readBytes(err).find("tekora222: ") != std::string::npos; });
    // Whatever it is doing now (showing the message), a logout ends it.
    installed.terminate();
    EXPECT_TRUE(told) << readBytes(err);
    EXPECT_NE(readBytes(err).find("起動できません"), std::string::npos) << readBytes(err);
    EXPECT_TRUE(std::filesystem::is_empty(started));
}

}  // namespace
}  // namespace tekora
