#pragma once
// Screen geometry is given in twips; the program draws at 15 twips a pixel
// whatever the screen, for lines, fill points and window places alike.

namespace tekora {

inline constexpr int kTwipsPerPixel = 15;

}  // namespace tekora
