#pragma once
// The cube as eight corner pieces: which piece holds each corner and how it
// is twisted there, in the conventions of cube_state.h.
//
// The sticker arrays are what the program draws, saves and turns; this is
// what the solvers, the case sets and the challenge judge reason about. It is
// a group element: cubes compose and invert, so "this cube, then that
// formula" is one product. Stickers become pieces, and pieces stickers, here
// and nowhere else, and the moves are derived from the sticker turn tables
// (turn_tables.h), so that nothing is written down twice.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/cube_state.h"
#include "model/move.h"

namespace tekora {

// The pieces by their colours in the start state, for tables that name them
// so: each is the Corner of its home.
namespace piece {
inline constexpr Corner kWhiteRedBlue = Corner::UFR;
inline constexpr Corner kWhiteBlueOrange = Corner::UBR;
inline constexpr Corner kWhiteOrangeGreen = Corner::UBL;
inline constexpr Corner kWhiteRedGreen = Corner::UFL;
inline constexpr Corner kRedBlueYellow = Corner::DFR;
inline constexpr Corner kBlueOrangeYellow = Corner::DBR;
inline constexpr Corner kOrangeGreenYellow = Corner::DBL;
inline constexpr Corner kRedGreenYellow = Corner::DFL;
}  // namespace piece

class PieceCube {
  public:
    // The solved cube: every piece at home, untwisted.
    PieceCube() = default;

    Corner pieceAt(Corner place) const { return pieces_[index(place)]; }
    // 0..2: where the piece's own U-or-D colour lies round the corner.
    int twistAt(Corner place) const { return twists_[index(place)]; }

    // For building a cube piece by piece; nothing checks that it could arise
    // by turning.
    void setPiece(Corner place, Corner piece) { pieces_[index(place)] = piece; }
    void setTwist(Corner place, int twist) {
        twists_[index(place)] = static_cast<std::uint8_t>(twist);
    }

    // This cube, then `next`: the formula of this one followed by next's.
    PieceCube then(const PieceCube& next) const;
    PieceCube then(Move move) const;
    PieceCube inverse() const;

    friend bool operator==(const PieceCube&, const PieceCube&) = default;

  private:
    static constexpr std::size_t index(Corner corner) {
        return static_cast<std::size_t>(cornerIndex(corner));
    }

    std::array<Corner, kCornerCount> pieces_{kCorners};
    std::array<std::uint8_t, kCornerCount> twists_{};
};

// What a move makes of the solved cube.
const PieceCube& pieceMove(Move move);

// What a formula makes of the solved cube ("R+U-F2", two characters a move,
// whole-cube turns included), or nothing when a pair names no move.
std::optional<PieceCube> piecesAfter(std::string_view formula);

// What the three stickers of one corner show.
struct CornerReading {
    // The piece of these three colours, whatever their order; none when they
    // make up no piece (a colour outside the palette, a colour twice, or the
    // colours of two opposite faces).
    std::optional<Corner> piece;
    // The colours run round the corner the other way than on the piece.
    bool mirrored = false;
    // Where the piece's U-or-D colour lies round the corner, 0..2.
    int twist = 0;
};

CornerReading readCorner(const Stickers& stickers, Corner place);

// The pieces the stickers show, however the cube is held, or nothing when no
// turning makes the stickers: a corner that is no piece or a mirrored one, a
// piece twice, or twists that do not add up to whole turns.
std::optional<PieceCube> piecesOf(const Stickers& stickers);

// The stickers of a cube in the start colours.
Stickers stickersOf(const PieceCube& cube);

// The same position held by its down-back-left piece: the whole-cube turn
// that brings that piece home, untwisted, made before the cube's formula.
// Its stickers are the cube's in other colours, and the face turns that
// solve the one solve the other; the distance table (solver) counts
// positions held so.
PieceCube heldStill(const PieceCube& cube);

}  // namespace tekora
