#pragma once
// The persistent picture the cube is drawn on: an off-screen image in pixels,
// addressed in twips (1 pixel = 15 twips), drawn without antialiasing so that
// black outlines bound the flood fills exactly.
//
// The picture never holds more than a dozen colours (the background, black,
// the faces' colours), so it keeps a byte a pixel and a colour table: a
// quarter of the memory of 32-bit pixels, and a quarter of the bytes to
// write in each fill.
//
// Lines are black and 2 pixels wide: each pixel of the line between the two
// rounded end points is stamped as a 2x2 block (the pixel and its right and
// lower neighbours). Such a line always separates the regions on its two sides
// for the 4-connected flood fill.
//
// On a screen scaled by the window system (device pixel ratio 1.25, 2, ...)
// the image has that many more pixels each way and everything is drawn at the
// screen's resolution: places are still given in twips, a twip is `scale`/15
// image pixels, and lines are 2 x `scale` image pixels wide (at least 2). At
// scale 1 this is the plain picture above, pixel for pixel.

#include <QColor>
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
inline QColor toQColor(ColorCode color) {
    return QColor::fromRgb(toQRgb(color));
}

class DrawingSurface {
  public:
    // A picture of widthPx x heightPx pixels of the window, `scale` image
    // pixels to each.
    DrawingSurface(int widthPx, int heightPx, double scale = 1.0);

    // What clear() paints: the main window's pale green unless the owner's
    // window has another back colour. Setting it blanks the picture.
    void setBackground(ColorCode background);
    ColorCode background() const { return background_; }

    // Image pixels to a pixel of the window.
    double scale() const { return scale_; }
    // The size in pixels of the window, whatever the scale.
    QSize logicalSize() const { return logicalSize_; }
    // A new scale: the picture is blank afterwards and must be drawn again.
    void rescale(double scale);
    // Twips to the nearest image pixel.
    int toImagePixel(double twips) const;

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

    // The picture as the screen shows it, in 32-bit pixels (a converted copy).
    QImage image() const;
    // The picture as kept: a byte a pixel into its colour table. Painting it
    // gives exactly the pixels of image().
    const QImage& indexedImage() const { return image_; }
    QPointF currentPoint() const { return current_; }

    // Off: every drawing step is pushed to the screen at once (the observer
    // repaints synchronously). On (the default): the picture reaches the screen
    // when events are processed.
    void setPersistent(bool on) { persistent_ = on; }
    bool persistent() const { return persistent_; }
    // Told of every changed area, in image pixels; a widget repaints from it.
    void setObserver(std::function<void(const QRect& changedPx)> observer);

  private:
    // The pixels, row after row, `stride_` bytes apart.
    uchar* pixels();
    // Every pixel to the background; the table holds the background alone.
    void blank();
    // The colour's place in the colour table, added when it is new.
    uchar paletteIndex(ColorCode color);
    // Frees the table's places that no pixel uses any more.
    void dropUnusedColours();
    void stamp(uchar* pixels, int x, int y, uchar index);
    QPoint fillSeed(int xTwips, int yTwips) const;
    void changed(const QRect& area);

    QSize logicalSize_;
    double scale_ = 1.0;
    int penBlock_ = 2;  // side of the square stamped for each pixel of a line
    QImage image_;      // Format_Indexed8
    int stride_ = 0;
    std::vector<QRgb> colours_;  // the image's colour table, kept for quick lookups
    ColorCode background_ = kBackgroundColor;
    QPointF current_{0, 0};
    bool persistent_ = true;
    std::function<void(const QRect&)> observer_;
    // Flood fill bookkeeping: a bit a pixel, set once the running fill has
    // painted it, cleared over the fill's bounding box when the fill ends.
    // A bit rather than a byte keeps them to a few pages of memory.
    std::vector<std::uint64_t> marks_;
    int markWords_ = 0;  // words a row
    std::vector<QPoint> pending_;
};

}  // namespace tekora
