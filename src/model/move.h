#pragma once
// The 27 moves of the program's notation as a type: a face turn (U D F B R L)
// or a whole-cube turn (X Y Z), each clockwise ("+"), anticlockwise ("-") or
// half way ("2"), in the senses of cube_state.h. Formulas stay text; code that
// reasons about moves (the cube of pieces, the shortest solutions) names them
// by this type and writes them as text only where a formula is made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tekora {

// Letters in the order of the turn tables (U D F B R L X Y Z), each "+", "-",
// "2": a move's value is its letter's place times 3 plus its sense's.
// clang-format off
enum class Move : std::uint8_t {
    UPlus, UMinus, UHalf,
    DPlus, DMinus, DHalf,
    FPlus, FMinus, FHalf,
    BPlus, BMinus, BHalf,
    RPlus, RMinus, RHalf,
    LPlus, LMinus, LHalf,
    XPlus, XMinus, XHalf,
    YPlus, YMinus, YHalf,
    ZPlus, ZMinus, ZHalf,
};
// clang-format on

inline constexpr int kMoveCount = 27;

namespace move_detail {
inline constexpr std::string_view kLetters = "UDFBRLXYZ";
inline constexpr std::string_view kSenses = "+-2";
// The notation of every move, two characters each.
inline constexpr std::array<char, 2 * kMoveCount> kTexts = [] {
    std::array<char, 2 * kMoveCount> texts{};
    for (std::size_t m = 0; m < kMoveCount; ++m) {
        texts[2 * m] = kLetters[m / 3];
        texts[2 * m + 1] = kSenses[m % 3];
    }
    return texts;
}();
}  // namespace move_detail

// The move's place 0..26 in the order of the enum, for indexing tables.
constexpr int moveIndex(Move move) {
    return static_cast<int>(move);
}

// "U+", "R2", "Z-": the move in the program's notation.
constexpr std::string_view moveText(Move move) {
    return {move_detail::kTexts.data() + 2 * moveIndex(move), 2};
}

// The move a letter and a modifier name, matched exactly: "u", "U'" and the
// like name none.
constexpr std::optional<Move> moveNamed(char letter, char modifier) {
    const std::size_t l = move_detail::kLetters.find(letter);
    const std::size_t s = move_detail::kSenses.find(modifier);
    if (l == std::string_view::npos || s == std::string_view::npos) return std::nullopt;
    return static_cast<Move>(l * 3 + s);
}

// The pair of characters of a formula ("R+U-F2", two characters a move) that
// names no move, counted from 1 by move, or nothing when every pair is a move.
constexpr std::optional<std::size_t> firstBadMove(std::string_view formula) {
    for (std::size_t i = 0; i < formula.size(); i += 2) {
        if (i + 1 >= formula.size() || !moveNamed(formula[i], formula[i + 1])) return i / 2 + 1;
    }
    return std::nullopt;
}

}  // namespace tekora
