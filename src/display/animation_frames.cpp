#include "display/animation_frames.h"

#include <array>
#include <utility>

#include "display/animation_frame_tables.h"
#include "display/cube_drawing.h"
#include "display/hidden_line_frames.h"
#include "display/interior_placement.h"

namespace tekora {
namespace {

using axis::X;
using axis::Y;
using axis::Z;

// Letter, routine, axis, layer, "+" carries +from towards +to, erase rectangle.
constexpr std::array<TurnGeometry, 9> kTurns{{
    {'U', AnimationRoutine::UD, Y, +1, X, Z, {-1300, -100}, {1300, 2800}},  // R towards F
    {'D', AnimationRoutine::UD, Y, -1, Z, X, {-1500, -100}, {1300, 2800}},  // F towards R
    {'F', AnimationRoutine::FB, Z, +1, Y, X, {-1500, -100}, {1300, 2800}},  // U towards R
    {'B', AnimationRoutine::FB, Z, -1, X, Y, {-1300, -100}, {1500, 2800}},  // R towards U
    {'R', AnimationRoutine::RL, X, +1, Z, Y, {-1300, -100}, {1500, 2800}},  // F towards U
    {'L', AnimationRoutine::RL, X, -1, Y, Z, {-1500, -100}, {1300, 2800}},  // U towards F
    {'X', AnimationRoutine::XYZ, Y, 0, X, Z, {-1300, -100}, {1300, 2800}},  // as U
    {'Y', AnimationRoutine::XYZ, Z, 0, Y, X, {-1500, -100}, {1500, 2800}},  // as F
    {'Z', AnimationRoutine::XYZ, X, 0, Z, Y, {-1500, -100}, {1500, 2800}},  // as R
}};

}  // namespace

void drawFrameOutline(CubeDrawing& drawing, const std::vector<FramePolyline>& outline) {
    for (const FramePolyline& polyline : outline) {
        for (std::size_t i = 1; i < polyline.size(); ++i) {
            const QPointF& end = polyline[i];
            if (i == 1) {
                const QPointF& start = polyline[0];
                drawing.drawLine(static_cast<float>(start.x()), static_cast<float>(start.y()),
                                 static_cast<float>(end.x()), static_cast<float>(end.y()));
            } else {
                drawing.drawLineTo(static_cast<float>(end.x()), static_cast<float>(end.y()));
            }
        }
    }
}

std::optional<TurnGeometry> turnGeometry(char letter) {
    for (const TurnGeometry& turn : kTurns) {
        if (turn.letter == letter) return turn;
    }
    return std::nullopt;
}

int turnDirection(char modifier) {
    if (modifier == '+' || modifier == '2') return +1;
    if (modifier == '-') return -1;
    return 0;
}

FrameSet buildFrames(char letter, int direction) {
    FrameSet frames;
    const auto turn = turnGeometry(letter);
    if (!turn || direction == 0) return frames;
    const int sign = direction > 0 ? 1 : -1;
    for (int k = 1; k <= 3; ++k) {
        FrameGeometry geometry = buildFrame(*turn, sign, k);
        geometry.frame.interior =
            placeInterior(geometry.frame, geometry.cutSamples, interiorPointsOf(letter, sign, k));
        frames[k - 1] = std::move(geometry.frame);
    }
    return frames;
}

const FrameSet* AnimationFrameCache::frames(char letter, int direction) {
    if (!turnGeometry(letter) || direction == 0) return nullptr;
    const std::pair key{letter, direction > 0 ? 1 : -1};
    auto found = built_.find(key);
    if (found == built_.end()) {
        FrameSet frames;
        if (letter == 'U' || letter == 'D') {
            // Drawn from the tables; the places of the cut come from the geometry.
            frames = letter == 'U' ? upFrames(key.second) : downFrames(key.second);
            for (int k = 1; k <= 3; ++k) {
                const FrameGeometry geometry = buildFrame(*turnGeometry(letter), key.second, k);
                AnimationFrame& frame = frames[k - 1];
                frame.interior = placeInterior(frame, geometry.cutSamples, frame.interior);
            }
        } else {
            frames = buildFrames(letter, key.second);
        }
        found = built_.emplace(key, std::move(frames)).first;
    }
    return &found->second;
}

}  // namespace tekora
