/*
 * Finds the dark-grey fill points of one frame by drawing its outline on a scratch surface and
 * labelling the pixel regions between the lines. Regions holding the background or a sticker's
 * fill point are excluded, and given points in other regions are kept. Each remaining region that
 * holds a cut sample gets its deepest pixel, found by peeling the region layer by layer. Points
 * come in and go out as twip offsets from mainOrigin and are converted to pixels only for the
 * lookups.
 */
#include "display/interior_placement.h"

#include <algorithm>
#include <cmath>

#include "display/cube_drawing.h"
#include "display/drawing_surface.h"
#include "display/geometry.h"
#include "model/cube_state.h"

namespace tekora {

std::vector<QPoint> placeInterior(const AnimationFrame& frame, const std::vector<QPointF>& samples,
                                  const std::vector<QPoint>& given) {
    // No sample means no cut is seen, so even the given points are dropped.
    if (samples.empty()) return {};
    // Sized to hold the main view in pixels; only the frame's outline is drawn on it.
    DrawingSurface scratch(mainOrigin.x() * 2 / kTwipsPerPixel,
                           (mainOrigin.y() + 3000) / kTwipsPerPixel);
    CubeModel none;
    CubeDrawing drawing(scratch, none);
    drawFrameOutline(drawing, frame.outline);
    const QImage& image = scratch.image();
    const int width = image.width(), height = image.height();
    const QRgb black = toQRgb(kOutlineColor);

    std::vector<int> label(static_cast<std::size_t>(width) * height, 0);
    std::vector<char> wall(label.size(), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            wall[static_cast<std::size_t>(y) * width + x] = row[x] == black;
    }
    auto index = [width](QPoint p) { return static_cast<std::size_t>(p.y()) * width + p.x(); };
    auto at = [&](QPoint p) -> int& { return label[index(p)]; };
    int labels = 0;
    // Only the main view matters: every frame lies inside this box.
    const QRect box(
        QPoint(twipsToPixels(mainOrigin.x() - 1600), twipsToPixels(mainOrigin.y() - 200)),
        QPoint(twipsToPixels(mainOrigin.x() + 1600), twipsToPixels(mainOrigin.y() + 2900)));
    // Flood fills the 4-connected non-wall pixels of the seed's region inside box once and labels
    // them; later calls just read the label. Walls and pixels outside box give 0.
    auto labelOf = [&](QPoint seed) {
        if (!box.contains(seed) || wall[index(seed)]) return 0;
        if (at(seed) != 0) return at(seed);
        const int id = ++labels;
        std::vector<QPoint> stack{seed};
        at(seed) = id;
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (box.contains(q) && at(q) == 0 && !wall[index(q)]) {
                    at(q) = id;
                    stack.push_back(q);
                }
            }
        }
        return id;
    };
    auto pixelOfOffset = [](QPointF offset) {
        return QPoint(twipsToPixels(mainOrigin.x() + offset.x()),
                      twipsToPixels(mainOrigin.y() + offset.y()));
    };

    // Indexed by label and grown on demand, since any labelOf call can add a label.
    std::vector<bool> excluded{true};  // label 0: on an outline
    // The corner of box lies beyond the main view's outline, so its region is the background
    // around the cube.
    const int outside = labelOf(box.topLeft());
    auto exclude = [&](int id) {
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        excluded[id] = true;
    };
    exclude(outside);
    // A region that holds a sticker's fill point is a sticker, not the cut.
    for (const FrameSticker& sticker : frame.stickers)
        exclude(labelOf(pixelOfOffset(sticker.offset)));

    // The given points that paint some part of the cut stay.
    std::vector<QPoint> points;
    std::vector<int> painted;
    for (const QPoint& point : given) {
        const int id = labelOf(pixelOfOffset(point));
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        // A point on a line or outside box has label 0 and is dropped, as is one in the background
        // or in a sticker.
        if (excluded[id]) continue;
        points.push_back(point);
        painted.push_back(id);
    }
    // Every other region where the cut is seen gets a point of its own.
    std::vector<int> cutRegions;
    for (const QPointF& sample : samples) {
        const int id = labelOf(pixelOfOffset(sample));
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        // Regions already painted by a given point, and repeats, are skipped, so each cut region
        // is counted once.
        if (excluded[id] || std::find(painted.begin(), painted.end(), id) != painted.end())
            continue;
        if (std::find(cutRegions.begin(), cutRegions.end(), id) == cutRegions.end()) {
            cutRegions.push_back(id);
        }
    }

    for (const int id : cutRegions) {
        // Peel the region from its border inwards; the last pixel peeled is
        // deepest. A peeled pixel's label turns negative.
        auto inRegion = [&](QPoint q) { return box.contains(q) && at(q) == id; };
        std::vector<QPoint> remaining;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (at({x, y}) == id) remaining.push_back({x, y});
            }
        }
        // The region holds at least its seed, so front() exists.
        QPoint deepest = remaining.front();
        while (!remaining.empty()) {
            std::vector<QPoint> border, inner;
            for (const QPoint& p : remaining) {
                // A pixel with a 4-neighbour outside the unpeeled region belongs to this layer;
                // e.g. a 5 by 3 block peels its 12 border pixels first and leaves a 3 by 1 core.
                const bool onBorder = !inRegion(p + QPoint(1, 0)) || !inRegion(p + QPoint(-1, 0)) ||
                                      !inRegion(p + QPoint(0, 1)) || !inRegion(p + QPoint(0, -1));
                (onBorder ? border : inner).push_back(p);
            }
            for (const QPoint& p : border) at(p) = -id;
            // Takes the middle of each layer in scan order, so after the last layer it lies in the
            // innermost one.
            deepest = border[border.size() / 2];
            remaining = std::move(inner);
        }
        // Converts the pixel back to a twip offset from mainOrigin.
        points.push_back(QPoint(deepest.x() * kTwipsPerPixel - mainOrigin.x(),
                                deepest.y() * kTwipsPerPixel - mainOrigin.y()));
    }
    return points;
}

}  // namespace tekora
