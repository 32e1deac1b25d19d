#include "position_enumeration.h"

#include <array>
#include <string_view>
#include <vector>

#include "model/corner_identification.h"
#include "model/turn_tables.h"

namespace tekora::testing {
namespace {

constexpr int kMoving = 7;
constexpr std::uint32_t kTwists = 729;  // 3^6
// Corner positions 0..7 (UFR ... DFL) of the seven pieces that move.
constexpr std::array<int, kMoving> kMovingCorners{0, 1, 2, 3, 4, 5, 7};
constexpr int kFixedCorner = 6;  // down-back-left
constexpr std::array<std::uint32_t, kMoving> kFactorial{1, 1, 2, 6, 24, 120, 720};

// The slots of each corner, up-or-down sticker first, then round the corner
// the same way for every corner: the down layer's reading order runs the
// other way round, so its last two slots change places.
constexpr std::array<std::array<int, 3>, kCornerCount> kRound = [] {
    std::array<std::array<int, 3>, kCornerCount> round = kCornerSlots;
    for (int p = 4; p < kCornerCount; ++p) std::swap(round[p][1], round[p][2]);
    return round;
}();

// The work is done on cubes whose "colours" are the numbers 0..5 of the start
// faces (Face order): the moves only copy values, so the model's turn tables
// turn them unchanged, and a number indexes a table where a colour cannot.
constexpr int kNoColour = 6;

int colourNumber(ColorCode colour) {
    int number = 0;
    while (number < kNoColour && kStartFaceColors[number] != colour) ++number;
    return number;
}

const Stickers& solvedNumbers() {
    static const Stickers solved = [] {
        Stickers numbers = solvedCube().stickers;
        for (ColorCode& sticker : numbers) sticker = colourNumber(sticker);
        return numbers;
    }();
    return solved;
}

using Round = std::array<int, 3>;  // colour numbers round a corner

// Each piece's colours round its home corner, as the solved cube shows them.
Round homeRound(int corner) {
    Round round{};
    for (int k = 0; k < 3; ++k) round[k] = solvedNumbers()[kRound[corner][k]];
    return round;
}

// What three colours read round a corner (numbers 0..6 each, 7 x 7 x 7) are:
// the moving piece 0..6 (as kMovingCorners) and its twist, the place of its
// up-or-down colour; piece -1 for colours that make up no moving piece, or a
// mirrored one.
struct Reading {
    int piece = -1;
    int twist = 0;
};

constexpr int readingIndex(int first, int second, int third) {
    return (first * 7 + second) * 7 + third;
}

const std::array<Reading, 343>& readings() {
    static const std::array<Reading, 343> table = [] {
        std::array<Reading, 343> t{};
        for (int piece = 0; piece < kMoving; ++piece) {
            const Round home = homeRound(kMovingCorners[piece]);
            for (int twist = 0; twist < 3; ++twist) {
                Round read{};
                for (int k = 0; k < 3; ++k) read[(k + twist) % 3] = home[k];
                t[readingIndex(read[0], read[1], read[2])] = {piece, twist};
            }
        }
        return t;
    }();
    return table;
}

// Set bits of each 7-bit set of pieces.
constexpr std::array<std::uint8_t, 128> kPieceCount = [] {
    std::array<std::uint8_t, 128> count{};
    for (unsigned set = 0; set < 128; ++set) {
        for (unsigned bits = set; bits != 0; bits &= bits - 1) ++count[set];
    }
    return count;
}();

Stickers numbersOfPosition(std::uint32_t number) {
    std::uint32_t rank = number / kTwists;
    std::uint32_t twistCode = number % kTwists;
    std::array<bool, kMoving> used{};
    Stickers numbers = solvedNumbers();
    int twistSum = 0;
    for (int i = 0; i < kMoving; ++i) {
        std::uint32_t skip = rank / kFactorial[kMoving - 1 - i];
        rank %= kFactorial[kMoving - 1 - i];
        int piece = 0;
        while (used[piece] || skip > 0) {
            if (!used[piece]) --skip;
            ++piece;
        }
        used[piece] = true;
        int twist = 0;
        if (i < kMoving - 1) {
            twist = static_cast<int>(twistCode % 3);
            twistCode /= 3;
            twistSum += twist;
        } else {
            twist = (3 - twistSum % 3) % 3;
        }
        const Round& slots = kRound[kMovingCorners[i]];
        const Round home = homeRound(kMovingCorners[piece]);
        for (int k = 0; k < 3; ++k) numbers[slots[(k + twist) % 3]] = home[k];
    }
    return numbers;
}

std::optional<std::uint32_t> numberOfPosition(const Stickers& numbers) {
    static const Round fixedHome = homeRound(kFixedCorner);
    for (int k = 0; k < 3; ++k) {
        if (numbers[kRound[kFixedCorner][k]] != fixedHome[k]) return std::nullopt;
    }
    const auto& table = readings();
    auto colour = [&](int slot) {
        const int n = numbers[slot];
        return n >= 0 && n < kNoColour ? n : kNoColour;
    };
    unsigned usedPieces = 0;
    std::uint32_t rank = 0;
    std::uint32_t twistCode = 0;
    std::uint32_t twistScale = 1;
    int twistSum = 0;
    for (int i = 0; i < kMoving; ++i) {
        const Round& slots = kRound[kMovingCorners[i]];
        const Reading read =
            table[readingIndex(colour(slots[0]), colour(slots[1]), colour(slots[2]))];
        if (read.piece < 0) return std::nullopt;
        const unsigned bit = 1u << read.piece;
        if ((usedPieces & bit) != 0) return std::nullopt;
        // The pieces not yet placed that are smaller: the permutation's digit.
        const auto smallerLeft =
            static_cast<std::uint32_t>(read.piece - kPieceCount[usedPieces & (bit - 1)]);
        rank += smallerLeft * kFactorial[kMoving - 1 - i];
        usedPieces |= bit;
        twistSum += read.twist;
        if (i < kMoving - 1) {
            twistCode += static_cast<std::uint32_t>(read.twist) * twistScale;
            twistScale *= 3;
        }
    }
    if (twistSum % 3 != 0) return std::nullopt;
    return rank * kTwists + twistCode;
}

}  // namespace

Stickers positionStickers(std::uint32_t number) {
    Stickers stickers = numbersOfPosition(number);
    for (ColorCode& sticker : stickers) sticker = kStartFaceColors[sticker];
    return stickers;
}

std::optional<std::uint32_t> positionNumber(const Stickers& stickers) {
    Stickers numbers = stickers;
    for (ColorCode& sticker : numbers) sticker = colourNumber(sticker);
    return numberOfPosition(numbers);
}

NumberingProof proveNumberingIsTheGroup() {
    std::vector<MoveRow> generators;
    for (const char* move : {"U+", "U-", "R+", "R-", "F+", "F-"}) {
        generators.push_back(
            *findQuarterMove(std::string_view(move, 1), std::string_view(move + 1, 1)));
    }
    NumberingProof proof;
    std::vector<std::uint8_t> seen(kEveryPosition);
    const std::optional<std::uint32_t> start = numberOfPosition(solvedNumbers());
    if (!start || numbersOfPosition(*start) != solvedNumbers()) {
        ++proof.misread;
        return proof;
    }
    seen[*start] = 1;
    proof.reached = 1;
    std::vector<std::uint32_t> current{*start};
    std::vector<std::uint32_t> next;
    proof.depth = -1;
    while (!current.empty()) {
        ++proof.depth;
        next.clear();
        for (const std::uint32_t number : current) {
            const Stickers from = numbersOfPosition(number);
            for (const MoveRow& row : generators) {
                Stickers to = from;
                applyMoveRow(row, from, to);
                const std::optional<std::uint32_t> reached = numberOfPosition(to);
                if (!reached) {
                    ++proof.unnumbered;
                    continue;
                }
                if (seen[*reached] != 0) continue;
                seen[*reached] = 1;
                ++proof.reached;
                if (numbersOfPosition(*reached) != to) ++proof.misread;
                next.push_back(*reached);
            }
        }
        current.swap(next);
    }
    return proof;
}

}  // namespace tekora::testing
