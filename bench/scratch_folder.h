#pragma once
// A folder of its own for a benchmark's files, removed afterwards: under
// TEKORA_BENCH_DIR when that is set (to measure another disk), else under the
// system's temporary folder.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tekora::bench {

class ScratchFolder {
  public:
    // `name` starts the folder's name; six random characters follow it.
    explicit ScratchFolder(const std::string& name) {
        const char* base = std::getenv("TEKORA_BENCH_DIR");
        std::string pattern =
            ((base != nullptr && *base != '\0') ? std::filesystem::path(base)
                                                : std::filesystem::temp_directory_path()) /
            (name + "-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tekora::bench
