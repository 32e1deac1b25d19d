#pragma once
// Runs a program as a user would, in a folder of the test's choosing, and
// returns its exit status and everything it wrote.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace tekora::testing {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    long maxRssKb = 0;  // the most memory it held at once (resident, kilobytes)
};

// `standardOutput`, when given, is where the program's standard output goes
// instead of a file read back ("/dev/full": a full disk). A program still
// running after `limitSeconds` is killed: the run then has status -1.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder,
                             const std::string& standardOutput = {}, int limitSeconds = 60) {
    const std::filesystem::path outFile =
        standardOutput.empty() ? folder / "run.stdout" : std::filesystem::path(standardOutput);
    const std::filesystem::path errFile = folder / "run.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        pid_t waited = 0;
        rusage usage{};
        for (int polls = 0; (waited = wait4(pid, &status, WNOHANG, &usage)) == 0; ++polls) {
            if (polls >= limitSeconds * 500) {
                kill(pid, SIGKILL);
                waited = wait4(pid, &status, 0, &usage);
                status = -1;
                break;
            }
            usleep(2000);
        }
        if (waited == pid && status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
        if (waited == pid) run.maxRssKb = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    auto slurp = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    if (standardOutput.empty()) run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
}

}  // namespace tekora::testing
