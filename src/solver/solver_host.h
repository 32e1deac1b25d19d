#pragma once
// What the automatic solving methods need from the window that runs them.
//
// The methods (solve_methods.h) are pure decision logic: they read the cube,
// decide, and ask their host to execute a formula, show a message, change the
// mode label or stop the stopwatch. The main window implements the host for
// real; tests, tools and benchmarks use InterpreterSolverHost (below), which
// runs the formulas through a FormulaInterpreter and shows nothing, so a whole
// solve runs headless in microseconds.
//
// How the main window hosts a solve
// ---------------------------------
// On "自動解法":
//   1. checkSolvable(cube) (solvability.h). If it refuses, showMessage(notice,
//      "確認") with OK only, and stop here: nothing else changes.
//   2. beginSolveFlags(main, "手順ごとに確認" ticked) (solve_driver.h): stepConfirm,
//      undoTrail, running, timingOn, moveCount and abortRequested. Clear the
//      history list, start the stopwatch (timerStartSeconds = now), blank the time
//      and the move count, mode label = "自動モード", hide and disable the manual controls, show
//      "停止/再開" and "中止", persistent surface off when animDelayMs is 0, show
//      the history window when "回転式表示" is ticked.
//   3. solveByMethod1 or solveByMethod2 with a SolverContext whose cube is the live
//      cube that runFormula turns, and whose host is the main window:
//        execute(formula)   -> runFormula(formula): animated, counted, one history
//                              line and one undo-trail entry per call. The pause
//                              lives in the waits of runFormula: while running is
//                              false the wait keeps processing events (or the
//                              pause handler's own loop does) and returns only
//                              after "停止/再開" has set running again.
//        showMessage(text)  -> a notice (OK only) under "確認".
//        setProgress(text)  -> the mode label's caption.
//        stopTimer()        -> stop the stopwatch; the time shown stays.
//   4. Whatever the outcome: mode label = "手動モード", stop the stopwatch, show and enable
//      the controls again, hide "停止/再開" and "中止", persistent surface on.
// "停止/再開" -> togglePause(main), then wait processing events while running is
// false; "中止" -> requestAbort(main); "手順ごとに確認" click -> confirmBoxClicked(main, ticked).
// Closing the main window starts AppFlags::ending: runFormula then does nothing and
// the method returns at its next step.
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

namespace tekora {

class SolverHost {
  public:
    virtual ~SolverHost() = default;

    // runFormula(formula). Never called with an empty formula.
    virtual void execute(std::string_view formula) = 0;
    // showMessage(text, "確認") with OK only; returns when the dialog has closed.
    virtual void showMessage(const UserText& text) = 0;
    // The caption of the mode label.
    virtual void setProgress(const UserText& text) = 0;
    // Stop the stopwatch; the time shown stays.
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
    CubeState& cube;              // the live cube that the host's execute() turns
    const MainWindowState& main;  // stepConfirm, abortRequested
    const AppFlags& flags;        // ending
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
