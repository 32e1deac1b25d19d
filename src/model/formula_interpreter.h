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
#include "model/interpreter_effects.h"

namespace tekora {

class FormulaInterpreter {
  public:
    FormulaInterpreter(CubeModel& cube, AppFlags& flags, MainWindowState& main,
                       InterpreterEffects& effects)
        : cube_(cube), flags_(flags), main_(main), effects_(effects) {}

    // Re-entrant: a move started by a click during a pause of this call runs to
    // its end before this call goes on.
    void runFormula(std::string_view formula);

    // One quarter turn: turn, redraw, pause.
    void ApplyMove(bool isFaceTurn, std::string_view letter, std::string_view modifier);

  private:
    void executeMove(std::string_view move, std::size_t letterLength, std::string* historyLine);

    CubeModel& cube_;
    AppFlags& flags_;
    MainWindowState& main_;
    InterpreterEffects& effects_;
};

// Formula with outer blanks removed (blanks only, as the interpreter trims).
std::string_view trimBlanks(std::string_view text);

// Byte length of the character that starts at byte `pos` of UTF-8 text: 0 at
// or past the end; 1 for ASCII and for a byte that starts no well-formed
// character (such a byte counts as a character of its own).
std::size_t characterLength(std::string_view text, std::size_t pos);
// The number of characters of UTF-8 text, as characterLength steps through it.
std::size_t characterCount(std::string_view text);

// The moves of a formula that turn a face (U, D, F, B, L or R with "+", "-"
// or "2"), read two characters at a time as runFormula reads it: whole-cube
// turns and moves that turn nothing are not counted. A timed practice solve
// counts its face turns with this.
int faceTurnCount(std::string_view formula);

}  // namespace tekora
