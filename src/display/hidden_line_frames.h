#pragma once
// The turn animation's frames computed from the cube's geometry: the turning
// part rotated by k x 22.5 degrees, faces shown when they face the viewer (in
// the middle frame only the face across the axis and the side face most
// turned to the viewer), the far part's lines clipped where the near part
// covers them.

#include <QPointF>
#include <vector>

#include "display/animation_frames.h"

namespace tekora {

// A frame as the geometry gives it (no interior points yet), with the places
// where the cut through the cube is seen.
struct FrameGeometry {
    AnimationFrame frame;
    std::vector<QPointF> cutSamples;  // offsets, clear of every line
};

// Frame k (1..3) of `turn` in a direction (+1 or -1).
FrameGeometry buildFrame(const TurnGeometry& turn, int direction, int frame);

}  // namespace tekora
