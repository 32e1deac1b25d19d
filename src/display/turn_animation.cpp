#include "display/turn_animation.h"

namespace tekora {

TurnAnimation::TurnAnimation(CubeDrawing& drawing, DrawingSurface& surface, const AppFlags& flags,
                             std::function<void(int)> wait)
    : drawing_(drawing), surface_(surface), flags_(flags), wait_(std::move(wait)) {}

void TurnAnimation::AnimateMove(std::string_view, std::string_view) {}
void TurnAnimation::AnimateUD(std::string_view, std::string_view) {}
void TurnAnimation::AnimateFB(std::string_view, std::string_view) {}
void TurnAnimation::AnimateRL(std::string_view, std::string_view) {}
void TurnAnimation::AnimateXYZ(std::string_view, std::string_view) {}

}  // namespace tekora
