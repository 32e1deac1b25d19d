#pragma once
// The cube model: 24 sticker slots and the names of the pieces at the 8 corners.
//
// Conventions used everywhere in the program
// ------------------------------------------
// Frame: U up, D down, F front, B back, R right, L left. The viewer of the main
// drawing looks from front-right-above.
//
// Slots: each face has four stickers, numbered 1..4 by the corner they belong to.
//
//   face  1    2    3    4
//   U     UBL  UBR  UFL  UFR
//   F     UFR  DFR  UFL  DFL
//   R     UBR  DBR  UFR  DFR
//   L     UFL  DFL  UBL  DBL
//   B     UBL  DBL  UBR  DBR
//   D     DBR  DBL  DFR  DFL
//
// On the side faces odd numbers are in the up layer; 1/2 and 3/4 are columns,
// and a turn of the whole cube about the vertical axis carries sticker i of one
// side face onto sticker i of the next. U and D are numbered differently.
//
// Internally the 24 slots are one array in the order U1..U4 F1..F4 R1..R4
// L1..L4 B1..B4 D1..D4 (slot index 0..23); the 1-based face/index pairs of the
// user-facing names (`stickersU(4)`) are translated only in slotIndex().
//
// Corner positions 1..8 are UFR, UBR, UBL, UFL, DFR, DBR, DBL, DFL (the
// enum Corner, 0..7). A piece is named by the corner it holds on the solved
// cube: the piece Corner::UFR is the white-red-blue one.
//
// A corner's three stickers are read in two orders. Its name ("WRB") is
// spelt U or D sticker first, then the side faces (kCornerSlots). Its pieces
// are read U or D sticker first, then round the corner the same way at every
// corner, anticlockwise seen from outside (kCornerCycles: UFR is U F R, DFR
// is D R F): a piece's twist at a corner is the place of its own U-or-D
// colour (white or yellow) in that order, 0 on the U or D face, 1 or 2 one or
// two stickers round. The twists of the eight corners add up to whole turns.
//
// Turn directions: "+" is clockwise seen facing the face, "-" the other way;
// X, Y and Z turn the whole cube in the sense of U, F and R.

#include <array>
#include <cstdint>
#include <string>

#include "model/palette.h"

namespace tekora {

enum class Face : std::uint8_t { U, F, R, L, B, D };

enum class Corner : std::uint8_t { UFR, UBR, UBL, UFL, DFR, DBR, DBL, DFL };

inline constexpr int kSlotCount = 24;
inline constexpr int kCornerCount = 8;

// The corner's place 0..7 in the order of the enum, for indexing tables.
constexpr int cornerIndex(Corner corner) {
    return static_cast<int>(corner);
}

inline constexpr std::array<Corner, kCornerCount> kCorners{Corner::UFR, Corner::UBR, Corner::UBL,
                                                           Corner::UFL, Corner::DFR, Corner::DBR,
                                                           Corner::DBL, Corner::DFL};
// Each layer's corners in the order a turn of U carries them round.
inline constexpr std::array<Corner, 4> kUpLayer{Corner::UFR, Corner::UBR, Corner::UBL, Corner::UFL};
inline constexpr std::array<Corner, 4> kDownLayer{Corner::DFR, Corner::DBR, Corner::DBL,
                                                  Corner::DFL};

constexpr bool inDownLayer(Corner corner) {
    return cornerIndex(corner) >= cornerIndex(Corner::DFR);
}

// Slot index 0..23 of sticker `index` (1..4) of `face`.
constexpr int slotIndex(Face face, int index) {
    return static_cast<int>(face) * 4 + index - 1;
}

// Slot index of a name such as "U4" or "B3", or -1.
constexpr int slotIndex(char face, char index) {
    constexpr char kFaces[] = "UFRLBD";
    if (index < '1' || index > '4') return -1;
    for (int f = 0; f < 6; ++f) {
        if (kFaces[f] == face) return f * 4 + (index - '1');
    }
    return -1;
}

using Stickers = std::array<ColorCode, kSlotCount>;

using CornerSlots = std::array<int, 3>;

// The three slots of each corner, in the order its name is spelt.
inline constexpr std::array<CornerSlots, kCornerCount> kCornerSlots{{
    {slotIndex('U', '4'), slotIndex('F', '1'), slotIndex('R', '3')},  // UFR
    {slotIndex('U', '2'), slotIndex('R', '1'), slotIndex('B', '3')},  // UBR
    {slotIndex('U', '1'), slotIndex('B', '1'), slotIndex('L', '3')},  // UBL
    {slotIndex('U', '3'), slotIndex('L', '1'), slotIndex('F', '3')},  // UFL
    {slotIndex('D', '3'), slotIndex('F', '2'), slotIndex('R', '4')},  // DFR
    {slotIndex('D', '1'), slotIndex('R', '2'), slotIndex('B', '4')},  // DBR
    {slotIndex('D', '2'), slotIndex('B', '2'), slotIndex('L', '4')},  // DBL
    {slotIndex('D', '4'), slotIndex('L', '2'), slotIndex('F', '4')},  // DFL
}};

// The same slots in the order the pieces are read: the names run the other
// way round on the down layer, whose last two slots therefore change places.
inline constexpr std::array<CornerSlots, kCornerCount> kCornerCycles = [] {
    std::array<CornerSlots, kCornerCount> cycles = kCornerSlots;
    for (const Corner corner : kDownLayer) {
        CornerSlots& cycle = cycles[static_cast<std::size_t>(cornerIndex(corner))];
        const int second = cycle[1];
        cycle[1] = cycle[2];
        cycle[2] = second;
    }
    return cycles;
}();

inline constexpr std::array<const char*, kCornerCount> kSolvedCornerLabels{
    "WRB", "WBO", "WOG", "WRG", "RBY", "BOY", "OGY", "RGY"};

// The colour of each face in the start state, in Face order.
inline constexpr std::array<ColorCode, 6> kStartFaceColors{colorW, colorR, colorB,
                                                           colorG, colorO, colorY};

struct CubeState {
    Stickers stickers{};
    std::array<std::string, kCornerCount> cornerLabelsByIndex{};  // position p at [p - 1]

    ColorCode& sticker(Face face, int index) { return stickers[slotIndex(face, index)]; }
    ColorCode sticker(Face face, int index) const { return stickers[slotIndex(face, index)]; }

    ColorCode& stickersU(int i) { return sticker(Face::U, i); }
    ColorCode& stickersF(int i) { return sticker(Face::F, i); }
    ColorCode& stickersR(int i) { return sticker(Face::R, i); }
    ColorCode& stickersL(int i) { return sticker(Face::L, i); }
    ColorCode& stickersB(int i) { return sticker(Face::B, i); }
    ColorCode& stickersD(int i) { return sticker(Face::D, i); }
    ColorCode stickersU(int i) const { return sticker(Face::U, i); }
    ColorCode stickersF(int i) const { return sticker(Face::F, i); }
    ColorCode stickersR(int i) const { return sticker(Face::R, i); }
    ColorCode stickersL(int i) const { return sticker(Face::L, i); }
    ColorCode stickersB(int i) const { return sticker(Face::B, i); }
    ColorCode stickersD(int i) const { return sticker(Face::D, i); }

    // `cornerLabels`(position), position 1..8.
    std::string& cornerLabels(int position) { return cornerLabelsByIndex[position - 1]; }
    const std::string& cornerLabels(int position) const {
        return cornerLabelsByIndex[position - 1];
    }

    bool operator==(const CubeState&) const = default;
};

// The live cube and the snapshot that the moves read from. Invariant: whenever
// a move starts, `snapshot` equals `live.stickers`.
struct CubeModel {
    CubeState live;
    Stickers snapshot{};

    void syncSnapshot() { snapshot = live.stickers; }
};

// The solved start state: U white, F red, R blue, L green, B orange, D yellow.
CubeState solvedCube();

// The model side of the reset: solved stickers and labels, snapshot in step.
void resetToSolved(CubeModel& model);

}  // namespace tekora
