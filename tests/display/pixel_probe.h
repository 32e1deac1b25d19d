#pragma once
// Reading the rendered picture back: pixels at twip positions, colour names for
// messages, and the search for enclosed background ("holes" nothing painted).

#include <QImage>
#include <QPoint>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "display/drawing_surface.h"

namespace tekora::testing {

inline QPoint pixelOf(QPointF twips) {
    return {static_cast<int>(std::lround(twips.x() / 15.0)),
            static_cast<int>(std::lround(twips.y() / 15.0))};
}

inline ColorCode colorAtPixel(const QImage& image, QPoint px) {
    return toColorCode(image.pixel(px)) & 0xFFFFFF;
}

inline ColorCode colorAtTwips(const QImage& image, QPointF twips) {
    return colorAtPixel(image, pixelOf(twips));
}

// Reads a picture's pixels as QImage::pixel() gives them, through row pointers
// into one ARGB32 copy: comparing whole frames call by call is most of a
// pixel test's time otherwise.
class PixelRows {
  public:
    explicit PixelRows(const QImage& image) : image_(image.convertToFormat(QImage::Format_ARGB32)) {
        rows_.reserve(static_cast<std::size_t>(image_.height()));
        for (int y = 0; y < image_.height(); ++y)
            rows_.push_back(reinterpret_cast<const QRgb*>(image_.constScanLine(y)));
    }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QRgb* row(int y) const { return rows_[static_cast<std::size_t>(y)]; }

  private:
    QImage image_;
    std::vector<const QRgb*> rows_;
};

inline std::string hex(ColorCode color) {
    char text[16];
    std::snprintf(text, sizeof text, "&H%06X", static_cast<unsigned>(color));
    return text;
}

// Background pixels inside `area` that the background around `area` cannot
// reach through 4-connected background pixels: places enclosed by outlines that
// no fill painted.
inline std::vector<QPoint> enclosedBackground(const QImage& image, const QRect& area) {
    const QRgb background = toQRgb(kBackgroundColor);
    const QRect box = area.adjusted(-1, -1, 1, 1) & image.rect();
    std::vector<char> reached(static_cast<std::size_t>(box.width()) * box.height(), 0);
    auto index = [&](QPoint p) {
        return static_cast<std::size_t>(p.y() - box.top()) * box.width() + (p.x() - box.left());
    };
    std::vector<QPoint> stack;
    for (int x = box.left(); x <= box.right(); ++x) {
        stack.push_back({x, box.top()});
        stack.push_back({x, box.bottom()});
    }
    for (int y = box.top(); y <= box.bottom(); ++y) {
        stack.push_back({box.left(), y});
        stack.push_back({box.right(), y});
    }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!box.contains(p) || reached[index(p)] || image.pixel(p) != background) continue;
        reached[index(p)] = 1;
        stack.push_back(p + QPoint(1, 0));
        stack.push_back(p + QPoint(-1, 0));
        stack.push_back(p + QPoint(0, 1));
        stack.push_back(p + QPoint(0, -1));
    }
    std::vector<QPoint> holes;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixel(x, y) == background && !reached[index({x, y})]) holes.push_back({x, y});
        }
    }
    return holes;
}

}  // namespace tekora::testing
