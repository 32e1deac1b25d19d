#include "display/cube_drawing.h"

#include "display/geometry.h"

namespace tekora {

CubeDrawing::CubeDrawing(DrawingSurface& surface, CubeModel& cube)
    : surface_(surface), cube_(cube) {
    setStickerPoints();
}

void CubeDrawing::drawLine(float fromX, float fromY, float toX, float toY) {
    surface_.line(
        mainOrigin.x() + static_cast<double>(fromX), mainOrigin.y() + static_cast<double>(fromY),
        mainOrigin.x() + static_cast<double>(toX), mainOrigin.y() + static_cast<double>(toY));
}

void CubeDrawing::drawLineTo(float toX, float toY) {
    surface_.lineTo(mainOrigin.x() + static_cast<double>(toX),
                    mainOrigin.y() + static_cast<double>(toY));
}

void CubeDrawing::fillAt(int x, int y, ColorCode cl) {
    surface_.floodFill(x, y, cl);
}

void CubeDrawing::paintStickers() {
    cube_.syncSnapshot();
    // Index by index, faces in the order U, R, F, L, B, D; each fill is bounded
    // by the outlines, so the order does not change the picture.
    constexpr std::array<Face, 6> kPaintOrder{Face::U, Face::R, Face::F, Face::L, Face::B, Face::D};
    for (int i = 1; i <= 4; ++i) {
        for (const Face face : kPaintOrder) {
            const QPoint& point = stickerPoints[slotIndex(face, i)];
            fillAt(point.x(), point.y(), cube_.live.sticker(face, i));
        }
    }
}

void CubeDrawing::setStickerPoints() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        stickerPoints[slot] = kStandardStickerPlaces[slot].point();
    }
}

void CubeDrawing::drawOutline() {
    const QPoint eraseFrom = mainOrigin + kOutlineEraseFrom;
    const QPoint eraseTo = mainOrigin + kOutlineEraseTo;
    surface_.fillRect(eraseFrom.x(), eraseFrom.y(), eraseTo.x(), eraseTo.y(), kBackgroundColor);
    for (int i = 0; i < 3; ++i) {
        for (const OutlineStep& step : kOutlineSteps) {
            const QPoint start = outlineStart(step, i);
            surface_.lineBy(start.x(), start.y(), step.offset.x(), step.offset.y());
        }
    }
}

void CubeDrawing::redrawAfterMove() {
    setStickerPoints();
    surface_.clear();
    drawOutline();
    paintStickers();
}

void CubeDrawing::redrawReset() {
    surface_.clear();
    drawOutline();
    setStickerPoints();
    paintStickers();
}

}  // namespace tekora
