#pragma once
// Screen geometry of the cube drawing, in twips (origin top-left of the main
// window's client area, y downwards, 15 twips to the pixel).
//
// The cube is the solid -1 <= X, Y, Z <= 1 with X towards R, Y towards U and Z
// towards F. The main view draws the point (X, Y, Z) at
//     x = mainOrigin.x + 600 (X - Z)
//     y = mainOrigin.y + 1300 + 300 (X + Z) - 700 Y
// so the viewer looks along (1, 6/7, 1): a face is seen when its outward normal
// n has n . (1, 6/7, 1) > 0. The mirror x -> -x about mainOrigin exchanges X
// and Z. The three side views show the hidden faces through the cube: the face
// X = -1 moved by (-1800, -400) (left view), Z = -1 moved by (+1800, -400)
// (back view) and Y = -1 moved by (0, +1600) (down view), so they appear
// mirrored compared with looking at them from outside.

#include <QPoint>
#include <QPointF>
#include <array>

#include "display/vec3.h"
#include "model/cube_state.h"

namespace tekora {

inline constexpr QPoint mainOrigin{4800, 1200};      // up-back-left corner, top of U
inline constexpr QPoint leftViewOrigin{3000, 800};   // up-back-left corner
inline constexpr QPoint backViewOrigin{6600, 800};   // up-back-left corner
inline constexpr QPoint downViewOrigin{4800, 4200};  // down-back-left corner

inline constexpr ColorCode interiorColor = 0x404040;  // the cube's inside, seen while turning

// Offset from mainOrigin of a point of the cube in the main view.
constexpr QPointF projectOffset(const Vec3& p) {
    return {600.0 * (p.x - p.z), 1300.0 + 300.0 * (p.x + p.z) - 700.0 * p.y};
}
inline constexpr Vec3 kViewDirection{1.0, 6.0 / 7.0, 1.0};

// Where each slot's fill point lies: a view origin and the offset from it,
// in slot order U1..U4 F1..F4 R1..R4 L1..L4 B1..B4 D1..D4.
struct StickerPlace {
    QPoint origin;
    QPoint offset;
    constexpr QPoint point() const { return origin + offset; }
};

inline constexpr std::array<StickerPlace, kSlotCount> kStandardStickerPlaces{{
    {mainOrigin, {0, 300}},          // U1 UBL
    {mainOrigin, {600, 600}},        // U2 UBR
    {mainOrigin, {-600, 600}},       // U3 UFL
    {mainOrigin, {0, 900}},          // U4 UFR
    {mainOrigin, {-300, 1400}},      // F1 UFR
    {mainOrigin, {-300, 2100}},      // F2 DFR
    {mainOrigin, {-900, 1100}},      // F3 UFL
    {mainOrigin, {-900, 1800}},      // F4 DFL
    {mainOrigin, {900, 1100}},       // R1 UBR
    {mainOrigin, {900, 1800}},       // R2 DBR
    {mainOrigin, {300, 1400}},       // R3 UFR
    {mainOrigin, {300, 2100}},       // R4 DFR
    {leftViewOrigin, {-900, 800}},   // L1 UFL
    {leftViewOrigin, {-900, 1500}},  // L2 DFL
    {leftViewOrigin, {-300, 500}},   // L3 UBL
    {leftViewOrigin, {-300, 1200}},  // L4 DBL
    {backViewOrigin, {300, 500}},    // B1 UBL
    {backViewOrigin, {300, 1200}},   // B2 DBL
    {backViewOrigin, {900, 800}},    // B3 UBR
    {backViewOrigin, {900, 1500}},   // B4 DBR
    {downViewOrigin, {600, 600}},    // D1 DBR
    {downViewOrigin, {0, 300}},      // D2 DBL
    {downViewOrigin, {0, 900}},      // D3 DFR
    {downViewOrigin, {-600, 600}},   // D4 DFL
}};

// The part of the picture the outline erases before drawing: everything around
// the main view, none of the side views.
inline constexpr QPoint kOutlineEraseFrom{-1300, -100};
inline constexpr QPoint kOutlineEraseTo{1300, 2700};

// One row of the outline: for i = 0, 1, 2 a segment drawn from
//     origin + (kx * 600 i + x0, ky * 300 i + kc * 700 i + y0)
// by the offset, which gives the six lines of one 2x2 grid with the next row.
struct OutlineStep {
    QPoint origin;
    int kx, x0, ky, kc, y0;
    QPoint offset;
};

inline constexpr std::array<OutlineStep, 12> kOutlineSteps{{
    {mainOrigin, 1, 0, 1, 0, 0, {-1200, 600}},       // U
    {mainOrigin, -1, 0, 1, 0, 0, {1200, 600}},       // U
    {mainOrigin, 1, -1200, 1, 0, 600, {0, 1400}},    // F, vertical
    {mainOrigin, 0, -1200, 0, 1, 600, {1200, 600}},  // F, slanted
    {mainOrigin, -1, 1200, 1, 0, 600, {0, 1400}},    // R, vertical
    {mainOrigin, 0, 1200, 0, 1, 600, {-1200, 600}},  // R, slanted
    {leftViewOrigin, -1, 0, 1, 0, 0, {0, 1400}},     // left view, vertical
    {leftViewOrigin, 0, 0, 0, 1, 0, {-1200, 600}},   // left view, slanted
    {backViewOrigin, 1, 0, 1, 0, 0, {0, 1400}},      // back view, vertical
    {backViewOrigin, 0, 0, 0, 1, 0, {1200, 600}},    // back view, slanted
    {downViewOrigin, 1, 0, 1, 0, 0, {-1200, 600}},   // down view
    {downViewOrigin, -1, 0, 1, 0, 0, {1200, 600}},   // down view
}};

constexpr QPoint outlineStart(const OutlineStep& step, int i) {
    return step.origin +
           QPoint(step.kx * 600 * i + step.x0, step.ky * 300 * i + step.kc * 700 * i + step.y0);
}

}  // namespace tekora
