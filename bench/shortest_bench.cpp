// Shortest solutions: building the distance table, reading a cube's position,
// and whole shortest solutions (stickers in, formula out) on random positions.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "solver/shortest_solution.h"

namespace tekora {
namespace {

// 4096 positions drawn uniformly (fixed seed), as sticker arrays.
const std::vector<Stickers>& randomCubes() {
    static const std::vector<Stickers> cubes = [] {
        std::mt19937 random(222);
        std::vector<Stickers> result;
        for (int i = 0; i < 4096; ++i) result.push_back(stickersOf(random() % kPositionCount));
        return result;
    }();
    return cubes;
}

void BuildDistanceTable(benchmark::State& state) {
    for (auto _ : state) {
        DistanceTable table;
        benchmark::DoNotOptimize(table.distance(0));
    }
    state.SetLabel("one build of 3,674,160 distances");
}
BENCHMARK(BuildDistanceTable)->Unit(benchmark::kMillisecond);

void PositionOfStickers(benchmark::State& state) {
    const std::vector<Stickers>& cubes = randomCubes();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(positionOf(cubes[next]));
        next = (next + 1) % cubes.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PositionOfStickers);

void ShortestSolution(benchmark::State& state) {
    const std::vector<Stickers>& cubes = randomCubes();
    DistanceTable::instance();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shortestSolution(cubes[next]));
        next = (next + 1) % cubes.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = shortest solutions of random cubes");
}
BENCHMARK(ShortestSolution);

}  // namespace
}  // namespace tekora
