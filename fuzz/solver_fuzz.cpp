// The solvability check followed by both automatic methods, the guided solve
// and the shortest solution. The input is either a formula turned from the
// solved cube (every such cube must be accepted and solved) or 24 raw sticker
// colours (accepted exactly when solvable; then solved, else refused).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/palette.h"
#include "solver/guided_solve.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"

using namespace tekora;

namespace {

constexpr ColorCode kColours[] = {colorW, colorR, colorB, colorO, colorG, colorY, 0x123456};
constexpr const char* kMoves[] = {"U+", "U-", "U2", "D+", "D-", "D2", "F+", "F-", "F2",
                                  "B+", "B-", "B2", "R+", "R-", "R2", "L+", "L-", "L2",
                                  "X+", "X-", "X2", "Y+", "Y-", "Y2", "Z+", "Z-", "Z2"};

CubeState turned(const std::string& formula) {
    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects effects;
    FormulaInterpreter(model, flags, record, effects).runFormula(formula);
    return model.live;
}

int faceTurns(const std::string& formula) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < formula.size(); i += 2) {
        count += formula[i] == 'X' || formula[i] == 'Y' || formula[i] == 'Z' ? 0 : 1;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    CubeState cube;
    bool reachable = false;
    if (data[0] % 2 == 0) {
        std::string formula;
        for (std::size_t i = 1; i < size && i < 200; ++i) formula += kMoves[data[i] % 27];
        cube = turned(formula);
        reachable = true;
    } else {
        cube = solvedCube();
        for (std::size_t i = 1; i < size && i <= kSlotCount; ++i) {
            cube.stickers[i - 1] = kColours[data[i] % 7];
        }
    }

    const Solvability verdict = checkSolvable(cube);
    if (reachable) FUZZ_CHECK(verdict.solvable());
    FUZZ_CHECK(verdict.solvable() == verdict.message.empty());

    for (const SolveMethodChoice method :
         {SolveMethodChoice::Method1, SolveMethodChoice::Method2}) {
        HeadlessSolver solver;
        const SolveOutcome outcome = solver.solve(method, cube);
        if (verdict.solvable()) {
            FUZZ_CHECK(outcome == SolveOutcome::Completed);
            // Solved and turned back to the start orientation.
            FUZZ_CHECK(solver.model().live.stickers == solvedCube().stickers);
        } else {
            FUZZ_CHECK(outcome == SolveOutcome::Refused);
            FUZZ_CHECK(solver.model().live.stickers == cube.stickers);
        }
    }

    HeadlessGuidedSolver guided;
    const GuidedOutcome guidedOutcome = guided.solve(cube);
    if (verdict.solvable()) {
        FUZZ_CHECK(guidedOutcome == GuidedOutcome::Completed ||
                   guidedOutcome == GuidedOutcome::AlreadySolved);
        FUZZ_CHECK(isSolvedAnyOrientation(guided.model().live.stickers));
    } else {
        FUZZ_CHECK(guidedOutcome == GuidedOutcome::Refused);
    }

    const std::optional<std::string> shortest = shortestSolution(cube.stickers);
    FUZZ_CHECK(shortest.has_value() == verdict.solvable());
    if (shortest) {
        FUZZ_CHECK(faceTurns(*shortest) <= 11);
        CubeModel model;
        model.live = cube;
        model.syncSnapshot();
        AppFlags flags;
        TurnRecord record;
        InterpreterEffects effects;
        FormulaInterpreter(model, flags, record, effects).runFormula(*shortest);
        FUZZ_CHECK(isSolvedAnyOrientation(model.live.stickers));
    }
    return 0;
}
