#pragma once
// Plain text files of the program: reading a bounded number of lines, and
// replacing a file whole so that it is never left half written.
//
// Lines end in CR LF; LF alone and CR alone are accepted on reading. Whatever a
// file holds (binary bytes, endless lines, no line end at all), reading keeps at
// most `maxLines` lines of at most `maxLineLength` bytes each and scans no more
// than kMaxScannedBytes of the file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace tekora {

inline constexpr std::size_t kMaxLineLength = 256;
inline constexpr std::size_t kMaxScannedBytes = 1 << 20;

enum class ReadStatus {
    Ok,          // the file was read (it may have had fewer lines than asked for)
    Absent,      // there is no file of that name
    Unreadable,  // something is there but it cannot be read as a file
};

struct TextLines {
    ReadStatus status = ReadStatus::Absent;
    std::vector<std::string> lines;  // at most the number asked for
};

// Splits text into at most `maxLines` lines, each cut to `maxLineLength` bytes.
// A last line without a line end still counts; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLineLength = kMaxLineLength);

// Reads the first `maxLines` lines of a file.
TextLines readTextLines(const std::filesystem::path& file, std::size_t maxLines,
                        std::size_t maxLineLength = kMaxLineLength);

// The lines joined, each followed by CR LF. CR and LF inside a line are dropped
// so that the line count stays as given.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Temporary files of a save are named after the file they replace, in its
// folder: "TK222.INI.new-<process id>-<random>" (and "TK222.INI.new", the one
// name used before). True when `name` is such a name for `targetName`.
bool isTemporaryNameFor(std::string_view targetName, std::string_view name);

// Replaces `target` whole with `content`, so that a reader sees either the old
// or the new file, never a part of one, whatever happens meanwhile (a kill, a
// full disk, a second copy of the program saving the same file):
//   - the content goes to a temporary file of a name no one else uses, created
//     beside the real file (O_CREAT | O_EXCL, never through a planted link),
//     synced to disk, then renamed over the file, and the folder synced;
//   - a symbolic link is followed: its target is replaced, in its own folder,
//     and the link stays;
//   - the file keeps its permissions; a file with no write permission is not
//     replaced;
//   - temporary files left by killed saves are removed after a successful one.
// Returns false when the file was not replaced; it is then untouched and no
// temporary file of this save is left.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// The system call that writes; tests hand in one that misbehaves.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes all of `content` to `fd`, again after a short write or EINTR. False
// on an error, and on a write that returns 0: it would return 0 again, and the
// save would never end.
bool writeAll(int fd, std::string_view content, WriteCall write = ::write);

}  // namespace tekora
