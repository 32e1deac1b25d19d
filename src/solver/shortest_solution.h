#pragma once
// Shortest solutions in face turns.
//
// Holding the down-back-left corner still, the cube has 7! x 3^6 = 3,674,160
// positions, and the nine turns U, R and F ("+", "-", "2") reach all of them
// without moving that corner. Every other way of holding the cube is the same
// position under other colours: the piece at down-back-left names the colours
// of the down, back and left faces, and their opposites those of the up, front
// and right faces. So one table serves every cube, however it is held, and the
// solutions it gives turn only the up, right and front faces of the cube as it
// is held. "Solved" is every face one colour, in any orientation.
//
// The table holds the face-turn distance of every position, a nibble each
// (1.8 MB). It is built by a breadth-first search on first use, in a few tens
// of milliseconds, so no file ships with the program. A shortest solution is
// then read from it by taking, at each step, a turn that brings the cube one
// turn nearer: a few dozen table look-ups.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cube_state.h"
#include "model/move.h"
#include "model/piece_cube.h"

namespace tekora {

inline constexpr std::uint32_t kPositionCount = 3'674'160;
// The most face turns any position needs.
inline constexpr int kMostFaceTurns = 11;

// A position: the permutation of the seven pieces that move (rank 0..5039)
// times 729, plus their twists (0..728).
using PositionIndex = std::uint32_t;

class DistanceTable {
  public:
    // The program's table, built on first use; safe to call from several threads.
    static const DistanceTable& instance();

    // Builds a table of its own (instance() is the one to use; this is for
    // measuring the build).
    DistanceTable();

    // Face turns from `position` to solved, 0..11.
    int distance(PositionIndex position) const {
        return (nibbles_[position >> 1] >> ((position & 1) * 4)) & 0xF;
    }

    // How many positions lie at each distance 0..11.
    std::array<std::uint32_t, kMostFaceTurns + 1> countsPerDistance() const;

    // Size of the table in bytes.
    std::size_t bytes() const { return nibbles_.size(); }

  private:
    std::vector<std::uint8_t> nibbles_;
};

// The position of a cube as it is held, or nothing when it cannot arise by
// turning (a foreign colour, a corner that is no piece or a mirrored one, a
// piece twice, or a single twisted corner). The stickers alone count; the
// corner labels are not read.
std::optional<PositionIndex> positionOf(const Stickers& stickers);
// The position of a cube of pieces, held still first (heldStill).
PositionIndex positionOf(const PieceCube& cube);

// The cube of a position: the down-back-left piece at home, untwisted.
PieceCube piecesOfPosition(PositionIndex position);
// Its stickers in the start colours.
Stickers stickersOf(PositionIndex position);

// The nine turns the solutions are made of, in the order they are tried.
inline constexpr std::array<Move, 9> kShortestTurns{Move::UPlus, Move::UMinus, Move::UHalf,
                                                    Move::RPlus, Move::RMinus, Move::RHalf,
                                                    Move::FPlus, Move::FMinus, Move::FHalf};
inline constexpr int kShortestTurnCount = static_cast<int>(kShortestTurns.size());

// The position after one of kShortestTurns (by its index 0..8).
PositionIndex turnPosition(PositionIndex position, int turn);

// Face turns to solved, or nothing for a cube that cannot arise by turning.
std::optional<int> shortestDistance(const Stickers& stickers);

// A shortest face-turn solution in the program's notation ("R+U2F-"; "" when
// the cube is solved), or nothing for a cube that cannot arise by turning.
// Of several shortest solutions it gives the one that tries the turns in the
// order of kShortestTurns first.
std::optional<std::string> shortestSolution(const Stickers& stickers);

// Every face one colour, in any orientation.
bool isSolvedAnyOrientation(const Stickers& stickers);

}  // namespace tekora
