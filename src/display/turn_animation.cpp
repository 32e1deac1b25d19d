/*
 * Plays a turn's animation by fetching precomputed frames for the move and drawing each over the
 * main view, with a wait between frames. animateMove sorts the move letter into one of four
 * routines, and animate goes on only when turnGeometry reports the same routine. drawFrame moves
 * the affected stickers' fill points in the shared CubeDrawing and erases the turn's area. It then
 * draws the outline, fills the stickers with their live colours and fills the cut with
 * interiorColor.
 */
#include "display/turn_animation.h"

#include "display/geometry.h"

namespace tekora {

TurnAnimation::TurnAnimation(CubeDrawing& drawing, DrawingSurface& surface, const AppFlags& flags,
                             AnimationFrameCache& frames, std::function<void(int)> wait)
    : drawing_(drawing),
      surface_(surface),
      flags_(flags),
      frames_(frames),
      wait_(std::move(wait)) {}

void TurnAnimation::animateMove(std::string_view letter, std::string_view modifier) {
    // Quiet mode and a started ending skip the animation entirely.
    if (flags_.quietMode || flags_.ending.started()) return;
    // Any other letter, lowercase ones included, draws nothing.
    if (letter == "X" || letter == "Y" || letter == "Z") {
        animateXYZ(letter, modifier);
    } else if (letter == "R" || letter == "L") {
        animateRL(letter, modifier);
    } else if (letter == "F" || letter == "B") {
        animateFB(letter, modifier);
    } else if (letter == "U" || letter == "D") {
        animateUD(letter, modifier);
    }
}

void TurnAnimation::animateUD(std::string_view letter, std::string_view modifier) {
    animate(AnimationRoutine::UD, letter, modifier);
}
void TurnAnimation::animateFB(std::string_view letter, std::string_view modifier) {
    animate(AnimationRoutine::FB, letter, modifier);
}
void TurnAnimation::animateRL(std::string_view letter, std::string_view modifier) {
    animate(AnimationRoutine::RL, letter, modifier);
}
void TurnAnimation::animateXYZ(std::string_view letter, std::string_view modifier) {
    animate(AnimationRoutine::XYZ, letter, modifier);
}

void TurnAnimation::animate(AnimationRoutine routine, std::string_view letter,
                            std::string_view modifier) {
    // Letter and modifier must be one character each; anything else is ignored.
    if (letter.size() != 1 || modifier.size() != 1) return;
    const auto turn = turnGeometry(letter[0]);
    if (!turn || turn->routine != routine) return;
    const FrameSet* frames = frames_.frames(letter[0], turnDirection(modifier[0]));
    // When the cache holds no set for this letter and direction, nothing is drawn.
    if (frames == nullptr) return;
    for (const AnimationFrame& frame : *frames) {
        // Checked before each frame, so an ending or the cutShort_ callback stops the animation
        // between frames.
        if (flags_.ending.started() || (cutShort_ && cutShort_())) return;
        drawFrame(letter[0], frame);
        wait_(flags_.animDelayMs);
    }
}

void TurnAnimation::drawFrame(char letter, const AnimationFrame& frame) {
    const auto turn = turnGeometry(letter);
    if (!turn) return;
    // The frame's positions; the redraw after the move puts the standard ones back.
    for (const FrameSticker& sticker : frame.stickers) {
        // These points stay in drawing_ after the frame. Slots the frame leaves out keep their
        // earlier points but are not filled here.
        drawing_.stickerPoints[sticker.slot] = mainOrigin + sticker.offset;
    }
    interiorPoints.clear();
    for (const QPoint& point : frame.interior) interiorPoints.push_back(mainOrigin + point);

    const QPoint eraseFrom = mainOrigin + turn->eraseFrom;
    const QPoint eraseTo = mainOrigin + turn->eraseTo;
    // The turn's erase box is relative to mainOrigin; clearing it removes the previous frame's
    // lines and colours.
    surface_.fillRect(eraseFrom.x(), eraseFrom.y(), eraseTo.x(), eraseTo.y(), kBackgroundColor);

    drawFrameOutline(drawing_, frame.outline);

    const Stickers& live = drawing_.cube().live.stickers;
    // Fills come after the outline, whose lines bound the areas they paint; each sticker takes its
    // slot's live colour.
    for (const FrameSticker& sticker : frame.stickers) {
        const QPoint& point = drawing_.stickerPoints[sticker.slot];
        drawing_.fillAt(point.x(), point.y(), live[sticker.slot]);
    }
    for (const QPoint& point : interiorPoints) {
        drawing_.fillAt(point.x(), point.y(), interiorColor);
    }
}

}  // namespace tekora
