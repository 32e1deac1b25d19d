#pragma once
// Cubes of the case trainer spoken about in the cube's own language: formulas
// turned by the program's interpreter, goals read off the stickers.

#include <string>
#include <string_view>

#include "cases/case_sets.h"
#include "model/cube_fixture.h"
#include "solver/shortest_solution.h"

namespace tekora::testing {

// The solved cube's stickers, where the cases are set up.
inline const Stickers kSolved = solvedCube().stickers;

// The stickers after turning `formula` on `start`, by the interpreter.
inline Stickers after(const Stickers& start, std::string_view formula) {
    CubeState cube = solvedCube();
    cube.stickers = start;
    return stateAfter(formula, cube).stickers;
}

inline std::string upTurns(int quarters) {
    std::string formula;
    for (int q = 0; q < quarters; ++q) formula += "U+";
    return formula;
}

inline bool faceOneColour(const Stickers& s, Face face) {
    const int first = slotIndex(face, 1);
    return s[first] == s[first + 1] && s[first] == s[first + 2] && s[first] == s[first + 3];
}

// The set's goal with the first layer (yellow) at the bottom, read off the
// stickers: both faces one colour for Ortega OLL, solved for the others.
inline bool goalWithFirstLayerDown(cases::CaseSet set, const Stickers& s) {
    if (s[slotIndex(Face::D, 1)] != colorY) return false;
    if (set == cases::CaseSet::OrtegaOll)
        return faceOneColour(s, Face::U) && faceOneColour(s, Face::D);
    return isSolvedAnyOrientation(s);
}

// The goal, possibly after a final top-layer turn.
inline bool goalAfterSomeTopTurn(cases::CaseSet set, const Stickers& s) {
    for (int last = 0; last < 4; ++last) {
        if (goalWithFirstLayerDown(set, after(s, upTurns(last)))) return true;
    }
    return false;
}

}  // namespace tekora::testing
