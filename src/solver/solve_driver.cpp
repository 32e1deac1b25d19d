#include "solver/solve_driver.h"

#include "solver/solve_methods.h"

namespace tekora {

void beginSolveFlags(MainWindowState& main, bool confirmTicked) {
    main.stepConfirm = confirmTicked ? StepConfirm::EachStep : StepConfirm::Silent;
    main.undoTrail.clear();
    main.running = true;
    main.timingOn = true;
    main.moveCount = 0;
    main.abortRequested = false;
}

bool togglePause(MainWindowState& main) {
    main.running = !main.running;
    return !main.running;
}

void requestAbort(MainWindowState& main) {
    main.abortRequested = true;
}

void confirmBoxClicked(MainWindowState& main, bool ticked) {
    main.stepConfirm = ticked ? StepConfirm::Silent : StepConfirm::Off;
}

SolveOutcome runSolveMethod(SolveMethodChoice method, const SolverContext& context) {
    return method == SolveMethodChoice::Method1 ? solveByMethod1(context) : solveByMethod2(context);
}

SolveOutcome HeadlessSolver::solve(SolveMethodChoice method, const CubeState& start, bool confirm,
                                   SolverHost* host) {
    model_.live = start;
    model_.syncSnapshot();
    beginSolveFlags(main_, confirm);
    const SolverContext context{model_.live, main_, flags_, host != nullptr ? *host : host_};
    return runSolveMethod(method, context);
}

}  // namespace tekora
