// Session statistics on a session of 100,000 solves: the whole computation
// with its rolling series (goal: under 100 ms), and one solve added to a
// tracker that already holds them (goal: under 1 ms, the slowest add too).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <span>
#include <vector>

#include "practice/statistics.h"

namespace tekora::practice {
namespace {

constexpr int kLongSession = 100'000;

// Times of 3 to 40 s with 5 % DNFs and 5 % +2s, and turn counts (fixed seed).
const std::vector<Solve>& longSession() {
    static const std::vector<Solve> solves = [] {
        std::mt19937 random(222);
        std::vector<Solve> result(kLongSession + 100'000);
        for (Solve& solve : result) {
            solve.timeMs = std::uniform_int_distribution<std::int64_t>(3'000, 40'000)(random);
            const unsigned roll = random() % 100;
            solve.penalty = roll < 5 ? Penalty::Dnf : roll < 10 ? Penalty::PlusTwo : Penalty::None;
            solve.faceTurns = static_cast<int>(random() % 40) + 10;
            solve.optimalLength = static_cast<int>(random() % 8) + 4;
        }
        return result;
    }();
    return solves;
}

void WholeComputation(benchmark::State& state) {
    const std::span<const Solve> solves = std::span(longSession()).first(kLongSession);
    for (auto _ : state) benchmark::DoNotOptimize(computeSessionReport(solves));
    state.SetLabel("100,000 solves, every figure and both rolling series");
}
BENCHMARK(WholeComputation)->Unit(benchmark::kMillisecond);

void AddToTracker(benchmark::State& state) {
    const std::vector<Solve>& solves = longSession();
    StatisticsTracker tracker{std::span(solves).first(kLongSession)};
    std::size_t next = kLongSession;
    double slowestUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tracker.add(solves[next]);
        const auto took = std::chrono::steady_clock::now() - start;
        slowestUs = std::max(slowestUs, std::chrono::duration<double, std::micro>(took).count());
        next = next + 1 < solves.size() ? next + 1 : kLongSession;
    }
    state.counters["slowest_us"] = slowestUs;
    state.SetLabel("one solve added after 100,000");
}
// A fixed count keeps the session near 100,000 solves.
BENCHMARK(AddToTracker)->Iterations(50'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tekora::practice
