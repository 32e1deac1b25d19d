#pragma once
// The files of two other timers, written from the practice's solves and read
// back into them. Pure functions on strings: the caller reads and writes the
// files, and the store decides what is new.
//
// csTimer's backup (JSON, read and written)
//   {"session1": [solve, …], …, "sessionN": […],
//    "properties": {"sessionData": "{\"1\":{\"name\":\"…\",\"opt\":{\"scrType\":\"222so\"}}, …}",
//                   "sessionN": N}}
//   A solve is [[penalty, time_ms], scramble, comment, unix_seconds]: penalty 0,
//   2000 (+2) or -1 (DNF), time_ms without the penalty, the date null when the
//   solve has none. sessionData is a JSON text inside a string; a name there
//   may be a number. A session's puzzle is its opt.scrType ("222so", "222o",
//   "222eg0" … for the 2x2x2; none means 3x3x3, as csTimer reads it). csTimer
//   reads as many sessions as properties.sessionN says (15 without it), and
//   replaces all its properties with the file's.
// Twisty Timer's backup (CSV, read and written)
//   Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment
//   "222";"name";"14120";"1700000000000";"R U' F2";"1";"a "quoted" word"
//   time in ms including a +2, date in epoch ms, penalty 0 / 1 (+2) / 2 (DNF).
//   Twisty Timer writes every field between quotes as it is, quotes and
//   backslashes included; it reads with opencsv 3.7 (";" separates, '"'
//   quotes, "\" escapes a quote or a backslash, strict quotes), one line of
//   Java's readLine at a time (LF, CR LF or CR end a line), keeps time -
//   time % 10, and counts its statistics in the order of the dates.
// csTimer's session CSV (written only)
//   No.;Time;Comment;Scramble;Date;P.1 — times as csTimer shows them ("12.12",
//   "14.12+", "DNF(8.77)", "1:02.30"), dates "YYYY-MM-DD hh:mm:ss" in local
//   time ("N/A" for none), as csTimer writes and reads them.
//
// What a file carries back (export, then import):
//   both backups: the session's name and order, each solve's time, penalty,
//     scramble and comment, in order;
//   csTimer's backup: dates in whole seconds (the milliseconds are dropped);
//   Twisty Timer's backup: times in whole hundredths (counted down, as Twisty
//     Timer keeps them), dates to the millisecond, the solves of a session in
//     the order of their dates; a session without solves is lost, and
//     sessions of the same name come back as one.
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
//     stays the file's; any other penalty is refused. A null date (a solve
//     csTimer took over from another timer) is kept as no date.
//   - csTimer solves may carry more (split times after the total, a fifth
//     element): ignored. A session's value may also be a JSON text of the
//     array. A backup is known by a "sessionN" key or, when it holds no
//     session, by properties.sessionData. Sessions of other puzzles are
//     checked like any, counted and left out. The JSON is read as it streams
//     by, a solve at a time: it is never held as a tree, and nesting deeper
//     than a backup's is refused.
//   - Twisty Timer rows of other puzzles are checked like any row, counted and
//     left out. Fields may be left unquoted when they hold no quote, ";" or
//     line end; blank lines are skipped. Inside a field between quotes, a
//     quote closes it only before ";" or a line end (Twisty Timer writes the
//     quotes of a comment as they are); "" and \" are a quote, \\ a
//     backslash, as opencsv reads them, except "" and \" right before a line
//     end or the end of the file, and \" before ";": a field that ended in a
//     quote or a backslash, written as it was. A backslash before a line end
//     is dropped (as opencsv drops it), before anything else it stays (opencsv
//     would drop it too). Fields past the seventh are the comment's, which
//     held a ";" between quotes. The writer quotes every field, doubles
//     quotes and backslashes, and writes a quote before a line end as "" and
//     a backslash, so that opencsv and this reader both read the text back.
//   - Solves that are the same in every field within one session of a file
//     are kept once and counted (the store skips further duplicates itself).
//   - A session kept must have a name: an empty one is refused at its place
//     (the store keeps no nameless session).
//   - Texts must be UTF-8 without NUL characters; a time is at most
//     kMaxImportTimeMs, a date lies in the years 1970 to 9999. Exports clamp
//     values outside those ranges (which the store never holds) so that every
//     export reads back; csTimer's backup writes a byte that is not UTF-8 as
//     U+FFFD.
//   - Both directions stop at kMaxTimerFileBytes, so that what is written can
//     always be read back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
// The largest file read or written: a backup of a million solves is about
// 50 MB, and reading one costs a few times its size in memory.
inline constexpr std::size_t kMaxTimerFileBytes = std::size_t{256} << 20;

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
    NulCharacter,   // a text holding a NUL character
    TooDeep,        // JSON nested deeper than a backup is
    EmptyName,      // a 2x2x2 session (csTimer) or category (Twisty Timer) named ""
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
    int otherPuzzleSolves = 0;            // solves of other puzzles, left out
    int otherPuzzleSessions = 0;          // csTimer: sessions of other puzzles, left out
    int duplicatesSkipped = 0;            // solves equal to an earlier one of their session
    // How finely the format tells solves apart, for the store's duplicate check.
    DuplicatePrecision precision;
};

using TimerFileResult = std::variant<ImportedFile, ImportFailure>;

// Reads either backup, telling them apart by their content.
TimerFileResult importTimerFile(std::string_view content);
TimerFileResult importCsTimerJson(std::string_view content);
TimerFileResult importTwistyTimerCsv(std::string_view content);

// Where a writer pours what it writes, a piece at a time: false once it took
// no more (the writer then stops and says so).
using TextSink = std::function<bool(std::string_view)>;

enum class ExportFormat { CsTimerJson, TwistyTimerCsv, CsTimerSessionCsv };

// Writes a file a session and a solve at a time, so that a store of millions
// of solves is never held whole: the caller hands the sessions in order, each
// with its solves, then finishes. Each call returns false once the sink took
// no more. csTimer's session CSV holds one session: only the first is written.
class TimerFileWriter {
  public:
    virtual ~TimerFileWriter() = default;
    virtual bool beginSession(const Session& session) = 0;
    virtual bool addSolve(const Solve& solve) = 0;
    virtual bool finish() = 0;
};
std::unique_ptr<TimerFileWriter> makeTimerFileWriter(ExportFormat format, TextSink sink);

// The whole file as a text, for sessions already in memory.
std::string exportTimerFile(ExportFormat format, const std::vector<SessionSolves>& sessions);
std::string exportCsTimerJson(const std::vector<SessionSolves>& sessions);
std::string exportTwistyTimerCsv(const std::vector<SessionSolves>& sessions);
std::string exportCsTimerSessionCsv(const SessionSolves& session);

// A time as csTimer shows it, truncated to hundredths: "8.77", "1:02.30",
// "1:00:00.00".
std::string csTimerTimeText(std::int64_t ms);
// "YYYY-MM-DD hh:mm:ss" of a date in epoch ms in the local time zone (the TZ
// of the environment), as csTimer shows it; "N/A" for no date.
std::string localDateText(std::int64_t dateMs);

}  // namespace tekora::practice
