#pragma once
// tekora222-solve: what the program's solvers do with a cube, printed.
//
// The cube comes from a saved-state file ("C22Jotai.tmp", as "開く" reads it)
// or from a formula turned on the solved start cube, read as the history
// window's formula box reads typed text (readTypedFormula). The solvers are
// the program's own, run headless through the same interpreter, so what is
// printed is what the program turns.
//
// With --scramble it prints random-state scrambles instead (see
// solver/random_state_scramble.h), and with --cases the case trainer's sets
// (see cases/case_sets.h).
//
// Exit statuses: 0 done; 1 the output could not be written; 2 a missing,
// unreadable or malformed file, a formula with a character that turns
// nothing, or bad arguments (one line on standard error, naming the cause);
// 3 a cube that cannot arise by turning (the solver's reason on standard
// error).

#include <iosfwd>
#include <string>
#include <vector>

namespace tekora::cli {

inline constexpr const char* kProgramName = "tekora222-solve";

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotWritten = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitCannotArise = 3;

// Runs the command with its arguments (without the program's name); returns
// the exit status.
int runSolveCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace tekora::cli
