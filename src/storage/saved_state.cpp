#include "storage/saved_state.h"

#include <algorithm>

#include "model/number_text.h"

namespace tekora {

namespace {

constexpr std::int64_t kLargestColor = 0xFFFFFF;

int slotOfEntry(std::size_t entry) {
    return slotIndex(kSavedFaceOrder[entry / 4], static_cast<int>(entry % 4) + 1);
}

}  // namespace

void fillStateTexts(const CubeState& cube, StateTexts& texts) {
    for (std::size_t entry = 0; entry < texts.size(); ++entry) {
        texts[entry] = numberText(cube.stickers[slotOfEntry(entry)]);
    }
}

std::string savedStateContent(const StateTexts& texts, const CubeState& cube) {
    std::vector<std::string> lines(texts.begin(), texts.end());
    for (int p = 1; p <= kCornerCount; ++p) lines.push_back(cube.cornerLabels(p));
    return joinLinesCrLf(lines);
}

void applySavedStateLines(const std::vector<std::string>& lines, StateTexts& texts,
                          CubeState& cube) {
    const std::size_t count = std::min<std::size_t>(lines.size(), kSavedStateLineCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (i < texts.size()) {
            texts[i] = lines[i];
        } else {
            cube.cornerLabels(static_cast<int>(i - texts.size()) + 1) = lines[i];
        }
    }
    // Painting needs a colour; a number outside the colour range has none.
    for (std::size_t entry = 0; entry < texts.size(); ++entry) {
        cube.stickers[slotOfEntry(entry)] = static_cast<ColorCode>(
            std::clamp<std::int64_t>(roundedLeadingNumber(texts[entry]), 0, kLargestColor));
    }
}

std::filesystem::path savedStatePath(const std::filesystem::path& directory) {
    return directory / kSavedStateFileName;
}

bool writeSavedStateFile(const std::filesystem::path& directory, const CubeState& cube,
                         StateTexts& texts) {
    fillStateTexts(cube, texts);
    return writeFileAtomically(savedStatePath(directory), savedStateContent(texts, cube));
}

TextLines readSavedStateFile(const std::filesystem::path& directory) {
    return readTextLines(savedStatePath(directory), kSavedStateLineCount);
}

}  // namespace tekora
