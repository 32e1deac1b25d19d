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

// The piece 0..7 whose colours make up each set of palette colours, or -1.
constexpr std::array<std::int8_t, 64> kPieceOfSet = [] {
    std::array<std::int8_t, 64> pieces{};
    pieces.fill(-1);
    for (std::size_t i = 0; i < kCornerCount; ++i) {
        pieces[kPieceSets[i]] = static_cast<std::int8_t>(i);
    }
    return pieces;
}();

// The canonical name of three letters that make up a piece, given with their
// set; the letters themselves otherwise. Each piece's set has three bits, so a
// match also means three different letters.
std::string_view pieceName(std::string_view letters, unsigned set) {
    if (letters.size() != 3 || set >= kPieceOfSet.size()) return letters;
    const int piece = kPieceOfSet[set];
    return piece < 0 ? letters : std::string_view(kSolvedCornerLabels[piece], 3);
}

// The letters of a corner as read (a colour outside the palette gives none)
// and their set; `letters` must hold three characters.
std::string_view readCorner(const CubeState& cube, int position, char* letters, unsigned& set) {
    std::size_t count = 0;
    set = 0;
    for (int slot : kCornerSlots[position - 1]) {
        const int i = paletteIndex(cube.stickers[slot]);
        if (i < 0) continue;
        letters[count++] = kPalette[i].letter;
        set |= 1u << i;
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
void identifyCorners(CubeState& cube) {
    for (int p = 1; p <= kCornerCount; ++p) {
        char letters[3];
        unsigned set = 0;
        const std::string_view read = readCorner(cube, p, letters, set);
        const std::string_view name = pieceName(read, set);
        std::string& label = cube.cornerLabels(p);
        bool same = label.size() == name.size();
        for (std::size_t k = 0; same && k < name.size(); ++k) same = label[k] == name[k];
        if (!same) label.assign(name);
    }
}

}  // namespace tekora
