#pragma once
// tekora222-practice: the practice store from the command line, for scripts
// and backups. Core libraries only, no Qt.
//
//   tekora222-practice --store FILE import FILE
//   tekora222-practice --store FILE export --format F [--session NAME] FILE
//   tekora222-practice --store FILE stats [--session NAME]
//
// Exit statuses: 0 done; 1 the output or the exported file could not be
// written; 2 a bad file or bad arguments (the reason on standard error);
// 3 the store cannot be used as asked (made by a newer version, not writable
// for an import, or not openable).

#include <iosfwd>
#include <string>
#include <vector>

namespace tekora::cli {

inline constexpr const char* kPracticeProgramName = "tekora222-practice";

inline constexpr int kPracticeExitOk = 0;
inline constexpr int kPracticeExitNotWritten = 1;
inline constexpr int kPracticeExitBadInput = 2;
inline constexpr int kPracticeExitStoreUnusable = 3;

// Runs the command with its arguments (without the program's name); returns
// the exit status.
int runPracticeCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err);

}  // namespace tekora::cli
