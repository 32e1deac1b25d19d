/*
 * Carries out the two automatic solving methods as a fixed run of cube readings and table-chosen
 * formulas, each handed to the host. Steps wraps the context: it drops every host call once the
 * program is ending, shows explanations only in EachStep mode and answers the abort checks. Both
 * methods share the refusal, the white layer, the reference pieces and the completion; they differ
 * in whether the yellow corners are placed or twisted first.
 */
#include "solver/solve_methods.h"

#include <string>

#include "model/number_text.h"
#include "solver/cube_reading.h"
#include "solver/method_tables.h"
#include "solver/solvability.h"

namespace tekora {
namespace {

using namespace solver;

// The vocabulary of the methods: explain, check, execute and set the progress
// text. Once the program is ending nothing reaches the host any more, and the
// method returns at its next check.
class Steps {
  public:
    // The context is held by reference, so every check sees the controls and flags as they are
    // now, including changes made by handlers nested in the host's calls.
    explicit Steps(const SolverContext& context) : c_(context) {}

    CubeState& cube() { return c_.cube; }
    bool ending() const { return c_.flags.ending.started(); }

    // True when the method must return here.
    bool aborted() const { return c_.controls.abortRequested || ending(); }

    // Only step explanations depend on EachStep; notices and the completion message go through
    // message() and show in any mode.
    void explain(std::string_view text) {
        if (c_.controls.stepConfirm == StepConfirm::EachStep) message(text);
    }
    void message(const UserText& text) {
        if (!ending()) c_.host.showMessage(text);
    }
    void progress(const UserText& text) {
        if (!ending()) c_.host.setProgress(text);
    }
    // Empty formulas stop here because the host's execute() must never receive one.
    void execute(std::string_view formula) {
        if (!formula.empty() && !ending()) c_.host.execute(formula);
    }
    void stopTimer() {
        if (!ending()) c_.host.stopTimer();
    }
    void announceCompletion() {
        if (!ending()) c_.host.announceCompletion();
    }

  private:
    const SolverContext& c_;
};

// True once the refusal notice has been shown; it runs before any formula turns the cube.
bool refused(Steps& steps) {
    const Solvability verdict = checkSolvable(steps.cube());
    if (verdict.solvable()) return false;
    steps.message(verdict.notice);
    return true;
}

// The white layer, up to the explanation of turning the cube over. False when
// the method is to return.
bool buildWhiteLayer(Steps& steps) {
    CubeState& cube = steps.cube();
    steps.explain(kExplainStart);
    steps.progress(kProgressFirstWhite);

    // A search that finds nothing keeps the previous search's result.
    std::optional<Corner> position =
        findPiece(readPiecesRenewingNames(cube), piece::kWhiteRedBlue, kCorners);
    if (position) steps.execute(turnAt(kBringWhiteRedBlueToFront, *position));
    // The piece now sits at UFR with white on U, F or R; one of two turns brings white up.
    if (const Face white = upDownFace(readPieces(cube), Corner::UFR); white != Face::U) {
        steps.execute(white == Face::F ? kWhiteOnFrontTurn : kWhiteOnRightTurn);
    }

    // Three further corners, shown as the 2nd to 4th in the progress; kNextWhiteSlot runs before
    // the cube is read afresh, so each formula is chosen from the cube as that turn leaves it.
    for (int k = 1; k <= 3; ++k) {
        if (steps.aborted()) return false;
        const WhiteCornerStep& step = kWhiteCornerSteps[k - 1];
        steps.explain(step.explanation);
        steps.progress(UserText(kProgressWhite).verbatim(numberText(k + 1)));
        steps.execute(kNextWhiteSlot);
        const PieceCube pieces = readPiecesRenewingNames(cube);
        if (const auto found = findPiece(pieces, step.piece, kCorners)) position = found;
        steps.execute(whiteCornerFormula(pieces, position));
    }

    if (steps.aborted()) return false;
    steps.explain(kExplainTurnOver);
    return true;
}

// White-red-blue to DFR, then red-blue-yellow above it at UFR.
void bringReferencePieces(Steps& steps) {
    CubeState& cube = steps.cube();
    if (const auto whiteRedBlue =
            findPiece(readPiecesRenewingNames(cube), piece::kWhiteRedBlue, kDownLayer)) {
        steps.execute(turnAt(kWhiteRedBlueToDownFront, *whiteRedBlue));
    }
    if (const auto redBlueYellow =
            findPiece(readPiecesRenewingNames(cube), piece::kRedBlueYellow, kUpLayer)) {
        steps.execute(turnAt(kRedBlueYellowToUpFront, *redBlueYellow));
    }
}

void placeYellowCorners(Steps& steps, const PieceCube& pieces,
                        std::span<const PermutationDigit, 3> digits,
                        std::span<const PermutationCase> table) {
    const std::string permCode = readPermCode(pieces, digits);
    const PermutationCase* row = findPermutationCase(table, permCode);
    // A code with no row, or a row with an empty formula, turns nothing and explains nothing.
    if (row == nullptr || row->formula.empty()) return;
    steps.explain(row->message);
    steps.execute(row->formula);
}

void twistYellowCorners(Steps& steps, const OrientationReading& reading) {
    const OrientationGroup* group = findOrientationGroup(reading.yellowUpCount);
    if (group == nullptr) return;
    steps.explain(group->message);
    // The rotation runs first, so the formula acts on the cube as the rotation leaves it; the
    // group's explanation shows even when no case matches.
    if (const OrientationCase* row = findOrientationCase(*group, reading.orientCode)) {
        steps.execute(row->rotation);
        steps.execute(row->formula);
    }
}

SolveOutcome complete(Steps& steps) {
    // When ending, the timer is not stopped and no completion is announced.
    if (steps.ending()) return SolveOutcome::Aborted;
    steps.stopTimer();
    steps.announceCompletion();
    steps.execute(kTurnOver);
    steps.execute(rotationBackToStart(steps.cube()));
    // The ending can begin during the host calls above, so it is checked again; a solve cut short
    // there counts as Aborted.
    return steps.ending() ? SolveOutcome::Aborted : SolveOutcome::Completed;
}

}  // namespace

SolveOutcome solveByMethod1(const SolverContext& context) {
    Steps steps(context);
    if (refused(steps)) return SolveOutcome::Refused;

    if (!buildWhiteLayer(steps)) return SolveOutcome::Aborted;
    steps.execute(kTurnOver);

    steps.progress(kProgressPlacing);
    bringReferencePieces(steps);
    if (steps.aborted()) return SolveOutcome::Aborted;
    placeYellowCorners(steps, readPiecesRenewingNames(steps.cube()), kMethod1PermDigits,
                       kMethod1Permutations);

    if (steps.aborted()) return SolveOutcome::Aborted;
    steps.explain(kExplainLastLayer);
    steps.progress(kProgressTwisting);
    const OrientationReading reading = readOrientation(readPieces(steps.cube()));
    if (steps.aborted()) return SolveOutcome::Aborted;
    twistYellowCorners(steps, reading);

    return complete(steps);
}

SolveOutcome solveByMethod2(const SolverContext& context) {
    Steps steps(context);
    if (refused(steps)) return SolveOutcome::Refused;

    // Unlike method 1, the progress is set before turning over, and the twists are read right
    // after it.
    if (!buildWhiteLayer(steps)) return SolveOutcome::Aborted;
    steps.progress(kProgressTurnOverYellow);
    steps.execute(kTurnOver);

    const OrientationReading reading = readOrientation(readPieces(steps.cube()));
    if (steps.aborted()) return SolveOutcome::Aborted;
    twistYellowCorners(steps, reading);

    if (steps.aborted()) return SolveOutcome::Aborted;
    steps.explain(kExplainYellowDone);
    steps.progress(kProgressPlacing);
    bringReferencePieces(steps);
    // The cube is turned before it is read, so method 2's digits and table judge it as this turn
    // leaves it.
    steps.execute(kMethod2JudgeFromBehind);
    const PieceCube judged = readPiecesRenewingNames(steps.cube());
    if (steps.aborted()) return SolveOutcome::Aborted;
    placeYellowCorners(steps, judged, kMethod2PermDigits, kMethod2Permutations);

    return complete(steps);
}

}  // namespace tekora
