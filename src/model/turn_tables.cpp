#include "model/turn_tables.h"

#include <stdexcept>

namespace tekora {
namespace {

// The tables as they are written down: for destination slots U1..U4, F1..F4,
// R1..R4, L1..L4, B1..B4, D1..D4, the slot whose old colour each receives.
struct WrittenTable {
    const char* name;
    const char* sources;
};

constexpr std::array<WrittenTable, 18> kMoveTexts{{
    // clang-format off
    {"U+", "U3 U1 U4 U2 | R1 F2 R3 F4 | B1 R2 B3 R4 | F1 L2 F3 L4 | L1 B2 L3 B4 | D1 D2 D3 D4"},
    {"U-", "U2 U4 U1 U3 | L1 F2 L3 F4 | F1 R2 F3 R4 | B1 L2 B3 L4 | R1 B2 R3 B4 | D1 D2 D3 D4"},
    {"D+", "U1 U2 U3 U4 | F1 L2 F3 L4 | R1 F2 R3 F4 | L1 B2 L3 B4 | B1 R2 B3 R4 | D3 D1 D4 D2"},
    {"D-", "U1 U2 U3 U4 | F1 R2 F3 R4 | R1 B2 R3 B4 | L1 F2 L3 F4 | B1 L2 B3 L4 | D2 D4 D1 D3"},
    {"F+", "U1 U2 L2 L1 | F3 F1 F4 F2 | R1 R2 U3 U4 | D4 D3 L3 L4 | B1 B2 B3 B4 | D1 D2 R3 R4"},
    {"F-", "U1 U2 R3 R4 | F2 F4 F1 F3 | R1 R2 D3 D4 | U4 U3 L3 L4 | B1 B2 B3 B4 | D1 D2 L2 L1"},
    {"B+", "R1 R2 U3 U4 | F1 F2 F3 F4 | D1 D2 R3 R4 | L1 L2 U2 U1 | B3 B1 B4 B2 | L4 L3 D3 D4"},
    {"B-", "L4 L3 U3 U4 | F1 F2 F3 F4 | U1 U2 R3 R4 | L1 L2 D2 D1 | B2 B4 B1 B3 | R1 R2 D3 D4"},
    {"R+", "U1 F1 U3 F2 | D3 D1 F3 F4 | R3 R1 R4 R2 | L1 L2 L3 L4 | B1 B2 U4 U2 | B3 D2 B4 D4"},
    {"R-", "U1 B4 U3 B3 | U2 U4 F3 F4 | R2 R4 R1 R3 | L1 L2 L3 L4 | B1 B2 D1 D3 | F2 D2 F1 D4"},
    {"L+", "B2 U2 B1 U4 | F1 F2 U1 U3 | R1 R2 R3 R4 | L3 L1 L4 L2 | D2 D4 B3 B4 | D1 F4 D3 F3"},
    {"L-", "F3 U2 F4 U4 | F1 F2 D4 D2 | R1 R2 R3 R4 | L2 L4 L1 L3 | U3 U1 B3 B4 | D1 B1 D3 B2"},
    {"X+", "U3 U1 U4 U2 | R1 R2 R3 R4 | B1 B2 B3 B4 | F1 F2 F3 F4 | L1 L2 L3 L4 | D2 D4 D1 D3"},
    {"X-", "U2 U4 U1 U3 | L1 L2 L3 L4 | F1 F2 F3 F4 | B1 B2 B3 B4 | R1 R2 R3 R4 | D3 D1 D4 D2"},
    {"Y+", "L4 L3 L2 L1 | F3 F1 F4 F2 | U1 U2 U3 U4 | D4 D3 D2 D1 | B2 B4 B1 B3 | R1 R2 R3 R4"},
    {"Y-", "R1 R2 R3 R4 | F2 F4 F1 F3 | D1 D2 D3 D4 | U4 U3 U2 U1 | B3 B1 B4 B2 | L4 L3 L2 L1"},
    {"Z+", "F3 F1 F4 F2 | D3 D1 D4 D2 | R3 R1 R4 R2 | L2 L4 L1 L3 | U3 U1 U4 U2 | B3 B1 B4 B2"},
    {"Z-", "B2 B4 B1 B3 | U2 U4 U1 U3 | R2 R4 R1 R3 | L3 L1 L4 L2 | D2 D4 D1 D3 | F2 F4 F1 F3"},
    // clang-format on
}};

constexpr MoveRow parseSources(const char* text) {
    MoveRow row{};
    int d = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '|') continue;
        const int slot = slotIndex(p[0], p[1]);
        if (slot < 0 || d >= kSlotCount) throw std::logic_error("bad move table");
        row[d++] = static_cast<std::uint8_t>(slot);
        ++p;
    }
    if (d != kSlotCount) throw std::logic_error("short move table row");
    return row;
}

constexpr std::array<QuarterMove, 18> buildMoves() {
    std::array<QuarterMove, 18> moves{};
    for (std::size_t m = 0; m < kMoveTexts.size(); ++m) {
        moves[m] = {kMoveTexts[m].name[0], kMoveTexts[m].name[1],
                    parseSources(kMoveTexts[m].sources)};
    }
    return moves;
}

constexpr std::array<QuarterMove, 18> kQuarterMoves = buildMoves();

// The place 0..8 of each move letter in "UDFBRLXYZ", -1 for any other byte.
constexpr std::array<std::int8_t, 256> kLetterPlace = [] {
    std::array<std::int8_t, 256> place{};
    place.fill(-1);
    constexpr std::string_view kLetters = "UDFBRLXYZ";
    for (std::size_t l = 0; l < kLetters.size(); ++l) {
        place[static_cast<unsigned char>(kLetters[l])] = static_cast<std::int8_t>(l);
    }
    return place;
}();

// The row of a quarter move by its place in kQuarterMoves (letters in the
// order U D F B R L X Y Z, "+" before "-"), or nullptr. Every turn of every
// formula comes through here, so it indexes instead of searching.
const MoveRow* quarterMoveRow(std::string_view letter, std::string_view modifier) {
    if (letter.size() != 1 || modifier.size() != 1) return nullptr;
    const char m = modifier[0];
    if (m != '+' && m != '-') return nullptr;
    const int l = kLetterPlace[static_cast<unsigned char>(letter[0])];
    if (l < 0) return nullptr;
    return &kQuarterMoves[static_cast<std::size_t>(l) * 2 + (m == '-' ? 1 : 0)].source;
}

static_assert([] {
    for (std::size_t m = 0; m < kQuarterMoves.size(); ++m) {
        if (kQuarterMoves[m].letter != "UDFBRLXYZ"[m / 2]) return false;
        if (kQuarterMoves[m].modifier != (m % 2 == 0 ? '+' : '-')) return false;
    }
    return true;
}());

}  // namespace

const std::array<QuarterMove, 18>& quarterMoves() {
    return kQuarterMoves;
}

std::optional<MoveRow> findQuarterMove(std::string_view letter, std::string_view modifier) {
    if (const MoveRow* row = quarterMoveRow(letter, modifier)) return *row;
    return std::nullopt;
}

void applyMoveRow(const MoveRow& row, const Stickers& snapshot, Stickers& live) {
    // Every slot is read and written, an unmoved one with its own colour: a
    // branch on the row would be mispredicted at every move, as the rows differ.
    for (int d = 0; d < kSlotCount; ++d) {
        const auto movedMask = -static_cast<std::uint32_t>(row[d] != d);
        const auto moved = static_cast<std::uint32_t>(snapshot[row[d]]);
        const auto kept = static_cast<std::uint32_t>(live[d]);
        live[d] = static_cast<ColorCode>((moved & movedMask) | (kept & ~movedMask));
    }
}

void turnFace(std::string_view letter, std::string_view modifier, const Stickers& snapshot,
              Stickers& live) {
    if (letter.size() != 1 || letter[0] == 'X' || letter[0] == 'Y' || letter[0] == 'Z') return;
    if (const MoveRow* row = quarterMoveRow(letter, modifier)) applyMoveRow(*row, snapshot, live);
}

void turnCube(std::string_view letter, std::string_view modifier, const Stickers& snapshot,
              Stickers& live) {
    if (letter.size() != 1 || (letter[0] != 'X' && letter[0] != 'Y' && letter[0] != 'Z')) return;
    if (const MoveRow* row = quarterMoveRow(letter, modifier)) applyMoveRow(*row, snapshot, live);
}

void applyQuarterMove(std::string_view letter, std::string_view modifier, Stickers& stickers) {
    if (const MoveRow* row = quarterMoveRow(letter, modifier)) {
        const Stickers before = stickers;
        applyMoveRow(*row, before, stickers);
    }
}

}  // namespace tekora
