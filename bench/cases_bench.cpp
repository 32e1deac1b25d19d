// The case trainer's figures. Goals: all five sets with their shortest
// algorithms under 500 ms at first use, the distance table's build included
// (shortest_bench measures that build alone); posing the next case under
// 10 ms.

#include <benchmark/benchmark.h>

#include "cases/case_drill.h"

namespace tekora::cases {
namespace {

// What the first use costs beyond the distance table: enumerating the sets
// and searching their algorithms.
void AllCaseSets(benchmark::State& state) {
    DistanceTable::instance();
    for (auto _ : state) {
        for (const CaseSet set : kCaseSets) benchmark::DoNotOptimize(buildCases(set));
    }
    state.SetLabel("all five sets, distance table built beforehand");
}
BENCHMARK(AllCaseSets)->Unit(benchmark::kMillisecond);

// The whole first use: a distance table of its own, then the sets.
void AllCaseSetsWithTheTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DistanceTable());
        for (const CaseSet set : kCaseSets) benchmark::DoNotOptimize(buildCases(set));
    }
    state.SetLabel("a distance table built, then all five sets");
}
BENCHMARK(AllCaseSetsWithTheTable)->Unit(benchmark::kMillisecond);

void PoseNextCase(benchmark::State& state) {
    for (const CaseSet set : kCaseSets) casesOf(set);
    CaseDrill drill(CaseSet::Eg1, 222);
    const std::vector<double> weights(casesOf(CaseSet::Eg1).size(), 1.0);
    for (auto _ : state) benchmark::DoNotOptimize(drill.poseWeighted(weights));
    state.SetLabel("EG-1, weighted draw, sets built beforehand");
}
BENCHMARK(PoseNextCase)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tekora::cases
