#pragma once
// A damaged store file is never deleted: it is moved aside within its folder,
// under a name that says what happened and when, for the user (or a repair
// tool) to look at later, and a fresh store starts under the old name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tekora::practice {

// "<name>.damaged-<UTC date>T<time>Z", then "-2", "-3" … for a later attempt
// of the same second: "practice.sqlite3.damaged-20231114T221320Z-2".
std::string setAsideName(const std::string& fileName, std::int64_t nowMs, int attempt);

struct SetAsideResult {
    std::optional<std::filesystem::path> movedTo;  // nothing when the file stayed
    std::string error;                             // why it stayed (errno's words)
};

// Moves `file` to the first setAsideName() that is free, never over an
// existing file (even one that appears meanwhile), and SQLite's files beside it
// ("-wal", "-shm", "-journal") to the same name with their suffix, so that the
// moved database keeps its last transactions and a fresh store never meets
// them. The folder is synced so that the move survives a power cut.
SetAsideResult setAside(const std::filesystem::path& file, std::int64_t nowMs);

// Syncs a folder's entries (the current folder when `folder` is empty), so that
// a file made, renamed or moved in it survives a power cut. Best effort: a
// folder that cannot be opened is left as it is.
void syncFolder(const std::filesystem::path& folder);

}  // namespace tekora::practice
