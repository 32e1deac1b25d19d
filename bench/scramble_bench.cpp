// Random-state scrambles: a uniform draw, the redraw of near-solved positions
// and the shortest formula in both notations, once the distance table exists.
// The goal is at least 100,000 scrambles a second.

#include <benchmark/benchmark.h>

#include "solver/random_state_scramble.h"

namespace tekora {
namespace {

void RandomStateScrambles(benchmark::State& state) {
    DistanceTable::instance();
    RandomStateScrambler scrambler(222);
    for (auto _ : state) benchmark::DoNotOptimize(scrambler.next());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = scrambles, table built beforehand");
}
BENCHMARK(RandomStateScrambles);

}  // namespace
}  // namespace tekora
