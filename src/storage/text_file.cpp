#include "storage/text_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tekora {

std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLineLength, std::size_t* firstLongLine) {
    std::vector<std::string> lines;
    if (firstLongLine != nullptr) *firstLongLine = 0;
    std::size_t pos = 0;
    while (pos < text.size() && lines.size() < maxLines) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop - pos > maxLineLength && firstLongLine != nullptr && *firstLongLine == 0) {
            *firstLongLine = lines.size() + 1;
        }
        lines.emplace_back(text.substr(pos, std::min(stop - pos, maxLineLength)));
        if (end == std::string_view::npos) break;
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

namespace {

// Reads up to `limit` bytes; false with errno set on an error. A regular file
// opened without waiting may still say EAGAIN (a file of the system that
// would block): that is an error too, not a reason to wait.
bool readUpTo(int fd, std::size_t limit, std::string& text) {
    text.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, text.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return true;
}

}  // namespace

TextLines readTextLines(const std::filesystem::path& file, std::size_t maxLines,
                        std::size_t maxLineLength) {
    TextLines result;
    // Opened before anything is asked about the name: what is checked is what
    // was opened, and opening a pipe or a device returns at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.status = errno == ENOENT ? ReadStatus::Absent : ReadStatus::Unreadable;
        return result;
    }
    struct stat info {};
    result.status = ReadStatus::Unreadable;
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.kind = S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
    } else {
        result.kind = FileKind::Regular;
        const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        std::string text;
        if (readUpTo(fd, std::min(size, kMaxScannedBytes), text)) {
            result.status = ReadStatus::Ok;
            result.lines = splitLines(text, maxLines, maxLineLength, &result.firstLongLine);
        } else {
            result.error = errno;
        }
    }
    ::close(fd);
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

constexpr std::string_view kTemporaryInfix = ".new-";
constexpr std::size_t kRandomLength = 8;
constexpr char kRandomLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// A save takes milliseconds; a temporary file this old belongs to no save in
// progress, even when its process id has been given to another process.
constexpr std::time_t kStaleSeconds = 10 * 60;
constexpr int kMaxLinkDepth = 40;

WriteResult failed(WriteProblem problem, int error = 0) {
    return {problem, error};
}

WriteResult systemError() {
    return failed(WriteProblem::SystemError, errno);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

WriteResult resolveTrustedLinks(const std::filesystem::path& target, std::filesystem::path& file) {
    std::filesystem::path path = target;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0) {
            if (errno != ENOENT) return systemError();
            file = path;  // a new file
            return {};
        }
        if (!S_ISLNK(link.st_mode)) {
            file = path;
            return {};
        }
        struct stat folder {};
        if (::stat(folderOf(path).c_str(), &folder) != 0) return systemError();
        if (!mayFollowLink(link.st_uid, folder.st_uid, folder.st_mode, ::geteuid())) {
            return failed(WriteProblem::UntrustedLink);
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) return failed(WriteProblem::SystemError, error.value());
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return failed(WriteProblem::LinkLoop);
}

namespace {

// Creates a temporary file of a fresh name beside `file`, with `mode` (the
// umask applies to a new file's default mode). -1 when that fails.
int createTemporary(const std::filesystem::path& file, mode_t mode, bool keepMode,
                    std::filesystem::path& temporary) {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())
                                                               << 32};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = file.filename().string();
        name += kTemporaryInfix;
        name += std::to_string(::getpid());
        name += '-';
        for (std::size_t i = 0; i < kRandomLength; ++i) {
            name += kRandomLetters[random() % (sizeof kRandomLetters - 1)];
        }
        temporary = folderOf(file) / name;
        // O_EXCL: never an existing file, and never through a link planted at
        // the name.
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            if (keepMode && ::fchmod(fd, mode) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(temporary.c_str());
                errno = error;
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

// The process id of a temporary name (isTemporaryNameFor holds); 0 when it
// does not fit a process id.
long processOfTemporary(std::string_view targetName, std::string_view name) {
    name.remove_prefix(targetName.size() + kTemporaryInfix.size());
    long pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    (void)end;
    return error == std::errc{} ? pid : 0;
}

// Removes what killed saves left beside `file`: temporary files whose process
// is gone, or that are older than any save. Only regular files of exactly the
// temporary pattern: anything else at such a name is not ours.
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
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const long pid = processOfTemporary(targetName, name);
        const bool gone = pid <= 0 || pid == ::getpid() ||
                          (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone || now - info.st_mtime > kStaleSeconds) ::unlink(entry.path().c_str());
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool isTemporaryNameFor(std::string_view targetName, std::string_view name) {
    if (targetName.empty() || !name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTemporaryInfix)) return false;
    name.remove_prefix(kTemporaryInfix.size());
    // <process id>-<random>: a process id has no leading zero and at most the
    // digits of the largest one (4194304).
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 7 || name[0] == '0') return false;
    if (!std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dash), isDigit)) {
        return false;
    }
    const std::string_view random = name.substr(dash + 1);
    return random.size() == kRandomLength &&
           random.find_first_not_of(kRandomLetters) == std::string_view::npos;
}

bool mayFollowLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user) {
    if (linkOwner == user || linkOwner == 0) return true;
    const bool othersMayWrite =
        (folderMode & (S_IWGRP | S_IWOTH)) != 0 || (folderOwner != user && folderOwner != 0);
    return !othersMayWrite;
}

std::string writeProblemText(const WriteResult& result) {
    switch (result.problem) {
        case WriteProblem::None:
            return "written";
        case WriteProblem::UntrustedLink:
            return "it is a symbolic link made by another user in a folder others may write "
                   "in; nothing was written through it";
        case WriteProblem::LinkLoop:
            return "its symbolic links lead round in a circle";
        case WriteProblem::NotAFile:
            return "something other than a file stands at its name";
        case WriteProblem::ReadOnly:
            return "the file is read-only";
        case WriteProblem::SourceFailed:
            return "its content could not be made";
        case WriteProblem::SystemError:
            return std::strerror(result.error);
    }
    return {};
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

WriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    return writeFileAtomically(target,
                               [content](const ContentSink& write) { return write(content); });
}

WriteResult writeFileAtomically(const std::filesystem::path& target,
                                const std::function<bool(const ContentSink&)>& produce) {
    std::filesystem::path file;
    if (const WriteResult links = resolveTrustedLinks(target, file); !links) return links;

    // The existing file's permissions are kept; one the user made read-only is
    // not replaced (the check on the bits holds for root too, whom access()
    // lets write anything).
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) return failed(WriteProblem::NotAFile);
        if ((existing.st_mode & 0222) == 0) return failed(WriteProblem::ReadOnly);
        if (::access(file.c_str(), W_OK) != 0) return systemError();
    } else if (errno != ENOENT) {
        return systemError();
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0;

    std::filesystem::path temporary;
    const int fd = createTemporary(file, mode, exists, temporary);
    if (fd < 0) return systemError();
    if (exists && ::geteuid() == 0) {
        // Root saving a user's file leaves it the user's.
        [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    // The data reaches the disk before the rename makes it the file, and the
    // folder is synced after it.
    int error = 0;
    const auto step = [&error](bool ok) {
        if (!ok && error == 0) error = errno != 0 ? errno : EIO;
        return ok;
    };
    // What the producer pours is gathered into large pieces: an export of a
    // big store hands over a line at a time.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string piece;
    piece.reserve(kPiece);
    bool written = true;
    const ContentSink sink = [&](std::string_view part) {
        if (!written) return false;
        if (piece.size() + part.size() <= kPiece) {
            piece += part;
            return true;
        }
        errno = 0;
        written = step(writeAll(fd, piece));
        piece.clear();
        if (!written) return false;
        if (part.size() < kPiece) {
            piece += part;
            return true;
        }
        errno = 0;
        written = step(writeAll(fd, part));
        return written;
    };
    errno = 0;
    const bool produced = produce(sink);
    errno = 0;
    bool ok = written && step(writeAll(fd, piece));
    ok = step(::fsync(fd) == 0) && ok;
    ok = step(::close(fd) == 0) && ok;
    ok = ok && produced && step(::rename(temporary.c_str(), file.c_str()) == 0);
    if (!ok) {
        ::unlink(temporary.c_str());
        if (!produced && written) return failed(WriteProblem::SourceFailed);
        return failed(WriteProblem::SystemError, error);
    }
    syncFolder(folderOf(file));
    removeStaleTemporaries(file);
    return {};
}

}  // namespace tekora
