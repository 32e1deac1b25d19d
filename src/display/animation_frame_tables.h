#pragma once
// The up and down layer frames of the turn animation, point by point, and the
// points where the inside of the cube shows in every letter's frames. The
// frames of the other letters come from the geometry (hidden_line_frames.h).

#include <QPoint>
#include <vector>

#include "display/animation_frames.h"

namespace tekora {

// The three frames of "U" or "D" in a direction (+1 or -1), from the tables;
// their interior points as the table gives them.
FrameSet upFrames(int direction);
FrameSet downFrames(int direction);

// The dark grey points of a letter's frame k (1..3) in the given direction, as
// the table gives them; none for a letter or frame the table does not hold.
std::vector<QPoint> interiorPointsOf(char letter, int direction, int frame);

}  // namespace tekora
