#pragma once
// The cube in its four views: black outlines and one flood fill per sticker.

#include <QPoint>
#include <array>

#include "display/drawing_surface.h"
#include "model/cube_state.h"

namespace tekora {

class CubeDrawing {
  public:
    CubeDrawing(DrawingSurface& surface, CubeModel& cube);

    // One black segment between offsets (twips) from mainOrigin; its end
    // becomes the current point.
    void drawLine(float fromX, float fromY, float toX, float toY);
    // One black segment from the current point on to an offset from mainOrigin.
    void drawLineTo(float toX, float toY);
    // Paints the region around the point (twips) with the colour.
    void fillAt(int x, int y, ColorCode cl);
    // Copies the live stickers into the snapshot, then fills all 24 stickers at
    // stickerPoints with their live colours.
    void paintStickers();
    // The standard fill points, the centres of the stickers in the views.
    void setStickerPoints();
    // Erases the main view area and draws the 36 outline segments.
    void drawOutline();

    // The picture after every quarter turn.
    void redrawAfterMove();
    // The picture of the reset.
    void redrawReset();

    // Fill points in twips, slot order U1..U4 F1..F4 R1..R4 L1..L4 B1..B4 D1..D4.
    // The turn animation moves some of them while a frame is drawn.
    std::array<QPoint, kSlotCount> stickerPoints{};

    DrawingSurface& surface() { return surface_; }
    CubeModel& cube() { return cube_; }

  private:
    DrawingSurface& surface_;
    CubeModel& cube_;
};

}  // namespace tekora
