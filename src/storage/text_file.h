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
#include <functional>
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

// What stands at a name, as far as the reader found out.
enum class FileKind { Unknown, Regular, Folder, Other };

struct TextLines {
    ReadStatus status = ReadStatus::Absent;
    std::vector<std::string> lines;  // at most the number asked for
    // Why the file could not be read: the errno of the open or the read (0
    // when it was opened and is no regular file: see `kind`).
    int error = 0;
    FileKind kind = FileKind::Unknown;
    // The first line (1-based) that was longer than maxLineLength and cut; 0
    // when none was.
    std::size_t firstLongLine = 0;
};

// Splits text into at most `maxLines` lines, each cut to `maxLineLength` bytes.
// A last line without a line end still counts; an empty text has no lines.
// `firstLongLine`, when given, receives the number of the first line cut (0:
// none).
std::vector<std::string> splitLines(std::string_view text, std::size_t maxLines,
                                    std::size_t maxLineLength = kMaxLineLength,
                                    std::size_t* firstLongLine = nullptr);

// Reads the first `maxLines` lines of a file. The file is opened first, never
// waiting (a pipe or a device put at the name would block the reader for
// good), and only then looked at: a regular file is read, anything else is
// Unreadable. At most the size the file had when opened is read, so a file
// of the system that pretends to be empty (/proc/kmsg) reads as empty, and
// no data is taken from it.
TextLines readTextLines(const std::filesystem::path& file, std::size_t maxLines,
                        std::size_t maxLineLength = kMaxLineLength);

// The lines joined, each followed by CR LF. CR and LF inside a line are dropped
// so that the line count stays as given.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Temporary files of a save are named after the file they replace, in its
// folder: "TK222.INI.new-<process id>-<8 of a-z 0-9>", exactly. True when
// `name` is such a name for `targetName`; any other name ("TK222.INI.new",
// "TK222.INI.new-backup") is the user's.
bool isTemporaryNameFor(std::string_view targetName, std::string_view name);

// Why a file was not replaced.
enum class WriteProblem {
    None,
    // A symbolic link that someone else may have put there: it is owned by
    // neither the user running the program nor root, and someone else may
    // write in its folder. Followed, it could make the save replace any file
    // that user may write.
    UntrustedLink,
    LinkLoop,      // links that lead round in a circle, or too many of them
    NotAFile,      // a folder, pipe or device stands at the name
    ReadOnly,      // the file has no write permission
    SystemError,   // a system call failed; `error` holds its errno
    SourceFailed,  // what was to be written could not be made (the producer gave up)
};

struct WriteResult {
    WriteProblem problem = WriteProblem::None;
    int error = 0;  // errno, for SystemError
    explicit operator bool() const { return problem == WriteProblem::None; }
};

// The reason in a few English words, for standard error ("a symbolic link
// made by another user in a folder others may write in").
std::string writeProblemText(const WriteResult& result);

// Whether a save follows a symbolic link owned by `linkOwner` that stands in
// a folder owned by `folderOwner` with permission bits `folderMode`, for the
// user `user`: a link of the user or of root, or one in a folder that no one
// but the user (and root) may write in. The rule the system applies to
// shared folders (fs.protected_symlinks), made strict: a folder another user
// or a group may write in counts as shared, sticky or not.
bool mayFollowLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user);

// The file a write to `target` reaches: `target` itself, or where its
// symbolic links lead, each link judged by mayFollowLink in its own folder.
// `file` is set only when the result is None; otherwise the result says why
// the way may not be taken (UntrustedLink, LinkLoop, SystemError). The
// practice store applies the same rule before SQLite opens its file.
WriteResult resolveTrustedLinks(const std::filesystem::path& target, std::filesystem::path& file);

// Replaces `target` whole with `content`, so that a reader sees either the old
// or the new file, never a part of one, whatever happens meanwhile (a kill, a
// full disk, a second copy of the program saving the same file):
//   - the content goes to a temporary file of a name no one else uses, created
//     beside the real file (O_CREAT | O_EXCL, never through a planted link),
//     synced to disk, then renamed over the file, and the folder synced;
//   - a symbolic link is followed where mayFollowLink allows (its target is
//     replaced, in its own folder, and the link stays); otherwise nothing is
//     written anywhere and the result says UntrustedLink;
//   - the file keeps its permissions; a file with no write permission is not
//     replaced;
//   - temporary files left by killed saves are removed after a successful one
//     (only names of exactly the temporary pattern, only regular files).
// When the result is not None the file is untouched and no temporary file of
// this save is left.
WriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// Where a producer of content pours it, a piece at a time: false once the
// file cannot take more (the write failed; the producer should stop).
using ContentSink = std::function<bool(std::string_view)>;

// The same for content made while it is written (an export read from the
// practice store row by row), so that it is never held whole in memory.
// `produce` pours everything into the sink and returns true, or false when it
// cannot finish: then nothing is replaced and the result is SourceFailed (the
// producer keeps its own reason). A write that fails stops the sink and gives
// SystemError; the target is untouched either way.
WriteResult writeFileAtomically(const std::filesystem::path& target,
                                const std::function<bool(const ContentSink&)>& produce);

// The system call that writes; tests hand in one that misbehaves.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes all of `content` to `fd`, again after a short write or EINTR. False
// on an error, and on a write that returns 0: it would return 0 again, and the
// save would never end.
bool writeAll(int fd, std::string_view content, WriteCall write = ::write);

}  // namespace tekora
