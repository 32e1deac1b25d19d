#include "display/drawing_surface.h"

#include <algorithm>
#include <array>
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

DrawingSurface::DrawingSurface(int widthPx, int heightPx, double scale)
    : logicalSize_(std::max(1, widthPx), std::max(1, heightPx)) {
    rescale(scale);
}

void DrawingSurface::rescale(double scale) {
    scale_ = scale > 0 ? scale : 1.0;
    penBlock_ = std::max(2, static_cast<int>(std::lround(2 * scale_)));
    const auto imagePixels = [this](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels * scale_ - 1e-9)));
    };
    image_ = QImage(imagePixels(logicalSize_.width()), imagePixels(logicalSize_.height()),
                    QImage::Format_Indexed8);
    stride_ = static_cast<int>(image_.bytesPerLine());
    markWords_ = (image_.width() + 63) / 64;
    marks_.assign(static_cast<std::size_t>(markWords_) * image_.height(), 0);
    blank();
}

void DrawingSurface::blank() {
    // Every pixel is the background now: the table starts afresh with it alone.
    colours_.assign(1, toQRgb(background_));
    image_.setColorTable(QList<QRgb>(colours_.begin(), colours_.end()));
    image_.fill(0u);
    current_ = {0, 0};
}

QImage DrawingSurface::image() const {
    return image_.convertToFormat(QImage::Format_RGB32);
}

uchar DrawingSurface::paletteIndex(ColorCode color) {
    const QRgb rgb = toQRgb(color);
    auto known = std::find(colours_.begin(), colours_.end(), rgb);
    if (known == colours_.end() && colours_.size() == 256) {
        dropUnusedColours();
        known = std::find(colours_.begin(), colours_.end(), rgb);
    }
    if (known != colours_.end()) return static_cast<uchar>(known - colours_.begin());
    if (colours_.size() == 256) {
        // 256 colours in sight at once: never in this program's pictures. The
        // nearest one stands in rather than failing.
        const auto distance = [rgb](QRgb other) {
            return std::abs(qRed(rgb) - qRed(other)) + std::abs(qGreen(rgb) - qGreen(other)) +
                   std::abs(qBlue(rgb) - qBlue(other));
        };
        const auto nearest =
            std::min_element(colours_.begin(), colours_.end(),
                             [&](QRgb a, QRgb b) { return distance(a) < distance(b); });
        return static_cast<uchar>(nearest - colours_.begin());
    }
    colours_.push_back(rgb);
    image_.setColorCount(static_cast<int>(colours_.size()));
    image_.setColor(static_cast<int>(colours_.size()) - 1, rgb);
    return static_cast<uchar>(colours_.size() - 1);
}

void DrawingSurface::dropUnusedColours() {
    uchar* const bits = pixels();
    std::array<bool, 256> used{};
    for (int y = 0; y < image_.height(); ++y) {
        const uchar* row = bits + static_cast<std::ptrdiff_t>(y) * stride_;
        for (int x = 0; x < image_.width(); ++x) used[row[x]] = true;
    }
    std::array<uchar, 256> moved{};
    std::vector<QRgb> kept;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        if (!used[i]) continue;
        moved[i] = static_cast<uchar>(kept.size());
        kept.push_back(colours_[i]);
    }
    if (kept.size() == colours_.size()) return;
    for (int y = 0; y < image_.height(); ++y) {
        uchar* row = bits + static_cast<std::ptrdiff_t>(y) * stride_;
        for (int x = 0; x < image_.width(); ++x) row[x] = moved[row[x]];
    }
    colours_ = std::move(kept);
    image_.setColorTable(QList<QRgb>(colours_.begin(), colours_.end()));
}

void DrawingSurface::setBackground(ColorCode background) {
    background_ = background;
    clear();
}

int DrawingSurface::toImagePixel(double twips) const {
    if (scale_ == 1.0) return twipsToPixels(twips);
    return static_cast<int>(std::lround(twips * scale_ / kTwipsPerPixel));
}

void DrawingSurface::setObserver(std::function<void(const QRect&)> observer) {
    observer_ = std::move(observer);
}

void DrawingSurface::changed(const QRect& area) {
    const QRect visible = area & image_.rect();
    if (observer_ && !visible.isEmpty()) observer_(visible);
}

void DrawingSurface::clear() {
    blank();
    changed(image_.rect());
}

uchar* DrawingSurface::pixels() {
    // bits() makes the image our own once (it may be shared with a copy that
    // a paint event took); scanLine() would check that per row.
    return image_.bits();
}

void DrawingSurface::stamp(uchar* pixels, int x, int y, uchar index) {
    const int width = image_.width(), height = image_.height();
    for (int dy = 0; dy < penBlock_; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= height) continue;
        uchar* row = pixels + static_cast<std::ptrdiff_t>(py) * stride_;
        for (int dx = 0; dx < penBlock_; ++dx) {
            const int px = x + dx;
            if (px >= 0 && px < width) row[px] = index;
        }
    }
}

void DrawingSurface::line(double x1, double y1, double x2, double y2) {
    int ax = toImagePixel(x1), ay = toImagePixel(y1);
    int bx = toImagePixel(x2), by = toImagePixel(y2);
    current_ = {x2, y2};
    // The same pixels whichever way round the line is given.
    if (std::pair(bx, by) < std::pair(ax, ay)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const uchar black = paletteIndex(kOutlineColor);
    uchar* const bits = pixels();
    const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    int error = dx + dy;
    int x = ax, y = ay;
    while (true) {
        stamp(bits, x, y, black);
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
                  QPoint(std::max(ax, bx) + penBlock_ - 1, std::max(ay, by) + penBlock_ - 1)));
}

void DrawingSurface::lineTo(double x, double y) {
    line(current_.x(), current_.y(), x, y);
}

void DrawingSurface::lineBy(double x, double y, double dx, double dy) {
    line(x, y, x + dx, y + dy);
}

void DrawingSurface::fillRect(double x1, double y1, double x2, double y2, ColorCode color) {
    // Both corners' pixels of the window included: at a scale above 1 the far
    // corner's pixel is several image pixels wide.
    const double right = std::max(x1, x2) + kTwipsPerPixel;
    const double bottom = std::max(y1, y2) + kTwipsPerPixel;
    const QRect area = QRect(QPoint(toImagePixel(std::min(x1, x2)), toImagePixel(std::min(y1, y2))),
                             QPoint(toImagePixel(right) - 1, toImagePixel(bottom) - 1)) &
                       image_.rect();
    if (area.isEmpty()) return;
    const uchar index = paletteIndex(color);
    uchar* const bits = pixels();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar* row = bits + static_cast<std::ptrdiff_t>(y) * stride_;
        std::fill(row + area.left(), row + area.right() + 1, index);
    }
    changed(area);
}

QPoint DrawingSurface::fillSeed(int xTwips, int yTwips) const {
    const QPoint plain(twipsToPixels(xTwips), twipsToPixels(yTwips));
    if (scale_ == 1.0) return plain;
    // The fill points are chosen on the picture at scale 1, some of them in
    // slivers a pixel or two wide. The region to fill is the one under that
    // pixel of the window: the first image pixel inside it that is not on an
    // outline (outlines are at least as wide as a window pixel, so these
    // image pixels never lie on both sides of one).
    const auto span = [this](int windowPixel) {
        return std::pair(static_cast<int>(std::ceil(windowPixel * scale_ - 0.5)),
                         static_cast<int>(std::ceil((windowPixel + 1) * scale_ - 0.5)) - 1);
    };
    const auto [left, right] = span(plain.x());
    const auto [top, bottom] = span(plain.y());
    const QRgb border = toQRgb(kOutlineColor);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (image_.valid(x, y) && image_.pixel(x, y) != border) return {x, y};
        }
    }
    // An outline drawn a fraction of a pixel off covers that window pixel
    // here: the nearest image pixel beside it that is not on the outline.
    const QPointF centre((plain.x() + 0.5) * scale_, (plain.y() + 0.5) * scale_);
    QPoint best(left, top);
    double bestDistance = 1e9;
    for (int y = top - 1; y <= bottom + 1; ++y) {
        for (int x = left - 1; x <= right + 1; ++x) {
            if (!image_.valid(x, y) || image_.pixel(x, y) == border) continue;
            const double distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    }
    return best;
}

namespace {

// Whether pixel x of a row may still be painted by the running fill: it is no
// outline, and this fill has not painted it yet (its bit in the row's marks is
// clear). Inlined even without optimisation: the fill asks it of every pixel
// it reaches, and a call each time made the sanitizer build's drawing slow.
[[gnu::always_inline]] inline bool openAt(const uchar* row, const std::uint64_t* marks, int x,
                                          int border) {
    const auto bit = static_cast<unsigned>(x);
    return row[x] != border && (marks[bit / 64] >> (bit % 64) & 1) == 0;
}

}  // namespace

void DrawingSurface::floodFill(int xTwips, int yTwips, ColorCode fill) {
    const QPoint seed = fillSeed(xTwips, yTwips);
    const int seedX = seed.x(), seedY = seed.y();
    if (!image_.rect().contains(seedX, seedY)) return;
    // Taken first: making room for a new colour may move black in the table.
    const uchar index = paletteIndex(fill);
    // Black's place in the table, or none while nothing black is drawn.
    const auto black = std::find(colours_.begin(), colours_.end(), toQRgb(kOutlineColor));
    const int border = black == colours_.end() ? -1 : static_cast<int>(black - colours_.begin());
    const int width = image_.width(), height = image_.height();
    uchar* const bits = pixels();
    std::uint64_t* const marks = marks_.data();
    const auto rowAt = [&](int y) { return bits + static_cast<std::ptrdiff_t>(y) * stride_; };
    const auto marksAt = [&](int y) { return marks + static_cast<std::ptrdiff_t>(y) * markWords_; };
    if (rowAt(seedY)[seedX] == border) return;

    int left = seedX, right = seedX, top = seedY, bottom = seedY;

    // Scan-line fill: paint a whole run, then queue the runs above and below it.
    pending_.clear();
    pending_.push_back({seedX, seedY});
    while (!pending_.empty()) {
        const QPoint next = pending_.back();
        pending_.pop_back();
        const int y = next.y();
        uchar* const row = rowAt(y);
        std::uint64_t* const rowMarks = marksAt(y);
        if (!openAt(row, rowMarks, next.x(), border)) continue;
        int runLeft = next.x(), runRight = next.x();
        while (runLeft > 0 && openAt(row, rowMarks, runLeft - 1, border)) --runLeft;
        while (runRight < width - 1 && openAt(row, rowMarks, runRight + 1, border)) ++runRight;
        std::fill(row + runLeft, row + runRight + 1, index);
        for (int x = runLeft; x <= runRight; ++x) {
            rowMarks[static_cast<unsigned>(x) / 64] |= std::uint64_t{1} << (x % 64);
        }
        left = std::min(left, runLeft);
        right = std::max(right, runRight);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height) continue;
            const uchar* const nextRow = rowAt(ny);
            const std::uint64_t* const nextMarks = marksAt(ny);
            bool inRun = false;
            for (int x = runLeft; x <= runRight; ++x) {
                const bool isOpen = openAt(nextRow, nextMarks, x, border);
                if (isOpen && !inRun) pending_.push_back({x, ny});
                inRun = isOpen;
            }
        }
    }
    // The marks go, so that the next fill starts with none.
    for (int y = top; y <= bottom; ++y) {
        std::uint64_t* const rowMarks = marksAt(y);
        std::fill(rowMarks + left / 64, rowMarks + right / 64 + 1, 0);
    }
    changed(QRect(QPoint(left, top), QPoint(right, bottom)));
}

}  // namespace tekora
