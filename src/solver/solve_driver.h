#pragma once
// The flags through which the user steers an automatic solve, and a headless
// solver for tests, tools and benchmarks.
//
// The main window owns the buttons; these functions are what its handlers do
// to the shared flags (see solver_host.h for the whole sequence).

#include "model/app_flags.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/interpreter_effects.h"
#include "solver/solver_host.h"

namespace tekora {

enum class SolveMethodChoice { Method1, Method2 };

// "自動解法": stepConfirm EachStep when "手順ごとに確認" is ticked, else
// Silent; the undo trail emptied; running and timingOn set, moveCount 0,
// abortRequested cleared.
void beginSolveFlags(MainWindowState& main, bool confirmTicked);

// "停止/再開": running -> paused or paused -> running. Returns true when the
// press paused the solve; its handler then keeps processing events for as long
// as running stays false (a second press, nested there, resumes).
bool togglePause(MainWindowState& main);

// "中止": the method returns at its next check point.
void requestAbort(MainWindowState& main);

// A click on "手順ごとに確認": Silent when now ticked, Off when not, so any
// click during a solve ends its explanations; a tick takes effect from the next solve.
void confirmBoxClicked(MainWindowState& main, bool ticked);

SolveOutcome runSolveMethod(SolveMethodChoice method, const SolverContext& context);

// A cube, its flags and an interpreter with no effects: a whole solve in
// microseconds. Hand it a host of your own to watch what the method says.
class HeadlessSolver {
  public:
    HeadlessSolver() : interpreter_(model_, flags_, main_, effects_), host_(interpreter_) {}
    HeadlessSolver(const HeadlessSolver&) = delete;
    HeadlessSolver& operator=(const HeadlessSolver&) = delete;

    // Sets the cube (snapshot in step), starts the flags as the driver does and
    // runs the method, with `host` or the silent one.
    SolveOutcome solve(SolveMethodChoice method, const CubeState& start, bool confirm = false,
                       SolverHost* host = nullptr);

    CubeModel& model() { return model_; }
    AppFlags& flags() { return flags_; }
    MainWindowState& main() { return main_; }
    FormulaInterpreter& interpreter() { return interpreter_; }

  private:
    CubeModel model_;
    AppFlags flags_;
    MainWindowState main_;
    SilentEffects effects_;
    FormulaInterpreter interpreter_;
    InterpreterSolverHost host_;
};

}  // namespace tekora
