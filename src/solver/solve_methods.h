#pragma once
// The two automatic solving methods.
//
// Both build the white layer corner by corner with white up, turn the cube
// over and finish the yellow layer: method 1 places the yellow corners, then
// twists them; method 2 twists them, then places them. Each ends by announcing
// completion and turning the cube back to the start orientation (white up, red
// front, blue right). Every formula goes through its own host.execute() call,
// so each becomes one history line and one undo-trail entry.
//
// A step's explanation is shown only while stepConfirm is EachStep; the completion
// message always. abortRequested is looked at only at the fixed check points
// of each method: before each of the three white-corner steps and after the
// white layer, then (method 1) before placing, before twisting and after
// reading the twists, or (method 2) after reading the twists, before placing
// and after judging the placing. A request made meanwhile takes effect at the
// next check point; no message is shown. A cube that cannot arise by turning is
// refused before anything is executed (see solvability.h).

#include "solver/solver_host.h"

namespace tekora {

SolveOutcome solveByMethod1(const SolverContext& context);
SolveOutcome solveByMethod2(const SolverContext& context);

}  // namespace tekora
