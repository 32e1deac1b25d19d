#pragma once
// A formula as the user types it into the history window's box ("ru2F-"),
// made into the formula the interpreter runs ("R+U2F-"). The box and the
// command line's --formula read typed text the same way, through here.
//
// Reading: outer blanks are dropped; each character is the letter of a move
// and takes the next character as its modifier when that is "+", "-" or "2",
// otherwise "+" is supplied. The face letters r u f l b d are upper-cased;
// nothing else is changed, so "x" stays "x+" and a blank becomes " +". The text
// is UTF-8 and a character is one code point (characterLength).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tekora {

struct TypedFormula {
    // What the interpreter runs; empty when only blanks were typed.
    std::string formula;
    // The first character of the typed text (1-based, counted in characters
    // from the very start, outer blanks included) that became the letter of
    // a move that turns nothing ("Q", a blank, a full-width "Ｒ"); nothing when
    // every move turns the cube.
    std::optional<std::size_t> firstUnturned;
};

TypedFormula readTypedFormula(std::string_view typed);

}  // namespace tekora
