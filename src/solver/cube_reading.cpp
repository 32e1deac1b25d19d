#include "solver/cube_reading.h"

#include "model/corner_identification.h"

namespace tekora::solver {
namespace {

// Labels and codes are a few bytes long: compared in place rather than through
// a library call, since every solve compares dozens of them.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

ColorCode stickerAt(const CubeState& cube, std::string_view name) {
    return cube.stickers[slotIndex(name[0], name[1])];
}

bool isWhite(const CubeState& cube, std::string_view name) {
    return stickerAt(cube, name) == colorW;
}

bool isYellow(const CubeState& cube, std::string_view name) {
    return stickerAt(cube, name) == colorY;
}

int findPiece(CubeState& cube, std::string_view piece, int first, int last, int notFound) {
    identifyCorners(cube);
    int found = notFound;
    for (int position = first; position <= last; ++position) {
        if (sameText(cube.cornerLabels(position), piece)) found = position;
    }
    return found;
}

std::string_view whiteCornerFormula(const CubeState& cube, int position) {
    for (const WhiteCornerCase& row : kWhiteCornerTable) {
        if (row.position != position) continue;
        if (isWhite(cube, row.firstSticker)) return row.firstFormula;
        if (isWhite(cube, row.secondSticker)) return row.secondFormula;
        return row.otherFormula;
    }
    return {};
}

OrientationReading readOrientation(const CubeState& cube) {
    OrientationReading reading;
    for (const OrientationCorner& corner : kOrientationCorners) {
        if (isYellow(cube, corner.up)) {
            reading.orientCode += '0';
            ++reading.yellowUpCount;
        } else if (isYellow(cube, corner.firstSide)) {
            reading.orientCode += '1';
        } else if (isYellow(cube, corner.secondSide)) {
            reading.orientCode += '2';
        }
    }
    return reading;
}

std::string readPermCode(const CubeState& cube, std::span<const PermutationDigit, 3> digits) {
    std::string code;
    for (const PermutationDigit& test : digits) {
        const std::string& label = cube.cornerLabels(test.position);
        if (sameText(label, test.firstLabel)) {
            code += test.firstDigit;
        } else if (sameText(label, test.secondLabel)) {
            code += test.secondDigit;
        } else {
            code += test.fallbackDigit;
        }
    }
    return code;
}

const PermutationCase* findPermutationCase(std::span<const PermutationCase> table,
                                           std::string_view code) {
    for (const PermutationCase& row : table) {
        if (sameText(row.code, code)) return &row;
    }
    return nullptr;
}

const OrientationGroup* findOrientationGroup(int yellowUpCount) {
    for (const OrientationGroup& group : kOrientationGroups) {
        if (group.yellowUpCount == yellowUpCount) return &group;
    }
    return nullptr;
}

const OrientationCase* findOrientationCase(const OrientationGroup& group, std::string_view code) {
    for (const OrientationCase& row : group.rows) {
        if (sameText(row.code, code)) return &row;
    }
    return nullptr;
}

std::string_view rotationBackToStart(const CubeState& cube) {
    const ColorCode front = cube.stickersF(1);
    for (const FrontColourTurn& turn : kBackToStartOrientation) {
        if (turn.front == front) return turn.rotation;
    }
    return {};
}

}  // namespace tekora::solver
