// The saved-state file's reader: any bytes give a cube whose colours are
// within the colour range, and the file written from that cube reads back as
// the same cube, 32 CR LF lines long.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/cube_state.h"
#include "storage/saved_state.h"
#include "storage/text_file.h"

using namespace tekora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StateTexts texts;
    CubeState cube = solvedCube();
    applySavedStateLines(splitLines(text, kSavedStateLineCount), texts, cube);
    for (const ColorCode colour : cube.stickers) FUZZ_CHECK(colour >= 0 && colour <= 0xFFFFFF);

    StateTexts written;
    fillStateTexts(cube, written);
    const std::string file = savedStateContent(written, cube);
    const std::vector<std::string> lines = splitLines(file, 1000);
    FUZZ_CHECK(lines.size() == static_cast<std::size_t>(kSavedStateLineCount));

    StateTexts readTexts;
    CubeState back;
    applySavedStateLines(splitLines(file, kSavedStateLineCount), readTexts, back);
    FUZZ_CHECK(back == cube);
    FUZZ_CHECK(readTexts == written);
    return 0;
}
