#pragma once
// The choice between the two solving methods, and a headless solver for
// tests, tools and benchmarks.

#include "model/app_flags.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/interpreter_effects.h"
#include "solver/solve_controls.h"
#include "solver/solver_host.h"

namespace tekora {

enum class SolveMethodChoice { Method1, Method2 };

SolveOutcome runSolveMethod(SolveMethodChoice method, const SolverContext& context);

// A cube, its flags and an interpreter with no effects: a whole solve in
// microseconds. Hand it a host of your own to watch what the method says.
class HeadlessSolver {
  public:
    HeadlessSolver() : interpreter_(model_, flags_, record_, effects_), host_(interpreter_) {}
    HeadlessSolver(const HeadlessSolver&) = delete;
    HeadlessSolver& operator=(const HeadlessSolver&) = delete;

    // Sets the cube (snapshot in step), empties the turn record, begins the
    // controls as "自動解法" does and runs the method, with `host` or the
    // silent one.
    SolveOutcome solve(SolveMethodChoice method, const CubeState& start, bool confirm = false,
                       SolverHost* host = nullptr);

    CubeModel& model() { return model_; }
    AppFlags& flags() { return flags_; }
    TurnRecord& record() { return record_; }
    SolveControls& controls() { return controls_; }
    FormulaInterpreter& interpreter() { return interpreter_; }

  private:
    CubeModel model_;
    AppFlags flags_;
    TurnRecord record_;
    SolveControls controls_;
    SilentEffects effects_;
    FormulaInterpreter interpreter_;
    InterpreterSolverHost host_;
};

}  // namespace tekora
