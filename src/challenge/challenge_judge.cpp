/*
 * Reads which faces of the held cube are one colour and whether each layer's pieces follow each
 * other as on the solved cube, then checks a problem's goal against that reading. readLayers
 * renews the corner names, counts the faces and, unless every face is one colour, reads the pieces
 * from the stickers. judgeProblem maps the problem's goal onto that reading.
 */
#include "challenge/challenge_judge.h"

#include <algorithm>

#include "challenge/challenge_problems.h"
#include "model/corner_identification.h"
#include "model/piece_cube.h"

namespace tekora::challenge {

namespace {

// Whether the pieces read round `places` follow each other round one of the
// layers of the solved cube, starting anywhere in it.
bool inOrder(const PieceCube& pieces, const std::array<Corner, 4>& places) {
    for (const auto& round : {kUpperRound, kLowerRound}) {
        // The piece at the first place picks its round; the other three must follow it in that
        // round, wrapping past the end.
        const auto start = std::find(round.begin(), round.end(), pieces.pieceAt(places[0]));
        if (start == round.end()) continue;
        const auto offset = static_cast<std::size_t>(start - round.begin());
        for (std::size_t k = 1; k < 4; ++k) {
            if (pieces.pieceAt(places[k]) != round[(offset + k) % 4]) return false;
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

LayerState layerState(const PieceCube& pieces, const std::array<Corner, 4>& places,
                      bool outerFaceOneColour) {
    if (!inOrder(pieces, places)) return LayerState::OutOfOrder;
    return outerFaceOneColour ? LayerState::Complete : LayerState::InOrder;
}

}  // namespace

LayerReading readLayers(CubeState& cube) {
    identifyCorners(cube);
    LayerReading reading;
    for (Face face : {Face::U, Face::F, Face::R, Face::L, Face::B, Face::D}) {
        if (oneColour(cube, face)) ++reading.solvedFaces;
    }
    // Six one-colour faces settle both layers at once, however the cube is held, without reading
    // any pieces.
    if (reading.solvedFaces == 6) {
        reading.upper = reading.lower = LayerState::Complete;
        return reading;
    }
    // The player turns a posed cube, which always has its pieces; any other
    // cube shows no layer in order.
    if (const std::optional<PieceCube> pieces = piecesOf(cube.stickers)) {
        reading.upper = layerState(*pieces, kUpperRound, oneColour(cube, Face::U));
        reading.lower = layerState(*pieces, kLowerRound, oneColour(cube, Face::D));
    }
    return reading;
}

bool judgeProblem(int n, CubeState& cube) {
    if (n < 1 || n > kProblemCount) return false;
    const LayerReading layers = readLayers(cube);
    switch (kProblems[n - 1].goal) {
        case Goal::UpperLayerComplete:
            return layers.upper == LayerState::Complete;
        case Goal::UpperLayerInOrder:
            // The upper layer need only be in order (Complete also passes), but the lower layer
            // must be Complete.
            return layers.upper != LayerState::OutOfOrder && layers.lower == LayerState::Complete;
        case Goal::AllFacesOneColour:
            return layers.solvedFaces == 6;
    }
    return false;
}

}  // namespace tekora::challenge
