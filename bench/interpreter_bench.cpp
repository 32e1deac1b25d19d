// Quarter turns per second: raw table moves, and the whole interpreter with
// nothing attached (no drawing, no pauses).

#include <benchmark/benchmark.h>

#include "model/formula_interpreter.h"
#include "model/turn_tables.h"

namespace tekora {
namespace {

void RawTurnFace(benchmark::State& state) {
    CubeModel cube;
    resetToSolved(cube);
    for (auto _ : state) {
        turnFace("R", "+", cube.snapshot, cube.live.stickers);
        cube.syncSnapshot();
        benchmark::DoNotOptimize(cube.live.stickers);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawTurnFace);

void RunFormulaHeadless(benchmark::State& state) {
    CubeModel cube;
    resetToSolved(cube);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter interpreter(cube, flags, record, none);
    // 14 quarter turns per call; the undo trail is cleared now and then, as the
    // scramble and the solve do, so that it does not grow without bound.
    constexpr const char* kFormula = "R+U+R-U-R-F+R2U-R-U-R+U+R-F-";
    for (auto _ : state) {
        interpreter.runFormula(kFormula);
        if (record.undoTrail.size() > 4096) record.undoTrail.clear();
        benchmark::DoNotOptimize(cube.live.stickers);
    }
    state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(RunFormulaHeadless);

}  // namespace
}  // namespace tekora
