// The practice store on a real file: recording a solve (one transaction, the
// log synced before the call returns; goal under 20 ms), a store of 100,000
// solves opened (integrity check included) and read whole, and an import of
// 100,000 solves that share one date (the duplicate check an index lookup;
// goal under 2 s).
//
// Times are wall-clock (the sync waits for the disk, not the processor). The
// store lives in a fresh folder under TEKORA_BENCH_DIR, else the temporary
// folder: point it at the disk the program's working folder is on.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "practice/practice_store.h"
#include "scratch_folder.h"

namespace tekora::practice {
namespace {

using bench::ScratchFolder;

Solve solveNumber(long long n) {
    Solve solve;
    solve.timeMs = 1500 + n % 9000;
    solve.penalty = n % 50 == 0 ? Penalty::PlusTwo : Penalty::None;
    solve.faceTurns = 9 + static_cast<int>(n % 7);
    solve.moves = "R+U-R-F+R+U+F-U2R-";
    solve.scramble = "R U' F2 R' U F' R2 U' F " + std::to_string(n % 1000);
    solve.optimalLength = 8 + static_cast<int>(n % 4);
    solve.inspectionMs = 6000 + n % 5000;
    solve.dateMs = 1700000000000 + 30000 * n;
    solve.comment = n % 10 == 0 ? "いい感じ" : "";
    return solve;
}

void RecordSolve(benchmark::State& state) {
    ScratchFolder folder("tekora-practice-bench");
    OpenedStore opened = openPracticeStore(practiceStorePath(folder.path()));
    if (!opened.store.savesToFile()) {
        state.SkipWithError("the store did not open for writing");
        return;
    }
    const std::int64_t session = opened.store.practiceSession(0).session.id;
    long long n = 0;
    for (auto _ : state) {
        if (opened.store.recordSolve(session, solveNumber(n++)).status != WriteStatus::Saved) {
            state.SkipWithError("a record failed");
            break;
        }
    }
    state.SetLabel("one solve committed and synced");
}
BENCHMARK(RecordSolve)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int kLargeStoreSolves = 100000;

// A folder holding a store of 100,000 solves in four sessions, made once.
const std::filesystem::path& largeStore() {
    static ScratchFolder folder("tekora-practice-bench");
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = practiceStorePath(folder.path());
        OpenedStore opened = openPracticeStore(path);
        std::vector<SessionSolves> groups(4);
        for (int n = 0; n < kLargeStoreSolves; ++n) {
            SessionSolves& group = groups[static_cast<std::size_t>(n % 4)];
            group.session.name = "セッション" + std::to_string(n % 4 + 1);
            group.solves.push_back(solveNumber(n));
        }
        opened.store.importSolves(groups);
        return path;
    }();
    return file;
}

std::size_t readAll(PracticeStore& store) {
    std::size_t count = 0;
    for (const Session& session : store.sessions().value) {
        count += store.solves(session.id).value.size();
    }
    return count;
}

void OpenLargeStore(benchmark::State& state) {
    const std::filesystem::path& file = largeStore();
    for (auto _ : state) {
        OpenedStore opened = openPracticeStore(file);
        benchmark::DoNotOptimize(opened.store.savesToFile());
    }
    state.SetLabel("100,000 solves: open and integrity check");
}
BENCHMARK(OpenLargeStore)->UseRealTime()->Unit(benchmark::kMillisecond);

void ReadLargeStore(benchmark::State& state) {
    OpenedStore opened = openPracticeStore(largeStore());
    for (auto _ : state) {
        if (readAll(opened.store) != kLargeStoreSolves) state.SkipWithError("solves missing");
    }
    state.SetLabel("100,000 solves read into values");
}
BENCHMARK(ReadLargeStore)->UseRealTime()->Unit(benchmark::kMillisecond);

void OpenAndReadLargeStore(benchmark::State& state) {
    const std::filesystem::path& file = largeStore();
    for (auto _ : state) {
        OpenedStore opened = openPracticeStore(file);
        if (readAll(opened.store) != kLargeStoreSolves) state.SkipWithError("solves missing");
    }
    state.SetLabel("100,000 solves: open, check, read all");
}
BENCHMARK(OpenAndReadLargeStore)->UseRealTime()->Unit(benchmark::kMillisecond);

// Another timer's backup of 100,000 solves all dated the same moment (solves
// typed into a timer at once, a backup of a backup): each is looked up among
// the ones before it, into a fresh store and again into the full one (every
// solve a duplicate then).
void ImportSolvesOfOneDate(benchmark::State& state) {
    constexpr int kSolves = 100000;
    SessionSolves group;
    group.session.name = "一度に";
    for (int n = 0; n < kSolves; ++n) {
        Solve solve = solveNumber(n);
        solve.dateMs = 1700000000000;
        solve.scramble = "R U' F2 R' U F' " + std::to_string(n);
        group.solves.push_back(std::move(solve));
    }
    const bool again = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder("tekora-practice-bench");
        OpenedStore opened = openPracticeStore(practiceStorePath(folder.path()));
        if (again) opened.store.importSolves({group});
        state.ResumeTiming();
        const ImportResult imported = opened.store.importSolves({group});
        if (imported.status != WriteStatus::Saved ||
            imported.solvesAdded + imported.duplicatesSkipped != kSolves) {
            state.SkipWithError("the import failed");
        }
    }
    state.SetLabel(again ? "100,000 solves of one date, all already there"
                         : "100,000 solves of one date into a fresh store");
}
BENCHMARK(ImportSolvesOfOneDate)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tekora::practice
