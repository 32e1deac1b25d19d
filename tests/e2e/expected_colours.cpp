// Prints, for the cube after a formula from solved, each sticker's fill point
// in window pixels and its colour as #RRGGBB, one "x y #RRGGBB slot" a line:
// what the end-to-end test expects to find on the screen.

#include <cstdio>
#include <string>

#include "model/formula_interpreter.h"

namespace {

struct FillPoint {
    const char* slot;
    int x, y;  // twips
};

// Sticker centres in the four views.
constexpr FillPoint kFillPoints[] = {
    {"U1", 4800, 1500}, {"U2", 5400, 1800}, {"U3", 4200, 1800}, {"U4", 4800, 2100},
    {"F1", 4500, 2600}, {"F2", 4500, 3300}, {"F3", 3900, 2300}, {"F4", 3900, 3000},
    {"R1", 5700, 2300}, {"R2", 5700, 3000}, {"R3", 5100, 2600}, {"R4", 5100, 3300},
    {"L1", 2100, 1600}, {"L2", 2100, 2300}, {"L3", 2700, 1300}, {"L4", 2700, 2000},
    {"B1", 6900, 1300}, {"B2", 6900, 2000}, {"B3", 7500, 1600}, {"B4", 7500, 2300},
    {"D1", 5400, 4800}, {"D2", 4800, 4500}, {"D3", 4800, 5100}, {"D4", 4200, 4800},
};

}  // namespace

int main(int argc, char** argv) {
    using namespace tekora;
    CubeModel cube;
    resetToSolved(cube);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter interpreter(cube, flags, record, none);
    if (argc > 1) interpreter.runFormula(argv[1]);
    for (const FillPoint& p : kFillPoints) {
        const ColorCode c = cube.live.stickers[slotIndex(p.slot[0], p.slot[1])];
        std::printf("%d %d #%02X%02X%02X %s\n", (p.x + 7) / 15, (p.y + 7) / 15, c & 0xFF,
                    (c >> 8) & 0xFF, (c >> 16) & 0xFF, p.slot);
    }
    return 0;
}
