#include "storage/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tekora {

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLineLength) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size() && lines.size() < maxLines) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(pos, std::min(stop - pos, maxLineLength)));
        if (end == std::string_view::npos) break;
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

TextLines readTextLines(const std::filesystem::path& file, std::size_t maxLines,
                        std::size_t maxLineLength) {
    TextLines result;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        result.status = ReadStatus::Absent;
        return result;
    }
    // Directories, pipes and devices are not files this program wrote; a pipe
    // would even block the reader.
    if (!std::filesystem::is_regular_file(status)) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    std::string text(kMaxScannedBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    result.status = ReadStatus::Ok;
    result.lines = splitLines(text, maxLines, maxLineLength);
    return result;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        for (const char c : line) {
            if (c != '\r' && c != '\n') text += c;
        }
        text += "\r\n";
    }
    return text;
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".new";
    return temporary;
}

namespace {

#ifndef _WIN32
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here no longer endangers the data.
void syncDirectoryOf(const std::filesystem::path& target) {
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#endif

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    const std::filesystem::path temporary = temporaryPathFor(target);
    std::error_code error;
#ifndef _WIN32
    // O_NOFOLLOW: a link planted at the temporary name is not written through.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, content);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
#else
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        ok = static_cast<bool>(out);
    }
#endif
    if (ok) {
        std::filesystem::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(temporary, error);
        return false;
    }
#ifndef _WIN32
    syncDirectoryOf(target);
#endif
    return true;
}

}  // namespace tekora
