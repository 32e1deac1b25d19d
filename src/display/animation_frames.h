#pragma once
// The pictures of the turn animation: for each of the nine letters and both
// directions, three frames of the turning part a quarter, half and three
// quarters of the way round.
//
// A frame is given in offsets (twips) from mainOrigin: black polylines, the
// fill points of the stickers it shows (their own pre-move colours), and the
// points of the dark grey regions where the inside of the cube shows. The up
// and down layer frames are drawn from fixed tables; the others are built from
// the geometry (see buildFrames), which reproduces those tables to within a
// few dozen twips. The tables are in animation_frame_tables.h, the geometry
// in hidden_line_frames.h, the placing of the inside in interior_placement.h.

#include <QPoint>
#include <QPointF>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tekora {

using FramePolyline = std::vector<QPointF>;

struct FrameSticker {
    int slot;       // 0..23, slot order of Stickers
    QPoint offset;  // from mainOrigin
};

struct AnimationFrame {
    std::vector<FramePolyline> outline;
    std::vector<FrameSticker> stickers;
    std::vector<QPoint> interior;
};

using FrameSet = std::array<AnimationFrame, 3>;

enum class AnimationRoutine { UD, FB, RL, XYZ };

// The axes of the drawing space: X towards R, Y towards U, Z towards F.
namespace axis {
inline constexpr int X = 0, Y = 1, Z = 2;
}

// What turns for a letter and how the "+" direction goes.
struct TurnGeometry {
    char letter;
    AnimationRoutine routine;
    int axis;       // 0 X (towards R), 1 Y (towards U), 2 Z (towards F)
    int layerSide;  // +1 the layer on the viewer's side of the axis, -1 the far one, 0 the whole
                    // cube
    int from, to;   // "+" carries the direction +from towards +to (axis indices)
    QPoint eraseFrom, eraseTo;  // offsets: the area cleared before each frame
};

std::optional<TurnGeometry> turnGeometry(char letter);

// Direction of a modifier: "+" and "2" turn +1, "-" turns -1, anything else 0.
int turnDirection(char modifier);

// The frames the animation draws, each letter's and direction's built the
// first time they are asked for and kept for the life of the cache (the
// program's turn animation holds one).
class AnimationFrameCache {
  public:
    // Nothing when the letter or direction names no turn.
    const FrameSet* frames(char letter, int direction);

  private:
    std::map<std::pair<char, int>, FrameSet> built_;
};

// The frames as computed from the cube's geometry: the turning part rotated by
// k x 22.5 degrees, faces shown when they face the viewer (in the middle frame
// only the face across the axis and the side face most turned to the viewer),
// the far part clipped where the near part covers it. Interior points come from
// the fixed table. Used for every letter but U and D, and to check those.
FrameSet buildFrames(char letter, int direction);

class CubeDrawing;

// Draws a frame's polylines: the first segment of each in full (drawLine), the
// others on from the current point (drawLineTo).
void drawFrameOutline(CubeDrawing& drawing, const std::vector<FramePolyline>& outline);

}  // namespace tekora
