#include "solver/solvability.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/piece_cube.h"

namespace tekora {
namespace {

// Every Japanese literal of this file is a text of its own in the translation
// (context "tekora::solver"): patterns with places %1 … and the names that go
// into them.

constexpr const char* kCannotSolve = "この状態からは揃えられません。\r\n%1";

// Colour names in palette order (W R B O G Y), as the colour entry names them.
constexpr std::array<std::string_view, 6> kColourNames{"白", "赤", "青", "橙", "緑", "黄"};

// Face names in Face order (U F R L B D), as the face labels read.
constexpr std::array<std::string_view, 6> kFaceNames{"上面", "前面", "右面",
                                                     "左面", "後面", "下面"};

// Corner positions 1..8 in words.
constexpr std::array<std::string_view, kCornerCount> kCornerNames{
    "上・前・右", "上・後・右", "上・後・左", "上・前・左",
    "下・前・右", "下・後・右", "下・後・左", "下・前・左"};

// The 24 stickers as palette indices.
using Colours = std::array<int, kSlotCount>;

Colours paletteIndices(const Stickers& stickers) {
    Colours colours{};
    for (int slot = 0; slot < kSlotCount; ++slot) colours[slot] = paletteIndex(stickers[slot]);
    return colours;
}

// The colour on the face opposite, from the start state: U/D, F/B, R/L.
int oppositeColour(int colour) {
    static const std::array<int, 6> opposites = [] {
        constexpr std::array<Face, 6> kOpposite{Face::D, Face::B, Face::L,
                                                Face::R, Face::F, Face::U};
        std::array<int, 6> table{};
        for (int face = 0; face < 6; ++face) {
            table[paletteIndex(kStartFaceColors[face])] =
                paletteIndex(kStartFaceColors[static_cast<int>(kOpposite[face])]);
        }
        return table;
    }();
    return opposites[colour];
}

using SpeltColours = std::array<int, 3>;  // palette indices in the order a corner's name is spelt

UserText colourList(const SpeltColours& colours) {
    return UserText("%1・%2・%3")
        .arg(kColourNames[colours[0]])
        .arg(kColourNames[colours[1]])
        .arg(kColourNames[colours[2]]);
}

// Items joined into one text: "a、b、c".
UserText joinedList(const std::vector<UserText>& items) {
    if (items.empty()) return {};
    UserText list = items.back();
    for (std::size_t i = items.size() - 1; i-- > 0;) {
        list = UserText("%1、%2").arg(items[i]).arg(std::move(list));
    }
    return list;
}

SpeltColours speltColours(const Colours& colours, Corner place) {
    SpeltColours spelt{};
    for (int i = 0; i < 3; ++i) spelt[i] = colours[kCornerSlots[cornerIndex(place)][i]];
    return spelt;
}

// A piece by its own name ("WRG" is 白・赤・緑), as the explanations say it.
UserText pieceName(Corner piece) {
    const std::string_view name = kSolvedCornerLabels[cornerIndex(piece)];
    SpeltColours colours{};
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 6; ++c) {
            if (kPalette[c].letter == name[i]) colours[i] = c;
        }
    }
    return colourList(colours);
}

Solvability refuse(CubeFault fault, UserText detail) {
    UserText notice = UserText(kCannotSolve).arg(std::move(detail));
    std::string message = notice.japanese();
    return {fault, std::move(message), std::move(notice)};
}

}  // namespace

Solvability checkSolvable(const CubeState& cube) {
    // A cube that reads as eight pieces can be solved (solvability.h); any
    // other is looked at closely, to say what is wrong with it.
    if (piecesOf(cube.stickers)) return {};
    const Colours colours = paletteIndices(cube.stickers);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (colours[slot] < 0) {
            return refuse(
                CubeFault::ForeignColour,
                UserText("%1に六色のどれでもない色のシールがあります。").arg(kFaceNames[slot / 4]));
        }
    }

    std::array<int, 6> counts{};
    for (int colour : colours) ++counts[colour];
    std::vector<UserText> wrongCounts;
    for (int c = 0; c < 6; ++c) {
        if (counts[c] == 4) continue;
        wrongCounts.push_back(
            UserText("%1色が%2枚").arg(kColourNames[c]).count(counts[c], CountStyle::FullWidth));
    }
    if (!wrongCounts.empty()) {
        return refuse(
            CubeFault::ColourCount,
            UserText("%1あります。どの色も４枚ずつのはずです。").arg(joinedList(wrongCounts)));
    }

    for (const Corner place : kCorners) {
        const SpeltColours corner = speltColours(colours, place);
        const std::string_view where = kCornerNames[cornerIndex(place)];
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) {
            return refuse(CubeFault::EqualColours,
                          UserText("%1の角に、同じ色を二つ持つ三面体があります（%2）。")
                              .arg(where)
                              .arg(colourList(corner)));
        }
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const int a = std::min(corner[i], corner[j]);
            const int b = std::max(corner[i], corner[j]);
            if (oppositeColour(a) == b) {
                return refuse(
                    CubeFault::OppositeColours,
                    UserText("%1の角に、ありえない色の組み合わせの三面体があります（%2）。"
                             "%3と%4は向かい合う面の色です。")
                        .arg(where)
                        .arg(colourList(corner))
                        .arg(kColourNames[a])
                        .arg(kColourNames[b]));
            }
        }
    }

    // Every corner now holds one of the eight pieces; each must appear once.
    std::array<CornerReading, kCornerCount> readings{};
    std::array<int, kCornerCount> found{};
    for (const Corner place : kCorners) {
        const CornerReading& reading = readings[cornerIndex(place)] =
            readCorner(cube.stickers, place);
        ++found[cornerIndex(*reading.piece)];
    }
    for (const Corner piece : kCorners) {
        if (found[cornerIndex(piece)] <= 1) continue;
        UserText missing;
        for (const Corner other : kCorners) {
            if (found[cornerIndex(other)] == 0) {
                missing = pieceName(other);
                break;
            }
        }
        return refuse(CubeFault::DuplicatePiece,
                      UserText("%1の三面体が%2つあり、%3の三面体がありません。")
                          .arg(pieceName(piece))
                          .count(found[cornerIndex(piece)], CountStyle::Kanji)
                          .arg(std::move(missing)));
    }

    int twistSum = 0;
    for (const Corner place : kCorners) {
        const CornerReading& reading = readings[cornerIndex(place)];
        if (reading.mirrored) {
            return refuse(
                CubeFault::MirroredPiece,
                UserText("%1の角の%2の三面体は、色の並びが鏡に映したように逆になっています。")
                    .arg(kCornerNames[cornerIndex(place)])
                    .arg(pieceName(*reading.piece)));
        }
        twistSum += reading.twist;
    }
    if (twistSum % 3 != 0) {
        return refuse(CubeFault::TwistedPiece,
                      UserText("三面体のねじれが合いません。一つの角だけをねじって付け直した状態"
                               "なので、回すだけでは揃いません。"));
    }
    return {};
}

}  // namespace tekora
