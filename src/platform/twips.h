#pragma once
// Screen geometry is given in twips, the unit of the settings file and of the
// window layouts; the program draws at 15 twips a pixel whatever the screen,
// for lines, fill points and window places alike.

#include <algorithm>
#include <cmath>
#include <limits>

namespace tekora {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel, halves away from zero
// (saturating at the int range; NaN gives 0).
inline int twipsToPixels(double twips) {
    if (std::isnan(twips)) return 0;
    const double pixels = std::round(twips / kTwipsPerPixel);
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(pixels, kMin, kMax));
}

// Pixels to twips (saturating at the int range).
inline int pixelsToTwips(int pixels) {
    const long long twips = static_cast<long long>(pixels) * kTwipsPerPixel;
    return static_cast<int>(std::clamp<long long>(twips, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace tekora
