#include "model/piece_cube.h"

#include "model/turn_tables.h"

namespace tekora {
namespace {

using Colours = std::array<int, 3>;  // palette indices round a corner, as kCornerCycles reads

// Each piece's colours round its home corner, from the start colours of the
// faces its slots lie on.
constexpr std::array<Colours, kCornerCount> kHomeColours = [] {
    std::array<Colours, kCornerCount> home{};
    for (std::size_t p = 0; p < kCornerCount; ++p) {
        for (std::size_t k = 0; k < 3; ++k) {
            home[p][k] = paletteIndex(kStartFaceColors[kCornerCycles[p][k] / 4]);
        }
    }
    return home;
}();

// The piece 0..7 whose colours make up each set of palette colours (a bit
// per palette index), or -1: no set of fewer than three colours, nor one
// with two opposite faces' colours, is a piece.
constexpr std::array<std::int8_t, 64> kPieceOfColours = [] {
    std::array<std::int8_t, 64> pieces{};
    pieces.fill(-1);
    for (std::size_t p = 0; p < kCornerCount; ++p) {
        unsigned set = 0;
        for (const int colour : kHomeColours[p]) set |= 1u << colour;
        pieces[set] = static_cast<std::int8_t>(p);
    }
    return pieces;
}();

// (a + b) mod 3 for twists a, b in 0..2.
constexpr std::array<std::uint8_t, 5> kTwistSum{0, 1, 2, 0, 1};

// Every look-up of a cube's pieces comes through here, the shortest solution's
// a few million times a second: table reads, no search.
CornerReading read(const Stickers& stickers, std::size_t place) {
    const CornerSlots& cycle = kCornerCycles[place];
    Colours colours{};
    unsigned set = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        colours[k] = paletteIndex(stickers[static_cast<std::size_t>(cycle[k])]);
        if (colours[k] < 0) return {};
        set |= 1u << colours[k];
    }
    const int piece = kPieceOfColours[set];
    if (piece < 0) return {};
    const Colours& home = kHomeColours[static_cast<std::size_t>(piece)];
    const int twist = colours[0] == home[0] ? 0 : colours[1] == home[0] ? 1 : 2;
    return {static_cast<Corner>(piece), colours[(twist + 1) % 3] != home[1], twist};
}

// The cube a quarter move's row makes of the solved stickers: the piece that
// lands on each corner is the one whose sticker lands on its first slot, and
// a sticker s steps round from the piece's U-or-D colour lands there when the
// piece is twisted 3 - s.
PieceCube cubeOfRow(const MoveRow& row) {
    PieceCube cube;
    for (const Corner place : kCorners) {
        const int source = row[static_cast<std::size_t>(kCornerCycles[cornerIndex(place)][0])];
        for (const Corner from : kCorners) {
            for (int s = 0; s < 3; ++s) {
                if (kCornerCycles[cornerIndex(from)][s] != source) continue;
                cube.setPiece(place, from);
                cube.setTwist(place, (3 - s) % 3);
            }
        }
    }
    return cube;
}

const std::array<PieceCube, kMoveCount>& allMoves() {
    static const auto moves = [] {
        std::array<PieceCube, kMoveCount> m{};
        const auto& rows = quarterMoves();  // "+" then "-" for each letter, in Move's order
        for (std::size_t letter = 0; letter < kMoveCount / 3; ++letter) {
            m[letter * 3] = cubeOfRow(rows[letter * 2].source);
            m[letter * 3 + 1] = cubeOfRow(rows[letter * 2 + 1].source);
            m[letter * 3 + 2] = m[letter * 3].then(m[letter * 3]);
        }
        return m;
    }();
    return moves;
}

// The 24 whole-cube turns by where each puts the down-back-left piece:
// [corner * 3 + twist].
const std::array<PieceCube, 24>& turnsByFixedPiece() {
    static const auto turns = [] {
        std::array<PieceCube, 24> byPlace{};
        std::array<PieceCube, 24> found{};
        std::size_t count = 1;
        for (std::size_t head = 0; head < count; ++head) {
            for (const Move turn : {Move::XPlus, Move::YPlus, Move::ZPlus}) {
                const PieceCube next = found[head].then(turn);
                bool known = false;
                for (std::size_t k = 0; k < count; ++k) known = known || found[k] == next;
                if (!known && count < found.size()) found[count++] = next;
            }
        }
        for (const PieceCube& turn : found) {
            for (const Corner place : kCorners) {
                if (turn.pieceAt(place) != Corner::DBL) continue;
                byPlace[static_cast<std::size_t>(cornerIndex(place) * 3 + turn.twistAt(place))] =
                    turn;
            }
        }
        return byPlace;
    }();
    return turns;
}

}  // namespace

PieceCube PieceCube::then(const PieceCube& next) const {
    PieceCube result;
    for (std::size_t q = 0; q < kCornerCount; ++q) {
        const std::size_t from = index(next.pieces_[q]);
        result.pieces_[q] = pieces_[from];
        result.twists_[q] = kTwistSum[twists_[from] + next.twists_[q]];
    }
    return result;
}

PieceCube PieceCube::then(Move move) const {
    return then(pieceMove(move));
}

PieceCube PieceCube::inverse() const {
    PieceCube result;
    for (std::size_t q = 0; q < kCornerCount; ++q) {
        const std::size_t piece = index(pieces_[q]);
        result.pieces_[piece] = static_cast<Corner>(q);
        result.twists_[piece] = static_cast<std::uint8_t>((3 - twists_[q]) % 3);
    }
    return result;
}

const PieceCube& pieceMove(Move move) {
    return allMoves()[static_cast<std::size_t>(moveIndex(move))];
}

std::optional<PieceCube> piecesAfter(std::string_view formula) {
    if (firstBadMove(formula)) return std::nullopt;
    PieceCube cube;
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        cube = cube.then(*moveNamed(formula[i], formula[i + 1]));
    }
    return cube;
}

CornerReading readCorner(const Stickers& stickers, Corner place) {
    return read(stickers, static_cast<std::size_t>(cornerIndex(place)));
}

std::optional<PieceCube> piecesOf(const Stickers& stickers) {
    PieceCube cube;
    unsigned seen = 0;
    int twistSum = 0;
    for (std::size_t q = 0; q < kCornerCount; ++q) {
        const CornerReading reading = read(stickers, q);
        if (!reading.piece || reading.mirrored) return std::nullopt;
        const unsigned bit = 1u << cornerIndex(*reading.piece);
        if ((seen & bit) != 0) return std::nullopt;
        seen |= bit;
        cube.setPiece(kCorners[q], *reading.piece);
        cube.setTwist(kCorners[q], reading.twist);
        twistSum += reading.twist;
    }
    if (twistSum % 3 != 0) return std::nullopt;
    return cube;
}

Stickers stickersOf(const PieceCube& cube) {
    Stickers stickers{};
    for (const Corner place : kCorners) {
        const CornerSlots& cycle = kCornerCycles[static_cast<std::size_t>(cornerIndex(place))];
        const Colours& home =
            kHomeColours[static_cast<std::size_t>(cornerIndex(cube.pieceAt(place)))];
        for (int k = 0; k < 3; ++k) {
            const auto slot = static_cast<std::size_t>(cycle[(k + cube.twistAt(place)) % 3]);
            stickers[slot] = kPalette[static_cast<std::size_t>(home[k])].color;
        }
    }
    return stickers;
}

PieceCube heldStill(const PieceCube& cube) {
    // The turn must put the down-back-left piece where the cube has the piece
    // it holds there, twisted so that both twists cancel.
    const int place = cornerIndex(cube.pieceAt(Corner::DBL));
    const int twist = (3 - cube.twistAt(Corner::DBL)) % 3;
    return turnsByFixedPiece()[static_cast<std::size_t>(place * 3 + twist)].then(cube);
}

}  // namespace tekora
