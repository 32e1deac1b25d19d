// Saves both files of the program through the storage library, over and over,
// until it is killed:
//     storage_save_loop <folder> <writer> <first save>
// Save n writes version v = writer * 1000000000 + n into every line: all 14
// lines of "TK222.INI" read v, the 24 colour lines of "C22Jotai.tmp" read the
// colour n & 0xFFFFFF and its 8 corner lines read v. A file that mixes lines of
// two versions, or lacks some, gives itself away. After both files of save n
// are in place, n is written to standard output as one 16-byte record. A save
// that fails ends the program with status 3.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/cube_state.h"
#include "storage/saved_state.h"
#include "storage/settings_file.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <writer> <first save>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::int64_t writer = std::atoll(argv[2]);
    tekora::CubeState cube;
    tekora::StateTexts texts;
    for (std::int64_t n = std::atoll(argv[3]);; ++n) {
        const std::int64_t version = writer * 1000000000 + n;
        tekora::Settings settings;
        for (int line = 1; line <= tekora::kSettingsLineCount; ++line) {
            settings.setNumber(line, version);
        }
        for (auto& sticker : cube.stickers) sticker = static_cast<tekora::ColorCode>(n & 0xFFFFFF);
        for (auto& label : cube.cornerLabelsByIndex) label = std::to_string(version);
        if (!tekora::writeSettingsFile(folder, settings)) return 3;
        if (!tekora::writeSavedStateFile(folder, cube, texts)) return 3;
        char record[17];
        std::snprintf(record, sizeof record, "%15lld\n", static_cast<long long>(n));
        if (::write(STDOUT_FILENO, record, 16) != 16) return 4;
    }
}
