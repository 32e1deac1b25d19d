#include "model/corner_identification.h"

#include <algorithm>

namespace tekora {

std::string rawCornerLetters(const CubeState& cube, int position) {
    std::string letters;
    for (int slot : kCornerSlots[position - 1]) letters += ColorLetter(cube.stickers[slot]);
    return letters;
}

std::string canonicalPieceName(const std::string& letters) {
    if (letters.size() != 3) return letters;
    std::string sortedLetters = letters;
    std::sort(sortedLetters.begin(), sortedLetters.end());
    for (const char* name : kSolvedCornerLabels) {
        std::string sortedName = name;
        std::sort(sortedName.begin(), sortedName.end());
        if (sortedName == sortedLetters) return name;
    }
    return letters;
}

void IdentifyCorners(CubeState& cube) {
    for (int p = 1; p <= kCornerCount; ++p) {
        cube.cornerLabels(p) = canonicalPieceName(rawCornerLetters(cube, p));
    }
}

}  // namespace tekora
