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

// The letter of a palette colour, or "" when the value is no palette colour.
std::string ColorLetter(ColorCode color);

}  // namespace tekora
