#include "model/corner_identification.h"

#include <algorithm>
#include <string_view>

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

constexpr std::array<unsigned, kCornerCount> kPieceSets = [] {
    std::array<unsigned, kCornerCount> sets{};
    for (std::size_t i = 0; i < kCornerCount; ++i) sets[i] = letterSet(kSolvedCornerLabels[i]);
    return sets;
}();

// The canonical name of three letters that make up a piece, given with their
// set; the letters themselves otherwise. Each piece's set has three bits, so a
// match also means three different letters.
std::string_view pieceName(std::string_view letters, unsigned set) {
    if (letters.size() != 3) return letters;
    for (std::size_t i = 0; i < kCornerCount; ++i) {
        if (kPieceSets[i] == set) return {kSolvedCornerLabels[i], 3};
    }
    return letters;
}

// The letters of a corner as read (a colour outside the palette gives none)
// and their set; `letters` must hold three characters.
std::string_view readCorner(const CubeState& cube, int position, char* letters, unsigned& set) {
    std::size_t count = 0;
    set = 0;
    for (int slot : kCornerSlots[position - 1]) {
        for (std::size_t i = 0; i < kPalette.size(); ++i) {
            if (kPalette[i].color != cube.stickers[slot]) continue;
            letters[count++] = kPalette[i].letter;
            set |= 1u << i;
            break;
        }
    }
    return {letters, count};
}

}  // namespace

std::string rawCornerLetters(const CubeState& cube, int position) {
    char letters[3];
    unsigned set = 0;
    return std::string(readCorner(cube, position, letters, set));
}

std::string canonicalPieceName(const std::string& letters) {
    return std::string(pieceName(letters, letterSet(letters)));
}

// Runs several times in every automatic solve, so it works on the stack and
// leaves a label that is already right untouched.
void IdentifyCorners(CubeState& cube) {
    for (int p = 1; p <= kCornerCount; ++p) {
        char letters[3];
        unsigned set = 0;
        const std::string_view read = readCorner(cube, p, letters, set);
        const std::string_view name = pieceName(read, set);
        std::string& label = cube.cornerLabels(p);
        if (label.size() != name.size() || !std::equal(name.begin(), name.end(), label.begin())) {
            label.assign(name);
        }
    }
}

}  // namespace tekora
