#include "challenge/challenge_judge.h"

#include <algorithm>

#include "challenge/challenge_problems.h"
#include "model/corner_identification.h"

namespace tekora::challenge {

namespace {

// Whether the pieces at `positions` follow each other round one of the cycles,
// starting anywhere in it.
bool inOrder(const CubeState& cube, const std::array<int, 4>& positions) {
    for (const auto& cycle : {kWhiteCycle, kYellowCycle}) {
        const auto start = std::find(cycle.begin(), cycle.end(), cube.cornerLabels(positions[0]));
        if (start == cycle.end()) continue;
        const auto offset = static_cast<std::size_t>(start - cycle.begin());
        for (std::size_t k = 1; k < 4; ++k) {
            if (cube.cornerLabels(positions[k]) != cycle[(offset + k) % 4]) return false;
        }
        return true;
    }
    return false;
}

bool oneColour(const CubeState& cube, Face face) {
    const ColorCode fourth = cube.sticker(face, 4);
    return cube.sticker(face, 1) == fourth && cube.sticker(face, 2) == fourth &&
           cube.sticker(face, 3) == fourth;
}

}  // namespace

void checkLayers(CubeState& cube, std::int16_t& solvedFaces, std::int16_t& layerCode) {
    identifyCorners(cube);
    solvedFaces = 0;
    for (Face face : {Face::U, Face::F, Face::R, Face::L, Face::B, Face::D}) {
        if (oneColour(cube, face)) ++solvedFaces;
    }
    if (solvedFaces == 6) {
        layerCode = 22;
        return;
    }
    std::int16_t tens = 0;
    if (inOrder(cube, {1, 2, 3, 4})) tens = oneColour(cube, Face::U) ? 20 : 10;
    std::int16_t units = 0;
    if (inOrder(cube, {5, 8, 7, 6})) units = oneColour(cube, Face::D) ? 2 : 1;
    layerCode = static_cast<std::int16_t>(tens + units);
}

bool judgeProblem(int n, CubeState& cube) {
    if (n < 1 || n > kProblemCount) return false;
    std::int16_t solvedFaces = 0;
    std::int16_t layerCode = 0;
    checkLayers(cube, solvedFaces, layerCode);
    switch (kProblems[n - 1].goal) {
        case Goal::A:
            return layerCode >= 20;  // 20, 21 or 22
        case Goal::B:
            return layerCode == 12 || layerCode == 22;
        case Goal::C:
            return solvedFaces == 6;
    }
    return false;
}

}  // namespace tekora::challenge
