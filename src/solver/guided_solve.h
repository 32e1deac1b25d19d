#pragma once
// The guided solve of the support mode: method 1, formula by formula, turned
// by the user.
//
// guidedSolve follows method 1 stage by stage (white layer, turning over,
// placing the yellow corners, twisting them) and reads the same tables, but
// instead of executing a formula it asks for it: the host shows the formula
// and returns once the user has turned it exactly or handed it over (or quit).
// Each formula is worked out from the cube as it is when the previous one has
// been completed. Where method 1 turns the whole cube as a step of its own,
// the guided solve joins that rotation to the neighbouring formula, so the
// user is asked for fewer, longer formulas: at most nine.
//
// The decision logic lives here, headless; the support window only shows and
// waits (see src/ui/support_window.h for awaitFormula, the step protocol).
//
// Two things go beyond a plain run of the steps:
//   - a cube that cannot arise by turning is refused before the first step,
//     with the same notice as the automatic solve;
//   - the completion is announced only when the cube really is solved: the
//     user can change the cube while the program turns a handed-over formula
//     (the click zones and the history window stay usable, and a saved cube
//     can be loaded), and a cube changed under the guide is said to be so
//     instead of being called complete.

#include <string>
#include <string_view>

#include "model/app_flags.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/interpreter_effects.h"
#include "solver/solver_host.h"
#include "solver/support_entry.h"

namespace tekora {

// What the guided solve asks of its host (the support mode), on top of the
// solver host's execute (the system's own closing turns, never recorded as the
// user's entry), showMessage, setProgress and stopTimer.
class GuidedSolveHost : public SolverHost {
  public:
    // Show the formula and return when it has been entered correctly or
    // handed over, or when the user quit (the entry is then Idle).
    // Never called with an empty formula: a step that needs no move asks for
    // nothing.
    virtual void askFor(std::string_view formula) = 0;
    // The explanation of the current step.
    virtual void explain(const std::string& text) = 0;
    // Completion: the formula, the instruction and the entered moves
    // are blanked.
    virtual void clearFormulaTexts() = 0;
};

struct GuidedContext {
    CubeState& cube;            // the live cube that the user and execute() turn
    const SupportEntry& entry;  // Idle: the user quit
    const AppFlags& flags;      // ending
    GuidedSolveHost& host;
};

enum class GuidedOutcome {
    Completed,      // solved, announced, turned back to the start orientation
    AlreadySolved,  // "全面が揃っています。" and nothing else
    Quit,           // the user quit ("やめる"), or the program is ending
    Refused,        // the cube cannot arise by turning; the notice has been shown
    NotSolved,      // after the last step the cube was not solved: said so
};

GuidedOutcome guidedSolve(const GuidedContext& context);

// Two formulas joined into one, a whole-cube rotation at the seam that undoes
// its neighbour cancelled ("Y-X-" joined with "X+" gives "Y-").
std::string joinFormulas(std::string_view first, std::string_view second);

// A host standing in for a user who turns every formula exactly as asked: each
// move goes through the interpreter on its own, recorded in the support entry
// (support_entry.h) by the interpreter's effects, and the entry is judged as
// the support window judges it. Shows nothing.
// Derive from it to watch what the guide says or to play another user.
class EnteringGuidedHost : public GuidedSolveHost {
  public:
    EnteringGuidedHost(FormulaInterpreter& interpreter, SupportEntry& entry)
        : interpreter_(interpreter), entry_(entry) {}

    void askFor(std::string_view formula) override;
    void explain(const std::string& text) override { (void)text; }
    void clearFormulaTexts() override {}
    void execute(std::string_view formula) override { interpreter_.runFormula(formula); }
    void showMessage(const UserText& text) override { (void)text; }
    void setProgress(const UserText& text) override { (void)text; }
    void stopTimer() override {}

    // Entries that did not match what was asked (none for this user).
    int wrongEntries = 0;

  protected:
    FormulaInterpreter& interpreter_;
    SupportEntry& entry_;
};

// A cube, its flags and an interpreter whose effects only keep the support
// entry: a whole guided solve with every formula entered as asked, in
// microseconds.
class HeadlessGuidedSolver {
  public:
    HeadlessGuidedSolver()
        : interpreter_(model_, flags_, record_, effects_), host_(interpreter_, entry_) {}
    HeadlessGuidedSolver(const HeadlessGuidedSolver&) = delete;
    HeadlessGuidedSolver& operator=(const HeadlessGuidedSolver&) = delete;

    // Sets the cube (snapshot in step), empties the turn record and starts
    // the entry as the support mode does, runs the guide with `host` or the
    // entering one, and sets the entry back to Idle.
    GuidedOutcome solve(const CubeState& start, GuidedSolveHost* host = nullptr);

    CubeModel& model() { return model_; }
    AppFlags& flags() { return flags_; }
    SupportEntry& entry() { return entry_; }
    TurnRecord& record() { return record_; }
    FormulaInterpreter& interpreter() { return interpreter_; }

  private:
    CubeModel model_;
    AppFlags flags_;
    TurnRecord record_;
    SupportEntry entry_;
    SupportEntryEffects effects_{entry_};
    FormulaInterpreter interpreter_;
    EnteringGuidedHost host_;
};

// The texts of the guided solve (Japanese source texts; the window translates
// them in the context "tekora::solver", as tools/update-translations.sh lists
// every Japanese literal of this file outside comments).
namespace guided_text {
inline constexpr std::string_view kAlreadySolved = "全面が揃っています。";
inline constexpr std::string_view kProgress = "支援モード";
inline constexpr std::string_view kTurnOver = "白の面の向きと位置が揃ったので、逆さまにします。";
inline constexpr std::string_view kPlacing =
    "上段キューブの位置を変えます。\r\n黄、赤、青の三面体を手前に持ってきます。";
inline constexpr std::string_view kAllPlaced = "すべてのキューブが正しい位置にあります。";
inline constexpr std::string_view kCompleted =
    "すべての面が完成しました。\r\n支援モードを終了します。";
inline constexpr std::string_view kChangedUnderway = "途中で状態が変わったため、揃っていません。";
}  // namespace guided_text

}  // namespace tekora
