// The practice window on a session of 100,000 solves in a store file:
// opening it until everything is drawn (goal under 300 ms), and a solve
// recorded while it is open until the window has drawn it, the chart shown
// included (goal under 50 ms), the solve handed over (showRecordedSolve) or
// read back from the store (reloadSession); and both charts painted whole.
//
// Times are wall-clock on the offscreen platform. The store lives in a fresh
// folder under TEKORA_BENCH_DIR, else the temporary folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QChartView>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "practice/practice_store.h"
#include "scratch_folder.h"
#include "ui/practice_charts.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_window.h"

namespace tekora {
namespace {

// The charts are linked in here, not loaded from their module.
const bool chartsLinkedIn = (usePracticeChartsMaker(&linkedPracticeCharts), true);

PracticeCharts& chartsOf(const PracticeWindow& window) {
    return dynamic_cast<PracticeCharts&>(*window.charts());
}

using practice::Penalty;
using practice::Solve;

constexpr int kLongSession = 100'000;

using bench::ScratchFolder;

// Times of 3 to 40 s with 5 % DNFs and 5 % +2s, turn counts and scrambles
// (fixed seed).
Solve randomSolve(std::mt19937& random, std::int64_t n) {
    Solve solve;
    solve.timeMs = std::uniform_int_distribution<std::int64_t>(3'000, 40'000)(random);
    const unsigned roll = random() % 100;
    solve.penalty = roll < 5 ? Penalty::Dnf : roll < 10 ? Penalty::PlusTwo : Penalty::None;
    solve.faceTurns = static_cast<int>(random() % 40) + 10;
    solve.optimalLength = static_cast<int>(random() % 8) + 4;
    solve.moves = "R+U-R-F+R+U+F-U2R-";
    solve.scramble = "R U' F2 R' U F' R2 U' F " + std::to_string(n % 1000);
    solve.inspectionMs = 8'000;
    solve.dateMs = 1'700'000'000'000 + 30'000 * n;
    return solve;
}

// A store file holding one session of 100,000 solves.
struct LongSession {
    ScratchFolder folder{"tekora-practice-window-bench"};
    practice::OpenedStore opened =
        practice::openPracticeStore(practice::practiceStorePath(folder.path()));
    std::int64_t sessionId = 0;
    std::mt19937 random{222};

    LongSession() {
        practice::SessionSolves group;
        group.session.name = "long";
        for (int n = 0; n < kLongSession; ++n) group.solves.push_back(randomSolve(random, n));
        opened.store.importSolves({group});
        sessionId = opened.store.sessions().value.front().id;
    }
};

LongSession& longSession() {
    static LongSession session;
    return session;
}

// Everything of the window drawn, both charts included (the hidden tab too).
void drawAll(PracticeWindow& window) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    benchmark::DoNotOptimize(chartsOf(window).histogramView()->grab());
}

void OpenWindow(benchmark::State& state) {
    LongSession& session = longSession();
    for (auto _ : state) {
        PracticeWindow window(session.opened.store, session.sessionId, nullptr);
        window.show();
        drawAll(window);
    }
    state.SetLabel("100,000 solves: read, counted, listed, charted, drawn");
}
BENCHMARK(OpenWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One solve recorded, then what the window draws in answer (the list, the
// statistics and the chart of the tab shown), as a screen would get it.
void RecordedSolveRedrawn(benchmark::State& state, bool readBack, int chartTab) {
    LongSession& session = longSession();
    PracticeWindow window(session.opened.store, session.sessionId, nullptr);
    chartsOf(window).setCurrentIndex(chartTab);
    window.show();
    drawAll(window);
    std::int64_t n = window.solvesModel()->rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        Solve solve = randomSolve(session.random, n++);
        solve.id = session.opened.store.recordSolve(session.sessionId, solve).id;
        state.ResumeTiming();
        if (readBack) {
            window.reloadSession();
        } else {
            window.showRecordedSolve(solve);
        }
        QApplication::processEvents();  // the repaint of what changed
    }
    state.SetLabel(std::string(readBack ? "reloadSession" : "showRecordedSolve") +
                   (chartTab == 0 ? ", times chart shown" : ", histogram shown"));
}
BENCHMARK_CAPTURE(RecordedSolveRedrawn, handed_times, false, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseRealTime();
BENCHMARK_CAPTURE(RecordedSolveRedrawn, handed_histogram, false, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseRealTime();
BENCHMARK_CAPTURE(RecordedSolveRedrawn, read_back_times, true, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// Both charts drawn whole once more, without a change: what a redraw costs.
void ChartsDrawn(benchmark::State& state) {
    LongSession& session = longSession();
    PracticeWindow window(session.opened.store, session.sessionId, nullptr);
    window.show();
    drawAll(window);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chartsOf(window).timesView()->grab());
        benchmark::DoNotOptimize(chartsOf(window).histogramView()->grab());
    }
    state.SetLabel("both charts of 100,000 solves painted");
}
BENCHMARK(ChartsDrawn)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

}  // namespace
}  // namespace tekora

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
