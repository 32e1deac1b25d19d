#pragma once
// Small helpers to speak about cubes in the cube's own language.

#include <array>
#include <string>
#include <string_view>
#include <utility>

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

// Whether one colour map, the same for every slot, turns `from` into `to`:
// the same cube in other colours.
inline bool sameCubeInOtherColours(const Stickers& from, const Stickers& to) {
    std::array<std::pair<ColorCode, ColorCode>, kSlotCount> map{};
    std::size_t known = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        bool matched = false;
        for (std::size_t k = 0; k < known && !matched; ++k) {
            if (map[k].first != from[slot] && map[k].second != to[slot]) continue;
            if (map[k].first != from[slot] || map[k].second != to[slot]) return false;
            matched = true;
        }
        if (!matched) map[known++] = {from[slot], to[slot]};
    }
    return true;
}

}  // namespace tekora::testing
