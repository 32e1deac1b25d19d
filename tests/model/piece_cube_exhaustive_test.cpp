// The cube of pieces on every position: stickers read into pieces and
// written back give the same stickers, the face turns move the pieces as the
// sticker tables move the stickers, and however the cube is held it reads,
// and holds still as the same cube in other colours. The positions come from
// the search over the sticker tables (every_position.h), not from the pieces.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "cube_fixture.h"
#include "every_position.h"
#include "model/piece_cube.h"

namespace tekora {
namespace {

using testing::letters;
using testing::sameCubeInOtherColours;

// A whole-cube turn as sticker rows and as pieces.
struct Holding {
    std::vector<MoveRow> rows;
    PieceCube pieces;
};

// The 24 ways of holding the cube, each as the rotations that make it.
std::vector<Holding> holdings() {
    std::vector<Holding> found{{}};
    std::vector<Stickers> seen{solvedCube().stickers};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const char* name : {"X+", "Y+", "Z+"}) {
            Holding next = found[i];
            next.rows.push_back(testing::quarterRows({name}).front());
            next.pieces = next.pieces.then(*moveNamed(name[0], name[1]));
            Stickers turned = solvedCube().stickers;
            for (const MoveRow& row : next.rows) {
                const Stickers before = turned;
                applyMoveRow(row, before, turned);
            }
            if (std::find(seen.begin(), seen.end(), turned) != seen.end()) continue;
            seen.push_back(turned);
            found.push_back(next);
        }
    }
    return found;
}

TEST(EveryPositionPieces, ReadWriteTurnAndHoldAsTheStickersDo) {
    // The nine face turns the search is made of, as sticker rows and as moves.
    struct Turn {
        std::vector<MoveRow> rows;
        Move move;
    };
    std::vector<Turn> turns;
    for (const char letter : {'U', 'R', 'F'}) {
        const std::string plus{letter, '+'};
        const std::string minus{letter, '-'};
        const MoveRow row = testing::quarterRows({plus.c_str()}).front();
        turns.push_back({{row}, *moveNamed(letter, '+')});
        turns.push_back({testing::quarterRows({minus.c_str()}), *moveNamed(letter, '-')});
        turns.push_back({{row, row}, *moveNamed(letter, '2')});
    }
    std::vector<MoveRow> generators;
    for (const Turn& turn : turns) {
        generators.push_back(turn.rows.size() == 1 ? turn.rows[0]
                                                   : testing::compose(turn.rows[0], turn.rows[1]));
    }
    const std::vector<Holding> ways = holdings();
    ASSERT_EQ(ways.size(), 24u);

    std::uint64_t visited = 0;
    std::uint64_t failures = 0;
    const auto fail = [&](const std::string& what, const Stickers& cube) {
        if (++failures <= 5) ADD_FAILURE() << what << " at " << letters(cube);
    };
    const auto turned = [](const Stickers& from, const std::vector<MoveRow>& rows) {
        Stickers cube = from;
        for (const MoveRow& row : rows) {
            const Stickers before = cube;
            applyMoveRow(row, before, cube);
        }
        return cube;
    };
    const testing::SearchResult result =
        testing::breadthFirst(generators, [&](const Stickers& stickers) {
            const std::optional<PieceCube> pieces = piecesOf(stickers);
            if (!pieces) return fail("no pieces", stickers);
            if (stickersOf(*pieces) != stickers) fail("written back otherwise", stickers);
            if (heldStill(*pieces) != *pieces) fail("not held still", stickers);
            // One of the nine turns, and one of the 24 ways of holding, in turn:
            // each is tried on some hundred thousand positions.
            const Turn& turn = turns[visited % turns.size()];
            if (piecesOf(turned(stickers, turn.rows)) != pieces->then(turn.move)) {
                fail("turned otherwise by " + std::string(moveText(turn.move)), stickers);
            }
            const Holding& way = ways[visited++ % ways.size()];
            const Stickers held = turned(stickers, way.rows);
            const std::optional<PieceCube> heldPieces = piecesOf(held);
            if (heldPieces != pieces->then(way.pieces)) return fail("held otherwise", stickers);
            if (stickersOf(*heldPieces) != held) fail("held, written back otherwise", stickers);
            const PieceCube still = heldStill(*heldPieces);
            if (still.pieceAt(Corner::DBL) != Corner::DBL || still.twistAt(Corner::DBL) != 0 ||
                !sameCubeInOtherColours(held, stickersOf(still))) {
                fail("held, not held still", stickers);
            }
        });
    EXPECT_EQ(result.positions, 3'674'160u);
    EXPECT_EQ(visited, 3'674'160u);
    EXPECT_EQ(failures, 0u);
}

}  // namespace
}  // namespace tekora
