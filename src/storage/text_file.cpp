#include "storage/text_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

constexpr std::string_view kTemporaryInfix = ".new";
// A save takes milliseconds; a temporary file this old belongs to no save in
// progress, even when its process id has been given to another process.
constexpr std::time_t kStaleSeconds = 10 * 60;
constexpr int kMaxLinkDepth = 40;

// The file a save replaces: `target` itself, or where its symbolic links lead.
// Empty when the links go round in a circle.
std::filesystem::path resolveLinks(const std::filesystem::path& target) {
    std::filesystem::path path = target;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) return {};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {};
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Creates a temporary file of a fresh name beside `file`, with `mode` (the
// umask applies to a new file's default mode). -1 when that fails.
int createTemporary(const std::filesystem::path& file, mode_t mode, bool keepMode,
                    std::filesystem::path& temporary) {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())
                                                               << 32};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = file.filename().string();
        name += kTemporaryInfix;
        name += '-';
        name += std::to_string(::getpid());
        name += '-';
        for (int i = 0; i < 8; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        temporary = folderOf(file) / name;
        // O_EXCL: never an existing file, and never through a link planted at
        // the name.
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            if (keepMode && ::fchmod(fd, mode) != 0) {
                ::close(fd);
                ::unlink(temporary.c_str());
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Makes the rename itself durable; a failure here no longer endangers the data.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The process id in "<name>.new-<pid>-<random>"; 0 for the old fixed name.
long processOfTemporary(std::string_view targetName, std::string_view name) {
    name.remove_prefix(targetName.size() + kTemporaryInfix.size());
    if (name.empty()) return 0;
    name.remove_prefix(1);
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    (void)end;
    return error == std::errc{} ? pid : 0;
}

// Removes what killed saves left beside `file`: temporary files and links
// whose process is gone, or that are older than any save. A folder that
// happens to carry such a name is not ours and is left alone.
void removeStaleTemporaries(const std::filesystem::path& file) {
    const std::string targetName = file.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(folderOf(file), error);
    if (error) return;
    const std::time_t now = std::time(nullptr);
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) return;
        const std::filesystem::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        if (!isTemporaryNameFor(targetName, name)) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
        const long pid = processOfTemporary(targetName, name);
        const bool gone = pid <= 0 || pid == ::getpid() ||
                          (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone || now - info.st_mtime > kStaleSeconds) ::unlink(entry.path().c_str());
    }
}

}  // namespace

bool isTemporaryNameFor(std::string_view targetName, std::string_view name) {
    if (targetName.empty() || !name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTemporaryInfix)) return false;
    name.remove_prefix(kTemporaryInfix.size());
    return name.empty() || name.starts_with('-');
}

bool writeAll(int fd, std::string_view content, WriteCall write) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    const std::filesystem::path file = resolveLinks(target);
    if (file.empty()) return false;

    // The existing file's permissions are kept; one the user made read-only is
    // not replaced (the check on the bits holds for root too, whom access()
    // lets write anything).
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return false;
        if ((existing.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0;

    std::filesystem::path temporary;
    const int fd = createTemporary(file, mode, exists, temporary);
    if (fd < 0) return false;
    if (exists && ::geteuid() == 0) {
        // Root saving a user's file leaves it the user's.
        [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    // The data reaches the disk before the rename makes it the file, and the
    // folder is synced after it.
    bool ok = writeAll(fd, content);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(file));
    removeStaleTemporaries(file);
    return true;
}

}  // namespace tekora
