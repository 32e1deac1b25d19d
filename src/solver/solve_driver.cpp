#include "solver/solve_driver.h"

#include "solver/solve_methods.h"

namespace tekora {

void beginSolveFlags(MainWindowState& main, bool confirmTicked) {
    main.stepConfirm = confirmTicked ? 1 : -1;
    main.undoTrail.clear();
    main.runFlag = -1;
    main.timingOn = -1;
    main.moveCount = 0;
    main.abortRequested = 0;
}

bool togglePause(MainWindowState& main) {
    main.runFlag = main.runFlag != 0 ? 0 : -1;
    return main.runFlag == 0;
}

void requestAbort(MainWindowState& main) {
    main.abortRequested = -1;
}

void confirmBoxClicked(MainWindowState& main, bool ticked) {
    main.stepConfirm = ticked ? -1 : 0;
}

SolveOutcome runSolveMethod(SolveMethodChoice method, const SolverContext& context) {
    return method == SolveMethodChoice::Method1 ? SolveMethod1(context) : SolveMethod2(context);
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
