// Full automatic solves per second, headless (no drawing, no pauses), on a
// fixed set of scrambles; and the solvability check on its own.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "model/formula_interpreter.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"

namespace tekora {
namespace {

// 256 cubes, each 18 random face turns from solved (fixed seed).
const std::vector<CubeState>& scrambledCubes() {
    static const std::vector<CubeState> cubes = [] {
        constexpr std::array<const char*, 18> kMoves{"U+", "U-", "U2", "D+", "D-", "D2",
                                                     "F+", "F-", "F2", "B+", "B-", "B2",
                                                     "R+", "R-", "R2", "L+", "L-", "L2"};
        std::uint32_t seed = 2024;
        std::vector<CubeState> result;
        for (int i = 0; i < 256; ++i) {
            std::string formula;
            for (int m = 0; m < 18; ++m) {
                seed = seed * 1664525u + 1013904223u;
                formula += kMoves[(seed >> 8) % kMoves.size()];
            }
            CubeModel model;
            resetToSolved(model);
            AppFlags flags;
            TurnRecord record;
            InterpreterEffects none;
            FormulaInterpreter(model, flags, record, none).runFormula(formula);
            result.push_back(model.live);
        }
        return result;
    }();
    return cubes;
}

void FullSolve(benchmark::State& state, SolveMethodChoice method) {
    const std::vector<CubeState>& cubes = scrambledCubes();
    HeadlessSolver solver;
    std::size_t next = 0;
    for (auto _ : state) {
        const SolveOutcome outcome = solver.solve(method, cubes[next]);
        benchmark::DoNotOptimize(outcome);
        next = (next + 1) % cubes.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = full solves");
}
BENCHMARK_CAPTURE(FullSolve, Method1, SolveMethodChoice::Method1);
BENCHMARK_CAPTURE(FullSolve, Method2, SolveMethodChoice::Method2);

void CheckSolvable(benchmark::State& state) {
    const std::vector<CubeState>& cubes = scrambledCubes();
    std::size_t next = 0;
    for (auto _ : state) {
        const Solvability verdict = checkSolvable(cubes[next]);
        benchmark::DoNotOptimize(verdict);
        next = (next + 1) % cubes.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CheckSolvable);

}  // namespace
}  // namespace tekora
