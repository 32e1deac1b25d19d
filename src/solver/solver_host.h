#pragma once
// What the automatic solving methods need from the window that runs them.
//
// The methods (solve_methods.h) are pure decision logic: they read the cube,
// decide, and ask their host to execute a formula, show a message, show their
// progress or stop the clock. The window's automatic solve implements the host
// for real (src/ui/automatic_solve.h); tests, tools and benchmarks use
// InterpreterSolverHost (below), which runs the formulas through a
// FormulaInterpreter and shows nothing, so a whole solve runs headless in
// microseconds.
//
// The host runs a method inside its own waits: whatever the user does
// meanwhile reaches the method only through the SolveControls it reads at its
// check points (solve_controls.h) and through the program's ending, after
// which execute() turns nothing and the method returns at its next step.
//
// Every text the methods hand over is a UserText (model/user_text.h): the
// Japanese source text, or its pattern and parts when it is put together at
// run time. The host shows it through Qt's translation in the context
// "tekora::solver" (ui/shown_text.h).

#include <string>
#include <string_view>

#include "model/app_flags.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/user_text.h"
#include "solver/method_tables.h"
#include "solver/solve_controls.h"

namespace tekora {

class SolverHost {
  public:
    virtual ~SolverHost() = default;

    // Turns the formula on the context's cube: animated, counted and recorded
    // like any other. Never called with an empty formula.
    virtual void execute(std::string_view formula) = 0;
    // A notice the user acknowledges; returns when it has been.
    virtual void showMessage(const UserText& text) = 0;
    // What the method is doing now, in a few words.
    virtual void setProgress(const UserText& text) = 0;
    // Stop the clock that times the solve; the time shown stays.
    virtual void stopTimer() = 0;
    // The method has turned its last step (the turn back to the start
    // orientation comes after): "６面完成" as the progress and the message
    // "すべての面が完成しました。". A host whose cube the user can turn
    // meanwhile checks the cube here and says so when it is not solved.
    virtual void announceCompletion() {
        setProgress(UserText(solver::kProgressDone));
        showMessage(UserText(solver::kCompletionMessage));
    }
};

// Everything a solving method works on. The flags are read, never written:
// they change while the host executes or shows a message (the user's clicks
// run nested there), so the methods read them afresh at every check.
struct SolverContext {
    CubeState& cube;                // the live cube that the host's execute() turns
    const SolveControls& controls;  // stepConfirm, abortRequested
    const AppFlags& flags;          // ending
    SolverHost& host;
};

enum class SolveOutcome {
    Completed,  // solved and turned back to the start orientation
    Aborted,    // abortRequested at a check point, or the program is ending
    Refused,    // the cube cannot arise by turning; the notice has been shown
};

// A host that executes through a FormulaInterpreter and shows nothing.
// Derive from it to watch messages, progress texts or the timer.
class InterpreterSolverHost : public SolverHost {
  public:
    explicit InterpreterSolverHost(FormulaInterpreter& interpreter) : interpreter_(interpreter) {}

    void execute(std::string_view formula) override { interpreter_.runFormula(formula); }
    void showMessage(const UserText& text) override { (void)text; }
    void setProgress(const UserText& text) override { (void)text; }
    void stopTimer() override {}

  private:
    FormulaInterpreter& interpreter_;
};

}  // namespace tekora
