#include "display/drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tekora {

QRgb toQRgb(ColorCode color) {
    const int red = color & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = (color >> 16) & 0xFF;
    return qRgb(red, green, blue);
}

ColorCode toColorCode(QRgb rgb) {
    return static_cast<ColorCode>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

int twipsToPixel(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

DrawingSurface::DrawingSurface(int widthPx, int heightPx)
    : image_(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32),
      marks_(static_cast<std::size_t>(image_.width()) * image_.height(), 0) {
    image_.fill(toQRgb(kBackgroundColor));
}

void DrawingSurface::setObserver(std::function<void(const QRect&)> observer) {
    observer_ = std::move(observer);
}

void DrawingSurface::changed(const QRect& area) {
    const QRect visible = area & image_.rect();
    if (observer_ && !visible.isEmpty()) observer_(visible);
}

void DrawingSurface::clear() {
    image_.fill(toQRgb(kBackgroundColor));
    current_ = {0, 0};
    changed(image_.rect());
}

void DrawingSurface::stamp(int x, int y, QRgb rgb) {
    for (int dy = 0; dy < 2; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= image_.height()) continue;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x + dx;
            if (px >= 0 && px < image_.width()) row[px] = rgb;
        }
    }
}

void DrawingSurface::line(double x1, double y1, double x2, double y2) {
    int ax = twipsToPixel(x1), ay = twipsToPixel(y1);
    int bx = twipsToPixel(x2), by = twipsToPixel(y2);
    current_ = {x2, y2};
    // The same pixels whichever way round the line is given.
    if (std::pair(bx, by) < std::pair(ax, ay)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const QRgb black = toQRgb(kOutlineColor);
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int error = dx + dy;
    int x = ax, y = ay;
    while (true) {
        stamp(x, y, black);
        if (x == bx && y == by) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    changed(QRect(QPoint(std::min(ax, bx), std::min(ay, by)),
                  QPoint(std::max(ax, bx) + 1, std::max(ay, by) + 1)));
}

void DrawingSurface::lineTo(double x, double y) {
    line(current_.x(), current_.y(), x, y);
}

void DrawingSurface::lineBy(double x, double y, double dx, double dy) {
    line(x, y, x + dx, y + dy);
}

void DrawingSurface::fillRect(double x1, double y1, double x2, double y2, ColorCode color) {
    const QRect area = QRect(QPoint(twipsToPixel(x1), twipsToPixel(y1)),
                             QPoint(twipsToPixel(x2), twipsToPixel(y2)))
                           .normalized() &
                       image_.rect();
    const QRgb rgb = toQRgb(color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, rgb);
    }
    changed(area);
}

void DrawingSurface::floodFill(int xTwips, int yTwips, ColorCode fill) {
    const int seedX = twipsToPixel(xTwips), seedY = twipsToPixel(yTwips);
    if (!image_.rect().contains(seedX, seedY)) return;
    const QRgb border = toQRgb(kOutlineColor);
    const int width = image_.width(), height = image_.height();
    auto pixel = [&](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(image_.scanLine(y))[x];
    };
    if (pixel(seedX, seedY) == border) return;

    if (++generation_ == 0) {  // wrapped: start the marks afresh
        std::fill(marks_.begin(), marks_.end(), 0);
        generation_ = 1;
    }
    auto open = [&](int x, int y) {
        return pixel(x, y) != border &&
               marks_[static_cast<std::size_t>(y) * width + x] != generation_;
    };
    const QRgb rgb = toQRgb(fill);
    int left = seedX, right = seedX, top = seedY, bottom = seedY;

    // Scan-line fill: paint a whole run, then queue the runs above and below it.
    pending_.clear();
    pending_.push_back({seedX, seedY});
    while (!pending_.empty()) {
        const QPoint seed = pending_.back();
        pending_.pop_back();
        const int y = seed.y();
        if (!open(seed.x(), y)) continue;
        int runLeft = seed.x(), runRight = seed.x();
        while (runLeft > 0 && open(runLeft - 1, y)) --runLeft;
        while (runRight < width - 1 && open(runRight + 1, y)) ++runRight;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        auto* mark = &marks_[static_cast<std::size_t>(y) * width];
        for (int x = runLeft; x <= runRight; ++x) {
            row[x] = rgb;
            mark[x] = generation_;
        }
        left = std::min(left, runLeft);
        right = std::max(right, runRight);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int x = runLeft; x <= runRight; ++x) {
                const bool isOpen = open(x, ny);
                if (isOpen && !inRun) pending_.push_back({x, ny});
                inRun = isOpen;
            }
        }
    }
    changed(QRect(QPoint(left, top), QPoint(right, bottom)));
}

}  // namespace tekora
