#pragma once
// Small helpers to speak about cubes in the cube's own language.

#include <string>
#include <string_view>

#include "model/formula_interpreter.h"

namespace tekora::testing {

// The cube after running a formula from the solved state, headless.
inline CubeState stateAfter(std::string_view formula, CubeState start = solvedCube()) {
    CubeModel model;
    model.live = start;
    model.syncSnapshot();
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, record, none).runFormula(formula);
    return model.live;
}

// Colour letters of all 24 slots, face by face: "WWWW RRRR ...".
inline std::string letters(const Stickers& stickers) {
    std::string text;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot > 0 && slot % 4 == 0) text += ' ';
        const std::string letter = colorLetter(stickers[slot]);
        text += letter.empty() ? "?" : letter;
    }
    return text;
}

}  // namespace tekora::testing
