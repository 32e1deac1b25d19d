// Costs of the cube drawing: one animation frame, one full redraw, and the
// one-off construction of a letter's frames from the geometry.
#include <benchmark/benchmark.h>

#include "display/animation_frames.h"
#include "display/cube_drawing.h"
#include "display/turn_animation.h"
#include "model/turn_tables.h"

namespace {

struct Scene {
    tekora::DrawingSurface surface{773, 503};
    tekora::CubeModel cube;
    tekora::CubeDrawing drawing{surface, cube};
    tekora::AppFlags flags;
    tekora::AnimationFrameCache frames;
    tekora::TurnAnimation animation{drawing, surface, flags, frames, [](int) {}};

    Scene() {
        tekora::resetToSolved(cube);
        for (const char* move : {"R+", "U-", "F+", "L+", "D-"}) {
            tekora::applyQuarterMove(std::string_view(move, 1), std::string_view(move + 1, 1),
                                     cube.live.stickers);
        }
        drawing.redrawReset();
    }
};

void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.drawing.redrawAfterMove();
        benchmark::DoNotOptimize(scene.surface.indexedImage().constBits());
    }
}
BENCHMARK(BM_FullRedraw);

// One frame of a letter: erase, outline, fills (the pause left out).
void BM_AnimationFrame(benchmark::State& state) {
    const char letter = "UDFBRLXYZ"[state.range(0)];
    const int k = static_cast<int>(state.range(1));
    Scene scene;
    const tekora::AnimationFrame& frame = (*scene.frames.frames(letter, +1))[k];
    for (auto _ : state) {
        scene.animation.drawFrame(letter, frame);
        benchmark::DoNotOptimize(scene.surface.indexedImage().constBits());
    }
    state.SetLabel(std::string{letter, '+', ' ', 'f', static_cast<char>('1' + k)});
}
BENCHMARK(BM_AnimationFrame)->ArgsProduct({{0, 2, 3, 6}, {0, 1, 2}});

// A whole quarter turn with no pause: three frames and the redraw.
void BM_AnimatedQuarterTurn(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.animation.animateMove("F", "+");
        scene.drawing.redrawAfterMove();
    }
}
BENCHMARK(BM_AnimatedQuarterTurn);

// Building the three frames of a letter from the geometry (done once per
// letter and direction, at first use).
void BM_BuildFrames(benchmark::State& state) {
    const char letter = "UDFBRLXYZ"[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(tekora::buildFrames(letter, +1));
    state.SetLabel(std::string{letter});
}
BENCHMARK(BM_BuildFrames)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace
