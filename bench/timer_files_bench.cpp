// Other timers' files: writing and reading 100,000 solves in each format
// (goal: under 2 s each).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "practice/timer_files.h"

namespace tekora::practice {
namespace {

constexpr int kSolveCount = 100'000;
constexpr int kSessionCount = 10;

// Solves as a year of practice leaves them: 11-move scrambles, a comment now
// and then, a +2 or a DNF in twenty.
const std::vector<SessionSolves>& practiceYear() {
    static const std::vector<SessionSolves> sessions = [] {
        std::mt19937 random(2222);
        const char* const kMoves[] = {"R", "R'", "R2", "U", "U'", "U2", "F", "F'", "F2"};
        std::vector<SessionSolves> result(kSessionCount);
        for (int s = 0; s < kSessionCount; ++s)
            result[s].session.name = "練習 " + std::to_string(s);
        std::int64_t date = 1'700'000'000'000;
        for (int i = 0; i < kSolveCount; ++i) {
            Solve solve;
            solve.timeMs = 2000 + random() % 8000;
            const unsigned roll = random() % 20;
            solve.penalty = roll == 0 ? Penalty::PlusTwo : roll == 1 ? Penalty::Dnf : Penalty::None;
            for (int m = 0; m < 11; ++m) {
                if (m > 0) solve.scramble += ' ';
                solve.scramble += kMoves[random() % 9];
            }
            if (random() % 10 == 0) solve.comment = "指が滑った; \"again\"";
            date += 20'000 + random() % 40'000;
            solve.dateMs = date;
            result[i % kSessionCount].solves.push_back(std::move(solve));
        }
        return result;
    }();
    return sessions;
}

void ExportCsTimerJson(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(exportCsTimerJson(practiceYear()));
    state.SetLabel("100,000 solves");
}
BENCHMARK(ExportCsTimerJson)->Unit(benchmark::kMillisecond);

void ImportCsTimerJson(benchmark::State& state) {
    const std::string file = exportCsTimerJson(practiceYear());
    for (auto _ : state) {
        const TimerFileResult result = importTimerFile(file);
        if (std::get<ImportedFile>(result).solveCount != kSolveCount) state.SkipWithError("lost");
    }
    state.SetLabel("100,000 solves, " + std::to_string(file.size() / 1024) + " KiB");
}
BENCHMARK(ImportCsTimerJson)->Unit(benchmark::kMillisecond);

void ExportTwistyTimerCsv(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(exportTwistyTimerCsv(practiceYear()));
    state.SetLabel("100,000 solves");
}
BENCHMARK(ExportTwistyTimerCsv)->Unit(benchmark::kMillisecond);

void ImportTwistyTimerCsv(benchmark::State& state) {
    const std::string file = exportTwistyTimerCsv(practiceYear());
    for (auto _ : state) {
        const TimerFileResult result = importTimerFile(file);
        if (std::get<ImportedFile>(result).solveCount != kSolveCount) state.SkipWithError("lost");
    }
    state.SetLabel("100,000 solves, " + std::to_string(file.size() / 1024) + " KiB");
}
BENCHMARK(ImportTwistyTimerCsv)->Unit(benchmark::kMillisecond);

void ExportCsTimerSessionCsv(benchmark::State& state) {
    SessionSolves all;
    for (const SessionSolves& session : practiceYear()) {
        all.solves.insert(all.solves.end(), session.solves.begin(), session.solves.end());
    }
    for (auto _ : state) benchmark::DoNotOptimize(exportCsTimerSessionCsv(all));
    state.SetLabel("one session of 100,000 solves");
}
BENCHMARK(ExportCsTimerSessionCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tekora::practice
