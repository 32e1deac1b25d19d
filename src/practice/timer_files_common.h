#pragma once
// What the readers and writers of other timers' files share: failures with
// their place, the checks every format makes, and the finishing of an import.
// Private to the timer files.

#include <cstdint>
#include <string>
#include <string_view>

#include "practice/timer_files.h"

namespace tekora::practice::timer_files {

ImportFailure failAtLine(ImportProblem problem, int line, std::string_view what);
ImportFailure failAtPath(ImportProblem problem, std::string path, std::string_view what);
ImportFailure failAtByte(ImportProblem problem, std::size_t offset, std::string_view what);

// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(std::string_view text);

// csTimer's penalty field, in milliseconds: +2 adds 2000, -1 is a DNF.
constexpr int kCsTimerPlusTwo = 2000;
constexpr int kCsTimerDnf = -1;

// The values a file can hold, and what an export writes for the rest.
std::int64_t clampedTimeMs(std::int64_t timeMs);
std::int64_t clampedDateMs(std::int64_t dateMs);

// Drops solves equal to an earlier one of their session, sets each session's
// createdMs to its earliest solve and fills in the counts.
void finishImport(ImportedFile& file);

// The writers of each format (makeTimerFileWriter picks one).
std::unique_ptr<TimerFileWriter> makeCsTimerJsonWriter(TextSink sink);
std::unique_ptr<TimerFileWriter> makeTwistyCsvWriter(TextSink sink);
std::unique_ptr<TimerFileWriter> makeCsTimerCsvWriter(TextSink sink);

}  // namespace tekora::practice::timer_files
