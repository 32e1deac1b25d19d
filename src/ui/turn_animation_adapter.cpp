#include "ui/turn_animation_adapter.h"

namespace tekora {

std::unique_ptr<MoveAnimator> makeTurnAnimation(CubeDrawing& drawing, DrawingSurface& surface,
                                                const AppFlags& flags) {
    (void)drawing;
    (void)surface;
    (void)flags;
    return nullptr;
}

}  // namespace tekora
