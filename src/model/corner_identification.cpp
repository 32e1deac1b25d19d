#include "model/corner_identification.h"

#include <bit>
#include <string_view>

namespace tekora {

std::string rawCornerLetters(const CubeState& cube, int position) {
    std::string letters;
    for (int slot : kCornerSlots[position - 1]) letters += ColorLetter(cube.stickers[slot]);
    return letters;
}

namespace {

// One bit per colour letter, so that a set of three letters compares in any order.
unsigned letterBit(char letter) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].letter == letter) return 1u << i;
    }
    return 0;
}

unsigned letterSet(std::string_view letters) {
    unsigned set = 0;
    for (char letter : letters) set |= letterBit(letter);
    return set;
}

}  // namespace

std::string canonicalPieceName(const std::string& letters) {
    if (letters.size() != 3) return letters;
    const unsigned set = letterSet(letters);
    // Three different palette letters, else two were equal or one was foreign.
    if (std::popcount(set) != 3) return letters;
    for (const char* name : kSolvedCornerLabels) {
        if (letterSet(name) == set) return name;
    }
    return letters;
}

void IdentifyCorners(CubeState& cube) {
    for (int p = 1; p <= kCornerCount; ++p) {
        cube.cornerLabels(p) = canonicalPieceName(rawCornerLetters(cube, p));
    }
}

}  // namespace tekora
