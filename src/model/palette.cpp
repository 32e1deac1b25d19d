#include "model/palette.h"

namespace tekora {

std::string colorLetter(ColorCode color) {
    for (const auto& entry : kPalette) {
        if (entry.color == color) return std::string(1, entry.letter);
    }
    return {};
}

}  // namespace tekora
