// Saves both files of the program through the storage library, once each:
//     storage_save_files <folder>
// Run under strace by the durability test, which watches the system calls.

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "model/cube_state.h"
#include "storage/saved_state.h"
#include "storage/settings_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    // Relative names in the trace then mean the same folder.
    if (::chdir(folder.c_str()) != 0) return 2;

    tekora::Settings settings;
    settings.setNumber(tekora::settings_line::kAnimDelayMs, 100);
    settings.setNumber(tekora::settings_line::kAnimEnabled, -1);
    tekora::StateTexts texts;
    const bool settingsWritten = static_cast<bool>(tekora::writeSettingsFile(folder, settings));
    const bool stateWritten =
        static_cast<bool>(tekora::writeSavedStateFile(folder, tekora::solvedCube(), texts));
    return settingsWritten && stateWritten ? 0 : 1;
}
