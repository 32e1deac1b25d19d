#include "model/corner_identification.h"

#include <string_view>

#include "model/piece_cube.h"

namespace tekora {
namespace {

// One bit per palette colour, so that a set of three letters compares in any order.
constexpr unsigned letterBit(char letter) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].letter == letter) return 1u << i;
    }
    return 0;
}

constexpr unsigned letterSet(std::string_view letters) {
    unsigned set = 0;
    for (char letter : letters) set |= letterBit(letter);
    return set;
}

// The letters of a corner as read, in the order its name is spelt (a colour
// outside the palette gives none); `letters` must hold three characters.
std::string_view readLetters(const CubeState& cube, int position, char* letters) {
    std::size_t count = 0;
    for (int slot : kCornerSlots[position - 1]) {
        const int i = paletteIndex(cube.stickers[slot]);
        if (i >= 0) letters[count++] = kPalette[i].letter;
    }
    return {letters, count};
}

}  // namespace

std::string rawCornerLetters(const CubeState& cube, int position) {
    char letters[3];
    return std::string(readLetters(cube, position, letters));
}

std::string canonicalPieceName(const std::string& letters) {
    const unsigned set = letterSet(letters);
    if (letters.size() != 3) return letters;
    for (const char* name : kSolvedCornerLabels) {
        if (letterSet(name) == set) return name;
    }
    return letters;
}

// Runs several times in every automatic solve, so it works on the stack and
// leaves a label that is already right untouched. The piece is read as the
// cube of pieces reads it; a corner that holds none keeps its letters.
void identifyCorners(CubeState& cube) {
    for (const Corner place : kCorners) {
        const int p = cornerIndex(place) + 1;
        char letters[3];
        const std::optional<Corner> piece = readCorner(cube.stickers, place).piece;
        const std::string_view name =
            piece ? std::string_view(kSolvedCornerLabels[cornerIndex(*piece)], 3)
                  : readLetters(cube, p, letters);
        std::string& label = cube.cornerLabels(p);
        bool same = label.size() == name.size();
        for (std::size_t k = 0; same && k < name.size(); ++k) same = label[k] == name[k];
        if (!same) label.assign(name);
    }
}

}  // namespace tekora
