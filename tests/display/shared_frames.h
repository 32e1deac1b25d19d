#pragma once
// The turn animation's frames, built once for the whole test program: the
// tests draw the same frames over and over, and building them is the slow
// part. (The program's animation holds a cache of its own.)

#include "display/animation_frames.h"

namespace tekora::testing {

inline AnimationFrameCache& sharedFrames() {
    static AnimationFrameCache frames;
    return frames;
}

}  // namespace tekora::testing
