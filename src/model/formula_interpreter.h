#pragma once
// Executes formulas such as "R+D-R+" on the cube: the one way moves reach it.
//
// A formula is read two characters at a time, letter then modifier, after
// trimming outer blanks. The text is UTF-8 and a character is one code point,
// so a full-width character typed by the user is one character. Blanks or
// stray characters inside a formula pair up like any other characters; a move
// whose letter or modifier names no quarter move turns nothing but is still
// drawn, counted, listed and recorded. "2" runs as two "+" quarter turns and
// counts once; X, Y and Z never count.

#include <string>
#include <string_view>

#include "model/app_flags.h"
#include "model/cube_state.h"
#include "model/formula_text.h"
#include "model/interpreter_effects.h"
#include "model/turn_record.h"

namespace tekora {

class FormulaInterpreter {
  public:
    FormulaInterpreter(CubeModel& cube, AppFlags& flags, TurnRecord& record,
                       InterpreterEffects& effects)
        : cube_(cube), flags_(flags), record_(record), effects_(effects) {}

    // Re-entrant: a move started by a click during a pause of this call runs to
    // its end before this call goes on.
    void runFormula(std::string_view formula);

    // One quarter turn: turn, redraw, pause.
    void applyMove(bool isFaceTurn, std::string_view letter, std::string_view modifier);

  private:
    void executeMove(const MoveText& move, std::string* historyLine);

    CubeModel& cube_;
    AppFlags& flags_;
    TurnRecord& record_;
    InterpreterEffects& effects_;
};

}  // namespace tekora
