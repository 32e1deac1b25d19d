#pragma once
// The files of two other timers, written from the practice's solves and read
// back into them. Pure functions on strings: the caller reads and writes the
// files, and the store decides what is new.
//
// csTimer's backup (JSON, read and written)
//   {"session1": [solve, …], …, "sessionN": […],
//    "properties": {"sessionData": "{\"1\":{\"name\":\"…\"}, …}"}}
//   A solve is [[penalty, time_ms], scramble, comment, unix_seconds]: penalty 0,
//   2000 (+2) or -1 (DNF), time_ms without the penalty. sessionData is a JSON
//   text inside a string; a name there may be a number.
// Twisty Timer's backup (CSV, read and written)
//   Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment
//   "222";"name";"14120";"1700000000000";"R U' F2";"1";"a ""quoted"" word"
//   time in ms including a +2, date in epoch ms, penalty 0 / 1 (+2) / 2 (DNF).
// csTimer's session CSV (written only)
//   No.;Time;Comment;Scramble;Date;P.1 — times as csTimer shows them ("12.12",
//   "14.12+", "DNF(8.77)", "1:02.30"), dates "YYYY-MM-DD hh:mm:ss" in UTC.
//
// What a file carries back (export, then import):
//   both backups: the session's name and order, each solve's time, penalty,
//     scramble and comment, in order;
//   csTimer's backup: dates in whole seconds (the milliseconds are dropped);
//   Twisty Timer's backup: dates to the millisecond; a session without solves
//     is lost, and sessions of the same name come back as one.
// Never carried: ids, face turns, moves, optimal length, inspection (they come
// back 0, empty or absent). An imported session's createdMs is its earliest
// solve's date (0 without solves).
//
// Reading is all or nothing: a file is either imported whole or refused with
// the problem and its place (a CSV line, a JSON path, a byte of the JSON).
// Decisions for what real files hold beyond the formats above:
//   - csTimer times and dates that are not whole are rounded to the nearest ms
//     and second; a penalty that is a multiple of 2000 above 2000 (two or more
//     +2s) becomes a +2 with the rest added to the time, so the counted time
//     stays the file's; any other penalty is refused.
//   - csTimer solves may carry more (split times after the total, a fifth
//     element): ignored. A session's value may also be a JSON text of the
//     array. A backup is known by a "sessionN" key or, when it holds no
//     session, by properties.sessionData.
//   - Twisty Timer rows of other puzzles are checked like any row, counted and
//     left out. Fields may be left unquoted when they hold no quote, ";" or
//     line end; blank lines are skipped; CR LF and LF both end a line.
//   - Solves that are the same in every field within one session of a file
//     are kept once and counted (the store skips further duplicates itself).
//   - Texts must be UTF-8; a time is at most kMaxImportTimeMs, a date lies in
//     the years 1970 to 9999. Exports clamp values outside those ranges (which
//     the store never holds) so that every export reads back; csTimer's backup
//     writes a byte that is not UTF-8 as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "practice/solve_record.h"

namespace tekora::practice {

// The longest time read or written: 1,000,000 hours is no solve, but nothing
// computed from it overflows.
inline constexpr std::int64_t kMaxImportTimeMs = 3'600'000'000'000;
// 9999-12-31 23:59:59 UTC, the last second a four-digit year can show.
inline constexpr std::int64_t kMaxImportDateMs = 253'402'300'799'000;

enum class TimerFileFormat { CsTimerJson, TwistyTimerCsv };

enum class ImportProblem {
    Empty,          // nothing but blanks
    UnknownFormat,  // neither csTimer's nor Twisty Timer's backup
    JsonSyntax,     // not well-formed JSON
    WrongType,      // a JSON value of the wrong kind
    MissingField,   // a JSON value that must be there is not
    BadNumber,      // not a number, out of range, negative, a +2 under 2 s
    BadPenalty,     // a penalty no timer writes
    FieldCount,     // a CSV row with other than 7 fields
    BadQuote,       // an unterminated quote, text after a closing quote
    WrongHeader,    // Twisty Timer's file whose first line is not its header
    NotUtf8,        // a text that is not UTF-8
};

// Where a problem is: exactly one of the three is set.
struct ImportPlace {
    int line = 0;                           // CSV: 1-based line of the file
    std::string jsonPath;                   // JSON: "$.session2[4][0][1]"
    std::optional<std::size_t> byteOffset;  // JSON syntax: 0-based byte of the file

    friend bool operator==(const ImportPlace&, const ImportPlace&) = default;
};

struct ImportFailure {
    ImportProblem problem = ImportProblem::Empty;
    ImportPlace place;
    std::string message;  // for logs: the place, then what is wrong ("line 3: 6 fields, not 7")
};

struct ImportedFile {
    TimerFileFormat format = TimerFileFormat::CsTimerJson;
    std::vector<SessionSolves> sessions;  // in the file's order
    int solveCount = 0;                   // solves in `sessions`
    int otherPuzzleRows = 0;              // Twisty Timer: rows of other puzzles, left out
    int duplicatesSkipped = 0;            // solves equal to an earlier one of their session
};

using TimerFileResult = std::variant<ImportedFile, ImportFailure>;

// Reads either backup, telling them apart by their content.
TimerFileResult importTimerFile(std::string_view content);
TimerFileResult importCsTimerJson(std::string_view content);
TimerFileResult importTwistyTimerCsv(std::string_view content);

std::string exportCsTimerJson(const std::vector<SessionSolves>& sessions);
std::string exportTwistyTimerCsv(const std::vector<SessionSolves>& sessions);
std::string exportCsTimerSessionCsv(const SessionSolves& session);

// A time as csTimer shows it, truncated to hundredths: "8.77", "1:02.30",
// "1:00:00.00".
std::string csTimerTimeText(std::int64_t ms);
// "YYYY-MM-DD hh:mm:ss" of a date in epoch ms, UTC.
std::string utcDateText(std::int64_t dateMs);

}  // namespace tekora::practice
