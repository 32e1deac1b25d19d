#pragma once
// Where the dark grey of the cut through the cube goes in a frame of the turn
// animation.

#include <QPoint>
#include <QPointF>
#include <vector>

#include "display/animation_frames.h"

namespace tekora {

// The dark grey points of a frame. Every region of the picture where the cut is
// seen gets one: the given point when it lies in that region, else the pixel
// of the region farthest from its outline. A given point that lies on an
// outline or in no such region would paint nothing or the wrong thing, and is
// left out. Regions are found on the outline as drawn, pixel for pixel.
std::vector<QPoint> placeInterior(const AnimationFrame& frame, const std::vector<QPointF>& samples,
                                  const std::vector<QPoint>& given);

}  // namespace tekora
