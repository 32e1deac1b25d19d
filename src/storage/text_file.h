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

// Where writeFileAtomically() puts the new content before renaming it over
// `target`: a fixed name beside it, in the same folder.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target);

// Writes `content` to the temporary file, flushes it to disk and renames it over
// `target`. Returns false when any step fails; `target` is then untouched and the
// temporary file removed.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content);

}  // namespace tekora
