#pragma once
// Reading a whole file of modest size (another timer's backup) into memory.
//
// The file is opened first, never waiting (a pipe or a device put at the name
// would block the reader for good), and only then looked at: a regular file
// of at most `maxBytes` is read, anything else is refused with its reason.

#include <cstddef>
#include <filesystem>
#include <string>

namespace tekora {

struct WholeFile {
    bool ok = false;
    std::string content;
    // Why it was not read, in a few English words ("no such file", "is a
    // folder", "larger than 256 MB"), when !ok.
    std::string problem;
};

WholeFile readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace tekora
