// Formulas as the history window hands them to the interpreter (its box turns
// typed text into two-character moves; the interpreter reads any UTF-8 text):
// whatever the text, the cube stays a cube that turning can reach, the counter
// stays in range, and the inverse formula brings the cube back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/cube_state.h"
#include "model/formula_interpreter.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"
#include "solver/solvability.h"

using namespace tekora;

namespace {

// What a QString hands over is always well-formed UTF-8. (Reversing moves
// of stray bytes can join two of them into one character.)
bool wellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text, i);
        if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // a typed formula, not a book
    const std::string formula(reinterpret_cast<const char*>(data), size);

    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects effects;
    FormulaInterpreter interpreter(model, flags, record, effects);

    // A scrambled start, so that a formula that turns nothing shows too.
    interpreter.runFormula("R+U-F2");
    const CubeState start = model.live;
    interpreter.runFormula(formula);
    FUZZ_CHECK(model.snapshot == model.live.stickers);
    FUZZ_CHECK(checkSolvable(model.live).solvable());
    FUZZ_CHECK(record.moveCount >= 0);

    // The history window hands over whole moves, a letter and its modifier;
    // for such a formula the inverse, paired the same way, turns the cube back.
    const std::string trimmed(trimBlanks(formula));
    const std::string inverse = invertFormula(trimmed);
    if (wellFormed(trimmed) && characterCount(trimmed) % 2 == 0 && trimBlanks(inverse) == inverse) {
        interpreter.runFormula(inverse);
        FUZZ_CHECK(model.live.stickers == start.stickers);
    }
    return 0;
}
