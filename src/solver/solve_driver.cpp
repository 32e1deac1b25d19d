/*
 * Picks one of the two solving methods and runs it; HeadlessSolver first resets its own cube, turn
 * record and controls, as the window's automatic solve does.
 */
#include "solver/solve_driver.h"

#include "solver/solve_methods.h"

namespace tekora {

SolveOutcome runSolveMethod(SolveMethodChoice method, const SolverContext& context) {
    return method == SolveMethodChoice::Method1 ? solveByMethod1(context) : solveByMethod2(context);
}

SolveOutcome HeadlessSolver::solve(SolveMethodChoice method, const CubeState& start, bool confirm,
                                   SolverHost* host) {
    model_.live = start;
    model_.syncSnapshot();
    record_ = TurnRecord{};
    controls_.begin(confirm);
    // A null host falls back to the silent interpreter host_.
    const SolverContext context{model_.live, controls_, flags_, host != nullptr ? *host : host_};
    return runSolveMethod(method, context);
}

}  // namespace tekora
