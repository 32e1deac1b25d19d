#pragma once
// The six sticker colours and their one-letter names.
//
// A ColorCode is laid out 0x00BBGGRR (blue in the high byte), the way the
// cube's colours are written to the saved-state file. Red is 224, not 255.

#include <array>
#include <cstdint>
#include <string>

namespace tekora {

using ColorCode = std::int32_t;

inline constexpr ColorCode colorW = 0xFFFFFF;  // white
inline constexpr ColorCode colorR = 0x0000E0;  // red
inline constexpr ColorCode colorB = 0xFF0000;  // blue
inline constexpr ColorCode colorO = 0x0080FF;  // orange
inline constexpr ColorCode colorG = 0x00C000;  // green
inline constexpr ColorCode colorY = 0x00FFFF;  // yellow

struct PaletteEntry {
    ColorCode color;
    char letter;
};

// In the order the corner names are looked up: the first equal entry wins.
inline constexpr std::array<PaletteEntry, 6> kPalette{{
    {colorW, 'W'},
    {colorR, 'R'},
    {colorB, 'B'},
    {colorO, 'O'},
    {colorG, 'G'},
    {colorY, 'Y'},
}};

namespace palette_detail {
// Two slices of the colour's bits pick one of 16 buckets; the palette's six
// colours fall into six different ones (checked below), so a look-up is one
// table read and one compare, with no branch that depends on the colour.
constexpr unsigned bucket(ColorCode color) {
    const auto bits = static_cast<std::uint32_t>(color);
    return ((bits >> 13) ^ (bits >> 21)) & 15u;
}

constexpr std::array<std::int8_t, 16> kBuckets = [] {
    std::array<std::int8_t, 16> buckets{};
    buckets.fill(-1);
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (buckets[bucket(kPalette[i].color)] >= 0) throw "two palette colours share a bucket";
        buckets[bucket(kPalette[i].color)] = static_cast<std::int8_t>(i);
    }
    return buckets;
}();
}  // namespace palette_detail

// The place 0..5 of a colour in kPalette, or -1 when it is no palette colour.
// Runs for every sticker whenever the corners are named or a cube is checked.
constexpr int paletteIndex(ColorCode color) {
    const int i = palette_detail::kBuckets[palette_detail::bucket(color)];
    return i >= 0 && kPalette[static_cast<std::size_t>(i)].color == color ? i : -1;
}

// The letter of a palette colour, or "" when the value is no palette colour.
std::string colorLetter(ColorCode color);

}  // namespace tekora
