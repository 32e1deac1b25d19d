#pragma once
// The persistent picture the cube is drawn on: an off-screen image in pixels,
// addressed in twips (1 pixel = 15 twips), drawn without antialiasing so that
// black outlines bound the flood fills exactly.
//
// Lines are black and 2 pixels wide: each pixel of the line between the two
// rounded end points is stamped as a 2x2 block (the pixel and its right and
// lower neighbours). Such a line always separates the regions on its two sides
// for the 4-connected flood fill.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/palette.h"
#include "platform/twips.h"

namespace tekora {

inline constexpr ColorCode kBackgroundColor = 0xC0FFC0;  // pale green
inline constexpr ColorCode kOutlineColor = 0x000000;

// 0x00BBGGRR -> Qt's 0xAARRGGBB (red is the low byte of a ColorCode).
QRgb toQRgb(ColorCode color);
ColorCode toColorCode(QRgb rgb);

// Twips to the nearest pixel.
int twipsToPixel(double twips);

class DrawingSurface {
  public:
    DrawingSurface(int widthPx, int heightPx);

    // Whole surface to the background colour; the current point goes to (0, 0).
    void clear();
    // Black line; its end becomes the current point.
    void line(double x1, double y1, double x2, double y2);
    void lineTo(double x, double y);
    void lineBy(double x, double y, double dx, double dy);
    // Solid rectangle, both corners included.
    void fillRect(double x1, double y1, double x2, double y2, ColorCode color);
    // Paints the 4-connected region of non-black pixels around the pixel nearest
    // to the point; nothing when that pixel is black or off the surface.
    void floodFill(int xTwips, int yTwips, ColorCode fill);

    const QImage& image() const { return image_; }
    QPointF currentPoint() const { return current_; }

    // Off: every drawing step is pushed to the screen at once (the observer
    // repaints synchronously). On (the default): the picture reaches the screen
    // when events are processed.
    void setPersistent(bool on) { persistent_ = on; }
    bool persistent() const { return persistent_; }
    // Told of every changed area, in pixels; a widget repaints from it.
    void setObserver(std::function<void(const QRect& changedPx)> observer);

  private:
    void stamp(int x, int y, QRgb rgb);
    void changed(const QRect& area);

    QImage image_;
    QPointF current_{0, 0};
    bool persistent_ = true;
    std::function<void(const QRect&)> observer_;
    // Flood fill bookkeeping: a pixel belongs to the running fill when its
    // mark equals the fill's generation, so nothing needs clearing between fills.
    std::vector<std::uint32_t> marks_;
    std::uint32_t generation_ = 0;
    std::vector<QPoint> pending_;
};

}  // namespace tekora
