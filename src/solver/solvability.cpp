#include "solver/solvability.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/corner_identification.h"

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

constexpr bool isDownLayer(int position) {
    return position > 4;
}

constexpr int kWhite = paletteIndex(colorW);
constexpr int kYellow = paletteIndex(colorY);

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

using Corner = std::array<int, 3>;  // palette indices in reading order

UserText colourList(const Corner& colours) {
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

Corner readCorner(const Colours& colours, int position) {
    Corner corner{};
    for (int i = 0; i < 3; ++i) corner[i] = colours[kCornerSlots[position - 1][i]];
    return corner;
}

// The piece a corner holds as a set of colours (bit per palette index).
int pieceKey(const Corner& corner) {
    return (1 << corner[0]) | (1 << corner[1]) | (1 << corner[2]);
}

// The up or down colour of a piece is white or yellow; its place in the
// reading order is the corner's twist as read.
int upDownIndex(const Corner& corner) {
    for (int i = 0; i < 3; ++i) {
        if (corner[i] == kWhite || corner[i] == kYellow) return i;
    }
    return -1;
}

// The corners are read up-or-down sticker first, then the side faces in the
// order front, right, back, left. Seen from outside, that order runs one way
// round on the up layer and the other way round on the down layer (the layers
// are mirror images), so down-layer readings are reversed to compare
// handedness and to count twists the same way round everywhere.
Corner sameHandedCycle(const Corner& corner, int position) {
    const int t = upDownIndex(corner);
    if (isDownLayer(position)) {
        return {corner[t], corner[(t + 2) % 3], corner[(t + 1) % 3]};
    }
    return {corner[t], corner[(t + 1) % 3], corner[(t + 2) % 3]};
}

int twist(const Corner& corner, int position) {
    const int t = upDownIndex(corner);
    return isDownLayer(position) ? (3 - t) % 3 : t;
}

// Each piece as the solved cube shows it at its home position.
struct HomePieces {
    std::array<Corner, kCornerCount> cycles{};
    std::array<int, 64> homeOfKey{};  // the piece 0..7 of a set of colours, or -1
};

const HomePieces& homePieces() {
    static const HomePieces pieces = [] {
        const Colours solved = paletteIndices(solvedCube().stickers);
        HomePieces home;
        home.homeOfKey.fill(-1);
        for (int p = 1; p <= kCornerCount; ++p) {
            const Corner corner = readCorner(solved, p);
            home.cycles[p - 1] = sameHandedCycle(corner, p);
            home.homeOfKey[pieceKey(corner)] = p - 1;
        }
        return home;
    }();
    return pieces;
}

Solvability refuse(CubeFault fault, UserText detail) {
    UserText notice = UserText(kCannotSolve).arg(std::move(detail));
    std::string message = notice.japanese();
    return {fault, std::move(message), std::move(notice)};
}

}  // namespace

Solvability checkSolvable(const CubeState& cube) {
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

    std::array<Corner, kCornerCount> corners{};
    for (int p = 1; p <= kCornerCount; ++p) {
        const Corner corner = readCorner(colours, p);
        corners[p - 1] = corner;
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[0] == corner[2]) {
            return refuse(CubeFault::EqualColours,
                          UserText("%1の角に、同じ色を二つ持つ三面体があります（%2）。")
                              .arg(kCornerNames[p - 1])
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
                        .arg(kCornerNames[p - 1])
                        .arg(colourList(corner))
                        .arg(kColourNames[a])
                        .arg(kColourNames[b]));
            }
        }
    }

    // Every corner now holds one of the eight pieces; each must appear once.
    const auto& [homeCycles, homeOfKey] = homePieces();
    // By the piece's own name ("WRG" is 白・赤・緑), as the explanations say it.
    auto pieceName = [](int home) {
        const std::string_view name = kSolvedCornerLabels[home - 1];
        Corner colours{};
        for (int i = 0; i < 3; ++i) {
            for (int c = 0; c < 6; ++c) {
                if (kPalette[c].letter == name[i]) colours[i] = c;
            }
        }
        return colourList(colours);
    };
    std::array<int, kCornerCount> found{};
    for (const Corner& corner : corners) {
        if (const int home = homeOfKey[pieceKey(corner)]; home >= 0) ++found[home];
    }
    for (int home = 0; home < kCornerCount; ++home) {
        if (found[home] <= 1) continue;
        UserText missing;
        for (int other = 0; other < kCornerCount; ++other) {
            if (found[other] == 0) {
                missing = pieceName(other + 1);
                break;
            }
        }
        return refuse(CubeFault::DuplicatePiece,
                      UserText("%1の三面体が%2つあり、%3の三面体がありません。")
                          .arg(pieceName(home + 1))
                          .count(found[home], CountStyle::Kanji)
                          .arg(std::move(missing)));
    }

    int twistSum = 0;
    for (int p = 1; p <= kCornerCount; ++p) {
        const Corner& corner = corners[p - 1];
        if (const int home = homeOfKey[pieceKey(corner)];
            home >= 0 && sameHandedCycle(corner, p) != homeCycles[home]) {
            return refuse(
                CubeFault::MirroredPiece,
                UserText("%1の角の%2の三面体は、色の並びが鏡に映したように逆になっています。")
                    .arg(kCornerNames[p - 1])
                    .arg(pieceName(home + 1)));
        }
        twistSum += twist(corner, p);
    }
    if (twistSum % 3 != 0) {
        return refuse(CubeFault::TwistedPiece,
                      UserText("三面体のねじれが合いません。一つの角だけをねじって付け直した状態"
                               "なので、回すだけでは揃いません。"));
    }
    return {};
}

}  // namespace tekora
