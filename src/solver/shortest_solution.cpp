#include "solver/shortest_solution.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "model/corner_identification.h"
#include "model/turn_tables.h"

namespace tekora {
namespace {

constexpr int kMoving = 7;           // pieces that move: all but down-back-left
constexpr int kFixedPosition = 6;    // down-back-left, 0-based (position 7)
constexpr int kPermutations = 5040;  // 7!
constexpr int kTwists = 729;         // 3^6: the seventh twist follows from the others

// Corner positions 0..7 (UFR ... DFL) of the seven moving places, in the
// order of the permutation and twist coordinates.
constexpr std::array<int, kMoving> kMovingPositions{0, 1, 2, 3, 4, 5, 7};

// The three slots of each corner, U or D sticker first, then round the corner
// the same way on both layers. The corner table reads the down layer the
// other way round (its layers are mirror images), so two slots swap there.
constexpr std::array<std::array<int, 3>, kCornerCount> kCycles = [] {
    std::array<std::array<int, 3>, kCornerCount> cycles{};
    for (int p = 0; p < kCornerCount; ++p) {
        cycles[p] = kCornerSlots[p];
        if (p >= 4) std::swap(cycles[p][1], cycles[p][2]);
    }
    return cycles;
}();

// Palette index 0..5 of a colour, or -1.
int colourIndex(ColorCode colour) {
    switch (colour) {
        case colorW:
            return 0;
        case colorR:
            return 1;
        case colorB:
            return 2;
        case colorO:
            return 3;
        case colorG:
            return 4;
        case colorY:
            return 5;
        default:
            return -1;
    }
}

using Cycle = std::array<int, 3>;  // palette indices round a corner

// What the solved start state shows: each piece round its home corner, the
// piece behind each set of three colours, and the colour opposite each colour.
struct StartCube {
    std::array<Cycle, kCornerCount> homeCycles{};
    std::array<int, 64> homeOfColours{};  // by colour bits; -1 for no piece
    std::array<int, 6> opposite{};
    std::array<int, 6> faceColour{};  // by Face
};

const StartCube& startCube() {
    static const StartCube start = [] {
        StartCube s;
        const Stickers solved = solvedCube().stickers;
        s.homeOfColours.fill(-1);
        for (int p = 0; p < kCornerCount; ++p) {
            int bits = 0;
            for (int i = 0; i < 3; ++i) {
                s.homeCycles[p][i] = colourIndex(solved[kCycles[p][i]]);
                bits |= 1 << s.homeCycles[p][i];
            }
            s.homeOfColours[bits] = p;
        }
        constexpr std::array<Face, 6> kOppositeFace{Face::D, Face::B, Face::L,
                                                    Face::R, Face::F, Face::U};
        for (int f = 0; f < 6; ++f) {
            s.faceColour[f] = colourIndex(kStartFaceColors[f]);
            s.opposite[colourIndex(kStartFaceColors[f])] =
                colourIndex(kStartFaceColors[static_cast<int>(kOppositeFace[f])]);
        }
        return s;
    }();
    return start;
}

// The pieces as a permutation and their twists: pieceAt[i] is the home place
// (0..6, as kMovingPositions) of the piece at moving place i; twist[i] is where
// its up-or-down colour lies round that corner (0 on the up or down sticker).
struct Pieces {
    std::array<int, kMoving> pieceAt{};
    std::array<int, kMoving> twist{};
};

constexpr std::array<int, kMoving + 1> kFactorial{1, 1, 2, 6, 24, 120, 720, 5040};

int permutationRank(const std::array<int, kMoving>& pieceAt) {
    int rank = 0;
    for (int i = 0; i < kMoving; ++i) {
        int smallerLater = 0;
        for (int j = i + 1; j < kMoving; ++j) smallerLater += pieceAt[j] < pieceAt[i] ? 1 : 0;
        rank += smallerLater * kFactorial[kMoving - 1 - i];
    }
    return rank;
}

std::array<int, kMoving> permutationOfRank(int rank) {
    std::array<int, kMoving> pieceAt{};
    std::array<bool, kMoving> used{};
    for (int i = 0; i < kMoving; ++i) {
        int skip = rank / kFactorial[kMoving - 1 - i];
        rank %= kFactorial[kMoving - 1 - i];
        for (int piece = 0; piece < kMoving; ++piece) {
            if (used[piece]) continue;
            if (skip-- == 0) {
                pieceAt[i] = piece;
                used[piece] = true;
                break;
            }
        }
    }
    return pieceAt;
}

int twistNumber(const std::array<int, kMoving>& twist) {
    int number = 0;
    for (int i = kMoving - 2; i >= 0; --i) number = number * 3 + twist[i];
    return number;
}

// The twists of all eight corners add up to whole turns, and the fixed corner
// is untwisted, so the last moving place's twist follows from the others.
std::array<int, kMoving> twistsOfNumber(int number) {
    std::array<int, kMoving> twist{};
    int sum = 0;
    for (int i = 0; i < kMoving - 1; ++i) {
        twist[i] = number % 3;
        number /= 3;
        sum += twist[i];
    }
    twist[kMoving - 1] = (3 - sum % 3) % 3;
    return twist;
}

// A quarter turn as it moves pieces: the piece at `from[q]` goes to corner q,
// and its twist changes by `-shift[q]`.
struct CornerMove {
    std::array<int, kCornerCount> from{};
    std::array<int, kCornerCount> shift{};
};

CornerMove cornerMoveOf(const MoveRow& row) {
    CornerMove move;
    for (int q = 0; q < kCornerCount; ++q) {
        const int source = row[kCycles[q][0]];
        for (int a = 0; a < kCornerCount; ++a) {
            for (int s = 0; s < 3; ++s) {
                if (kCycles[a][s] == source) {
                    move.from[q] = a;
                    move.shift[q] = s;
                }
            }
        }
    }
    return move;
}

int movingPlaceOf(int position) {
    return position == 7 ? 6 : position;
}

Pieces applyCornerMove(const CornerMove& move, const Pieces& pieces) {
    Pieces after;
    for (int i = 0; i < kMoving; ++i) {
        const int q = kMovingPositions[i];
        const int from = movingPlaceOf(move.from[q]);
        after.pieceAt[i] = pieces.pieceAt[from];
        after.twist[i] = (pieces.twist[from] - move.shift[q] + 3) % 3;
    }
    return after;
}

// How the nine turns change each coordinate.
struct MoveTables {
    std::array<std::array<std::uint16_t, kShortestTurnCount>, kPermutations> permutation{};
    std::array<std::array<std::uint16_t, kShortestTurnCount>, kTwists> twist{};
};

const MoveTables& moveTables() {
    static const MoveTables tables = [] {
        // Quarter turns per entry of kShortestTurns: "+" once, "-" three
        // times, "2" twice.
        constexpr std::array<int, 3> kQuarters{1, 3, 2};
        std::array<CornerMove, 3> quarter{};
        for (int face = 0; face < 3; ++face) {
            const std::string_view name = kShortestTurns[face * 3];
            quarter[face] = cornerMoveOf(*findQuarterMove(name.substr(0, 1), "+"));
        }
        auto table = std::make_unique<MoveTables>();
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const CornerMove& move = quarter[turn / 3];
            const int times = kQuarters[turn % 3];
            for (int rank = 0; rank < kPermutations; ++rank) {
                Pieces pieces{permutationOfRank(rank), {}};
                for (int t = 0; t < times; ++t) pieces = applyCornerMove(move, pieces);
                table->permutation[rank][turn] =
                    static_cast<std::uint16_t>(permutationRank(pieces.pieceAt));
            }
            for (int number = 0; number < kTwists; ++number) {
                Pieces pieces{{0, 1, 2, 3, 4, 5, 6}, twistsOfNumber(number)};
                for (int t = 0; t < times; ++t) pieces = applyCornerMove(move, pieces);
                table->twist[number][turn] = static_cast<std::uint16_t>(twistNumber(pieces.twist));
            }
        }
        return *table;
    }();
    return tables;
}

}  // namespace

PositionIndex turnPosition(PositionIndex position, int turn) {
    const MoveTables& tables = moveTables();
    return static_cast<PositionIndex>(tables.permutation[position / kTwists][turn]) * kTwists +
           tables.twist[position % kTwists][turn];
}

DistanceTable::DistanceTable() : nibbles_((kPositionCount + 1) / 2, 0xFF) {
    const MoveTables& tables = moveTables();
    // Breadth first from solved (position 0): a queue of positions in order of
    // distance, each entered once, when its distance is set.
    std::vector<PositionIndex> queue(kPositionCount);
    std::size_t head = 0;
    std::size_t tail = 0;
    auto set = [this](PositionIndex p, int d) {
        std::uint8_t& byte = nibbles_[p >> 1];
        const int shift = (p & 1) * 4;
        byte = static_cast<std::uint8_t>((byte & ~(0xF << shift)) | (d << shift));
    };
    set(0, 0);
    queue[tail++] = 0;
    while (head < tail) {
        const PositionIndex p = queue[head++];
        const int next = distance(p) + 1;
        const auto& permutationRow = tables.permutation[p / kTwists];
        const auto& twistRow = tables.twist[p % kTwists];
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const PositionIndex q =
                static_cast<PositionIndex>(permutationRow[turn]) * kTwists + twistRow[turn];
            if (distance(q) == 0xF) {
                set(q, next);
                queue[tail++] = q;
            }
        }
    }
}

const DistanceTable& DistanceTable::instance() {
    static const DistanceTable table;
    return table;
}

std::array<std::uint32_t, kMostFaceTurns + 1> DistanceTable::countsPerDistance() const {
    std::array<std::uint32_t, kMostFaceTurns + 1> counts{};
    for (PositionIndex p = 0; p < kPositionCount; ++p) {
        const int d = distance(p);
        if (d <= kMostFaceTurns) ++counts[d];
    }
    return counts;
}

std::optional<PositionIndex> positionOf(const Stickers& stickers) {
    const StartCube& start = startCube();
    std::array<int, kSlotCount> colours{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        colours[slot] = colourIndex(stickers[slot]);
        if (colours[slot] < 0) return std::nullopt;
    }

    // The piece at down-back-left names the colours of the cube as it is held:
    // recolour so that it shows the start colours there.
    const Cycle& fixedCycle = kCycles[kFixedPosition];
    const Cycle fixed{colours[fixedCycle[0]], colours[fixedCycle[1]], colours[fixedCycle[2]]};
    const int fixedBits = (1 << fixed[0]) | (1 << fixed[1]) | (1 << fixed[2]);
    const int fixedHome = start.homeOfColours[fixedBits];
    if (fixedHome < 0) return std::nullopt;
    // The same piece, not its mirror image: its colours run the same way round.
    const Cycle& fixedStart = start.homeCycles[fixedHome];
    bool sameWayRound = false;
    for (int k = 0; k < 3; ++k) {
        sameWayRound =
            sameWayRound || (fixed[0] == fixedStart[k] && fixed[1] == fixedStart[(k + 1) % 3] &&
                             fixed[2] == fixedStart[(k + 2) % 3]);
    }
    if (!sameWayRound) return std::nullopt;
    std::array<int, 6> recolour{};
    const Cycle& home = start.homeCycles[kFixedPosition];
    for (int i = 0; i < 3; ++i) {
        recolour[fixed[i]] = home[i];
        recolour[start.opposite[fixed[i]]] = start.opposite[home[i]];
    }

    Pieces pieces;
    int seen = 1 << kFixedPosition;
    int twistSum = 0;
    for (int i = 0; i < kMoving; ++i) {
        const Cycle& cycle = kCycles[kMovingPositions[i]];
        Cycle corner{};
        int bits = 0;
        int twist = -1;
        for (int k = 0; k < 3; ++k) {
            corner[k] = recolour[colours[cycle[k]]];
            bits |= 1 << corner[k];
            if (corner[k] == start.faceColour[0] || corner[k] == start.faceColour[5]) twist = k;
        }
        const int piece = start.homeOfColours[bits];
        if (piece < 0 || twist < 0 || (seen & (1 << piece)) != 0) return std::nullopt;
        const Cycle& pieceStart = start.homeCycles[piece];
        for (int k = 0; k < 3; ++k) {
            if (corner[(twist + k) % 3] != pieceStart[k]) return std::nullopt;
        }
        seen |= 1 << piece;
        pieces.pieceAt[i] = movingPlaceOf(piece);
        pieces.twist[i] = twist;
        twistSum += twist;
    }
    if (twistSum % 3 != 0) return std::nullopt;
    return static_cast<PositionIndex>(permutationRank(pieces.pieceAt)) * kTwists +
           static_cast<PositionIndex>(twistNumber(pieces.twist));
}

Stickers stickersOf(PositionIndex position) {
    const StartCube& start = startCube();
    Stickers stickers = solvedCube().stickers;
    const std::array<int, kMoving> pieceAt =
        permutationOfRank(static_cast<int>(position / kTwists));
    const std::array<int, kMoving> twist = twistsOfNumber(static_cast<int>(position % kTwists));
    for (int i = 0; i < kMoving; ++i) {
        const Cycle& cycle = kCycles[kMovingPositions[i]];
        const Cycle& colours = start.homeCycles[kMovingPositions[pieceAt[i]]];
        for (int k = 0; k < 3; ++k) {
            stickers[cycle[(twist[i] + k) % 3]] = kPalette[colours[k]].color;
        }
    }
    return stickers;
}

std::optional<int> shortestDistance(const Stickers& stickers) {
    const std::optional<PositionIndex> position = positionOf(stickers);
    if (!position) return std::nullopt;
    return DistanceTable::instance().distance(*position);
}

std::optional<std::string> shortestSolution(const Stickers& stickers) {
    const std::optional<PositionIndex> start = positionOf(stickers);
    if (!start) return std::nullopt;
    const DistanceTable& table = DistanceTable::instance();
    PositionIndex position = *start;
    int distance = table.distance(position);
    std::string formula;
    formula.reserve(2 * static_cast<std::size_t>(distance));
    while (distance > 0) {
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const PositionIndex next = turnPosition(position, turn);
            if (table.distance(next) == distance - 1) {
                formula += kShortestTurns[turn];
                position = next;
                break;
            }
        }
        --distance;
    }
    return formula;
}

bool isSolvedAnyOrientation(const Stickers& stickers) {
    for (int face = 0; face < 6; ++face) {
        for (int i = 1; i < 4; ++i) {
            if (stickers[face * 4 + i] != stickers[face * 4]) return false;
        }
    }
    return true;
}

}  // namespace tekora
