/*
 * Indexes every 2x2x2 position by holding the down-back-left corner still and combining a rank of
 * the other seven pieces' arrangement (0..5039) with a base-3 number of six of their twists
 * (0..728), as position = rank * 729 + twist. Move tables, built once from PieceCube turns, give
 * each coordinate after each of the turns. The distance table keeps one nibble per position,
 * filled breadth first from solved. Shortest solutions walk downhill through it one turn nearer at
 * a time. The move tables are built on first use, by turnPosition or by the distance table.
 */
#include "solver/shortest_solution.h"

#include <memory>

namespace tekora {
namespace {

constexpr int kMoving = 7;           // pieces that move: all but down-back-left
constexpr int kPermutations = 5040;  // 7!
constexpr int kTwists = 729;         // 3^6: the seventh twist follows from the others

// The seven places whose pieces move, in the order of the permutation and
// twist coordinates.
constexpr std::array<Corner, kMoving> kMovingPlaces{
    Corner::UFR, Corner::UBR, Corner::UBL, Corner::UFL, Corner::DFR, Corner::DBR, Corner::DFL};

// A moving piece's number 0..6: its home's place in kMovingPlaces.
constexpr int movingNumber(Corner piece) {
    // DFL is numbered 6, the last slot of kMovingPlaces; every other moving piece takes
    // cornerIndex as its number.
    return piece == Corner::DFL ? kMoving - 1 : cornerIndex(piece);
}

constexpr std::array<int, kMoving + 1> kFactorial{1, 1, 2, 6, 24, 120, 720, 5040};

// The rank of the moving pieces' arrangement, of a cube held still.
int permutationRank(const PieceCube& cube) {
    std::array<int, kMoving> number{};
    for (int i = 0; i < kMoving; ++i) number[i] = movingNumber(cube.pieceAt(kMovingPlaces[i]));
    // Each place adds the count of later, smaller numbers times (6 - i)!. The home arrangement
    // gives 0; swapping the first two pieces (numbers 1, 0, 2..6) gives 1 * 720 = 720.
    int rank = 0;
    for (int i = 0; i < kMoving; ++i) {
        int smallerLater = 0;
        for (int j = i + 1; j < kMoving; ++j) smallerLater += number[j] < number[i] ? 1 : 0;
        rank += smallerLater * kFactorial[kMoving - 1 - i];
    }
    return rank;
}

// Puts the pieces of arrangement `rank` in place, leaving the twists.
void arrangePieces(PieceCube& cube, int rank) {
    std::array<bool, kMoving> used{};
    for (int i = 0; i < kMoving; ++i) {
        // Undoes permutationRank: each factorial digit picks the skip-th piece not yet used. Rank
        // 720 puts piece 1 (UBR) at UFR, then the remaining pieces in order.
        int skip = rank / kFactorial[kMoving - 1 - i];
        rank %= kFactorial[kMoving - 1 - i];
        for (int piece = 0; piece < kMoving; ++piece) {
            if (used[piece]) continue;
            if (skip-- == 0) {
                cube.setPiece(kMovingPlaces[i], kMovingPlaces[piece]);
                used[piece] = true;
                break;
            }
        }
    }
}

int twistNumber(const PieceCube& cube) {
    int number = 0;
    // The first six places are read as base-3 digits, the first place lowest. The seventh twist is
    // left out because twistPieces derives it.
    for (int i = kMoving - 2; i >= 0; --i) number = number * 3 + cube.twistAt(kMovingPlaces[i]);
    return number;
}

// The twists of all eight corners add up to whole turns, and the fixed corner
// is untwisted, so the last moving place's twist follows from the others.
void twistPieces(PieceCube& cube, int number) {
    int sum = 0;
    for (int i = 0; i < kMoving - 1; ++i) {
        cube.setTwist(kMovingPlaces[i], number % 3);
        sum += number % 3;
        number /= 3;
    }
    // Six twists summing to 4 give DFL (3 - 1) % 3 = 2, so the total, 6, is whole turns.
    cube.setTwist(kMovingPlaces[kMoving - 1], (3 - sum % 3) % 3);
}

// How the nine turns change each coordinate. The turns never move the
// down-back-left piece, so a cube held still stays so.
struct MoveTables {
    std::array<std::array<std::uint16_t, kShortestTurnCount>, kPermutations> permutation{};
    std::array<std::array<std::uint16_t, kShortestTurnCount>, kTwists> twist{};
};

const MoveTables& moveTables() {
    // Each entry turns a cube that has only that coordinate set. This works because a turn's
    // effect on the arrangement does not depend on the twists, and the new twists depend only on
    // the old ones. The table is built on the heap and then copied into the static.
    static const MoveTables tables = [] {
        auto table = std::make_unique<MoveTables>();
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const Move move = kShortestTurns[static_cast<std::size_t>(turn)];
            for (int rank = 0; rank < kPermutations; ++rank) {
                PieceCube cube;
                arrangePieces(cube, rank);
                table->permutation[rank][turn] =
                    static_cast<std::uint16_t>(permutationRank(cube.then(move)));
            }
            for (int number = 0; number < kTwists; ++number) {
                PieceCube cube;
                twistPieces(cube, number);
                table->twist[number][turn] =
                    static_cast<std::uint16_t>(twistNumber(cube.then(move)));
            }
        }
        return *table;
    }();
    return tables;
}

}  // namespace

PositionIndex turnPosition(PositionIndex position, int turn) {
    const MoveTables& tables = moveTables();
    // position / kTwists is the arrangement rank and position % kTwists the twist number, so each
    // half is looked up separately and recombined.
    return static_cast<PositionIndex>(tables.permutation[position / kTwists][turn]) * kTwists +
           tables.twist[position % kTwists][turn];
}

// Two positions share a byte, even in the low nibble. Filling with 0xFF makes every nibble 15, the
// mark of a position not yet reached.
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
            // Breadth first, the first time a position is reached is by a shortest path, so its
            // distance is set once and never lowered.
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
        // Positions still at 15 were never reached and are not counted.
        if (d <= kMostFaceTurns) ++counts[d];
    }
    return counts;
}

std::optional<PositionIndex> positionOf(const Stickers& stickers) {
    const std::optional<PieceCube> cube = piecesOf(stickers);
    if (!cube) return std::nullopt;
    return positionOf(*cube);
}

PositionIndex positionOf(const PieceCube& cube) {
    const PieceCube held = heldStill(cube);
    return static_cast<PositionIndex>(permutationRank(held)) * kTwists +
           static_cast<PositionIndex>(twistNumber(held));
}

PieceCube piecesOfPosition(PositionIndex position) {
    PieceCube cube;
    arrangePieces(cube, static_cast<int>(position / kTwists));
    twistPieces(cube, static_cast<int>(position % kTwists));
    return cube;
}

Stickers stickersOf(PositionIndex position) {
    return stickersOf(piecesOfPosition(position));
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
    // A position at distance d > 0 was entered from one at d - 1, and the turns can be undone, so
    // some turn always leads one nearer. The loop adds exactly `distance` moves, and "" for
    // solved.
    while (distance > 0) {
        for (int turn = 0; turn < kShortestTurnCount; ++turn) {
            const PositionIndex next = turnPosition(position, turn);
            if (table.distance(next) == distance - 1) {
                formula += moveText(kShortestTurns[static_cast<std::size_t>(turn)]);
                position = next;
                break;
            }
        }
        --distance;
    }
    return formula;
}

bool isSolvedAnyOrientation(const Stickers& stickers) {
    // Each face's four stickers (face * 4 .. face * 4 + 3) are compared with its first, so the
    // colours may stand on any faces.
    for (int face = 0; face < 6; ++face) {
        for (int i = 1; i < 4; ++i) {
            if (stickers[face * 4 + i] != stickers[face * 4]) return false;
        }
    }
    return true;
}

}  // namespace tekora
