/*
 * Parses the practice command's arguments into a Request, then runs it. An import reads and parses
 * the whole timer file before it opens the store for writing. Export, stats and attempts open the
 * store for reading and may run a second time when the store reports that its reading was
 * disturbed. Every refusal travels back as a Failure holding an exit status and a message, which
 * runPracticeCommand prints after the program's name and returns. The reading commands gather
 * their output in a string stream first, so standard output gets it only once the command has
 * succeeded, while an export streams its file solve by solve through writeFileAtomically.
 */
#include "cli/practice_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <variant>

#include "practice/practice_store.h"
#include "practice/statistics.h"
#include "practice/timer_files.h"
#include "storage/text_file.h"
#include "storage/whole_file.h"

namespace tekora::cli {
namespace {

using namespace tekora::practice;

// Printed whole by --help through writeOutput; the exit statuses it lists are the kPracticeExit
// constants that the code below returns.
constexpr std::string_view kHelp = R"(Usage: tekora222-practice --store FILE import FILE
       tekora222-practice --store FILE export --format FORMAT [--session NAME] FILE
       tekora222-practice --store FILE stats [--session NAME]
       tekora222-practice --store FILE attempts
       tekora222-practice --help

The practice store of Tekora222 (the file "practice.sqlite3" of the program's
working folder) from the command line, for scripts and backups.

  --store FILE     the practice store; import creates it when it is missing,
                   export, stats and attempts only read it: they change and
                   make nothing, not even beside it, and work on a full disk

  import FILE      adds the solves of another timer's backup: csTimer's
                   backup (JSON; its 2x2x2 sessions, the others counted) or
                   Twisty Timer's backup (CSV; its 2x2x2 rows, the others
                   counted). Sessions are matched by name and created when
                   missing; a solve with the scramble of one already there
                   and its time and date as far as the file keeps them is
                   skipped. All or nothing: a malformed file imports nothing.
                   A store another program is writing is waited for.
  export FILE      writes the sessions (or the one named by --session) as
                   --format cstimer-json   csTimer's backup
                   --format twisty-csv     Twisty Timer's backup
                   --format cstimer-csv    csTimer's session CSV (one session:
                                           the one named, or the one practised
                                           last)
                   Neither the file read nor the file written may be larger
                   than 256 MB (export a session at a time beyond that).
  stats            the statistics of the session named by --session, or of
                   the one practised last: one "name value" pair a line for
                   count, dnf, best, worst (the worst finished single), mean,
                   mo3, ao5, ao12, ao50, ao100 (of the last solves), best_ao5
                   and best_ao12. Times are in seconds with two decimals,
                   "DNF", or "-" when there are too few solves.
  attempts         the case trainer's attempts, oldest first, one a line: the
                   case's identifier, the time and the recognition time in
                   seconds with two decimals, and "hint" when the algorithms
                   were shown.

  --help           this text

Exit status:
  0  done (an import that was done, even when its report could not be
     written: that is said on standard error)
  1  the output or the exported file could not be written (the cause on
     standard error)
  2  a bad file or bad arguments, no such store (the reason on standard error)
  3  the store cannot be used as asked: made by a newer version of the
     program, not a practice store, a symbolic link someone else may have put
     there, damaged, busy for longer than a minute, not writable for an
     import, or not openable
)";

// How long a command waits for another program that holds the store: an
// import of a million solves by another copy takes seconds.
constexpr int kBusyTimeoutMs = 60'000;

// The command word: the first argument that is not an option picks it, and any later such argument
// is taken as FILE.
enum class Action { Import, Export, Stats, Attempts };

// Everything the arguments named. Each optional stays empty until it is given, and parseArguments
// refuses a second value for any of them.
struct Request {
    bool help = false;
    std::optional<Action> action;
    std::optional<std::string> store;
    std::optional<std::string> file;
    std::optional<std::string> format;
    std::optional<std::string> session;
};

// A refusal carried back to runPracticeCommand: the exit status to return and the text printed
// after the program's name.
struct Failure {
    int status;
    std::string message;
};

// Bad arguments, a bad file or a missing store all use exit status 2.
Failure badInput(std::string message) {
    return {kPracticeExitBadInput, std::move(message)};
}

// Reads the arguments in any order. An option takes its value after '=' or as the next argument,
// so '--store=a.db' and '--store a.db' both set store. The first non-option word is the command
// and the next is FILE; the checks on their combination run after the loop.
std::variant<Request, Failure> parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone '-' is not an option: as the first word it is an unknown command, and after the
        // command it is FILE.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (!request.action) {
                if (argument == "import") {
                    request.action = Action::Import;
                } else if (argument == "export") {
                    request.action = Action::Export;
                } else if (argument == "stats") {
                    request.action = Action::Stats;
                } else if (argument == "attempts") {
                    request.action = Action::Attempts;
                } else {
                    return badInput("unknown command '" + argument +
                                    "': import, export, stats or attempts (see --help)");
                }
                continue;
            }
            // A further non-option word is refused rather than replacing the FILE already given.
            if (request.file) return badInput("more than one FILE given");
            request.file = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            request.help = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Split at the first '=' only, so '--session=a=b' names the session 'a=b'.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        std::optional<std::string>* slot = nullptr;
        if (name == "--store") slot = &request.store;
        if (name == "--format") slot = &request.format;
        if (name == "--session") slot = &request.session;
        // Only the three valued options reach this point; any other word beginning with '-', apart
        // from -h and --help, is unknown.
        if (!slot) return badInput("unknown option '" + argument + "' (see --help)");
        if (!value) {
            // The next argument is taken as the value even when it begins with '-'. For example,
            // '--session --help' names a session '--help' and does not ask for help.
            if (i + 1 >= arguments.size()) return badInput(name + " needs a value (see --help)");
            value = arguments[++i];
        }
        // The duplicate check comes after the value is consumed, so the error names the option
        // itself and not its value.
        if (*slot) return badInput(name + " given twice");
        *slot = *value;
    }
    // With --help the combination checks below are skipped; an error met inside the loop has
    // already been returned, wherever --help stood.
    if (request.help) return request;
    if (!request.action) {
        return badInput("no command given: import, export, stats or attempts (see --help)");
    }
    if (!request.store) return badInput("no store given: --store FILE (see --help)");
    const Action action = *request.action;
    // Stats and attempts only read the store and take no FILE, while import and export both need
    // one.
    const bool reads = action == Action::Stats || action == Action::Attempts;
    if (!reads && !request.file) return badInput("no FILE given (see --help)");
    if (reads && request.file) {
        return badInput(std::string(action == Action::Stats ? "stats" : "attempts") +
                        " takes no FILE");
    }
    // Each option is accepted only by the commands that use it: --format only by export, which
    // requires it, and --session by export and stats.
    if (action == Action::Attempts && request.session) {
        return badInput("--session is not for attempts");
    }
    if (action == Action::Export && !request.format) {
        return badInput("export needs --format cstimer-json, twisty-csv or cstimer-csv");
    }
    if (action != Action::Export && request.format) return badInput("--format is for export");
    if (action == Action::Import && request.session) return badInput("--session is not for import");
    return request;
}

Failure storeUnusable(const std::string& file, const std::string& why) {
    return {kPracticeExitStoreUnusable, file + ": " + why};
}

// Why an open result gives no store to work with; nothing for Opened and
// SetAside (which the writer's opening reports itself).
std::optional<Failure> refusal(const std::string& file, const OpenResult& result) {
    using namespace open_result;
    // A missing store counts as bad input (status 2); every other refusal below uses status 3.
    if (std::holds_alternative<Absent>(result)) return badInput(file + ": no such store");
    if (const auto* newer = std::get_if<NewerVersion>(&result)) {
        return storeUnusable(
            file, "made by a newer version of the program (store version " +
                      std::to_string(newer->fileVersion) + ", this program reads up to " +
                      std::to_string(newer->supportedVersion) + "); left untouched");
    }
    if (std::holds_alternative<NotAStore>(result)) {
        return storeUnusable(file,
                             "an SQLite database of another program, not a practice store; left "
                             "untouched");
    }
    if (const auto* link = std::get_if<UntrustedLink>(&result)) {
        return storeUnusable(file, "not opened: " + link->reason);
    }
    if (const auto* busy = std::get_if<Busy>(&result)) {
        // kBusyTimeoutMs / 1000 gives the seconds waited, so 60000 ms prints as '60 s'.
        return storeUnusable(file, "held by another program for longer than " +
                                       std::to_string(kBusyTimeoutMs / 1000) +
                                       " s; nothing done (" + busy->reason + ")");
    }
    if (const auto* cannot = std::get_if<CannotOpen>(&result)) {
        std::string why = "cannot be opened: " + cannot->reason;
        // When the damaged file was moved, the message also says where it went.
        if (cannot->setAsideTo)
            why += " (the damaged file was moved to " + cannot->setAsideTo->string() + ")";
        return storeUnusable(file, why);
    }
    if (const auto* readOnly = std::get_if<ReadOnly>(&result)) {
        return storeUnusable(file,
                             "cannot be written (" + readOnly->reason + "); nothing imported");
    }
    // Every alternative not tested above, Opened and SetAside among them, yields no failure.
    return std::nullopt;
}

// The store for reading: nothing is created, migrated, set aside or locked
// for writing.
std::variant<PracticeStore, Failure> openForReading(const std::string& file) {
    // Waits up to kBusyTimeoutMs for a store that another program holds before the result is Busy.
    OpenedStore opened = openPracticeStoreForReading(file, {kBusyTimeoutMs, std::nullopt});
    if (auto failure = refusal(file, opened.result)) return *failure;
    return std::move(opened.store);
}

// The store for an import: created when missing; a damaged one is set aside
// (said on standard error) and a fresh one started.
std::variant<PracticeStore, Failure> openForWriting(const std::string& file, std::ostream& err) {
    OpenedStore opened = openPracticeStore(file, {kBusyTimeoutMs, std::nullopt});
    if (auto failure = refusal(file, opened.result)) return *failure;
    // SetAside is not a refusal: the fresh store is returned, and only a notice goes to err.
    if (const auto* setAside = std::get_if<open_result::SetAside>(&opened.result)) {
        err << kPracticeProgramName << ": " << file << ": damaged (" << setAside->problem
            << "); moved to " << setAside->movedTo.string() << ", a fresh store started\n";
    }
    return std::move(opened.store);
}

// A read error on a store that did open is exit status 3, like the refusals.
Failure cannotRead(const std::string& error) {
    return {kPracticeExitStoreUnusable, "cannot read the store: " + error};
}

// The session named, or the one practised last (none in an empty store).
std::variant<std::optional<Session>, Failure> chosenSession(
    const PracticeStore& store, const std::optional<std::string>& name) {
    // Without --session the latest session is used. Its optional may be empty, and callers treat
    // that as a store with no solves.
    if (!name) {
        auto latest = store.latestSession();
        if (!latest.ok) return cannotRead(latest.error);
        return latest.value;
    }
    const auto sessions = store.sessions();
    if (!sessions.ok) return cannotRead(sessions.error);
    // Names are compared exactly; if two sessions share a name, the first one listed is taken.
    for (const Session& session : sessions.value) {
        if (session.name == *name) return std::optional<Session>(session);
    }
    // An unknown session name is bad input, status 2, not status 3.
    return badInput("no session named '" + *name + "'");
}

std::variant<std::vector<Session>, Failure> sessionsToExport(const PracticeStore& store,
                                                             const Request& request) {
    // cstimer-csv holds a single session, so it also goes through chosenSession when --session is
    // absent. An empty store then exports no session at all.
    if (request.session || *request.format == "cstimer-csv") {
        auto chosen = chosenSession(store, request.session);
        if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
        std::vector<Session> one;
        // The vector stays empty when there is no session to export.
        if (auto& session = std::get<std::optional<Session>>(chosen)) one.push_back(*session);
        return one;
    }
    auto all = store.sessions();
    if (!all.ok) return cannotRead(all.error);
    return std::move(all.value);
}

// The three names accepted by --format. Any other name yields nothing, which runReading refuses
// before it opens the store.
std::optional<ExportFormat> formatNamed(const std::string& name) {
    if (name == "cstimer-json") return ExportFormat::CsTimerJson;
    if (name == "twisty-csv") return ExportFormat::TwistyTimerCsv;
    if (name == "cstimer-csv") return ExportFormat::CsTimerSessionCsv;
    return std::nullopt;
}

// Writes the export straight from the store, a solve at a time: neither the
// solves nor the file are ever held whole.
std::optional<Failure> writeExport(const PracticeStore& store, const Request& request,
                                   ExportFormat format) {
    // The sessions are chosen before the file is touched, so an unknown --session fails without
    // writing anything.
    auto chosen = sessionsToExport(store, request);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    const auto& sessions = std::get<std::vector<Session>>(chosen);

    // These are set inside produce so that, once writeFileAtomically reports a failure, its cause
    // can be told apart: a store read error, the size limit, or the write itself.
    std::optional<Failure> storeFailure;
    bool tooLarge = false;
    const auto produce = [&](const ContentSink& write) {
        std::size_t size = 0;
        // Each part is counted before it is passed on. The part that would take the running total
        // past kMaxTimerFileBytes is never written, and its false ends the writer.
        const auto writer = makeTimerFileWriter(format, [&](std::string_view part) {
            size += part.size();
            if (size > kMaxTimerFileBytes) {
                tooLarge = true;
                return false;
            }
            return write(part);
        });
        for (const Session& session : sessions) {
            // A false from the writer makes produce return false at once, without going on to the
            // later sessions.
            if (!writer->beginSession(session)) return false;
            const ReadResult<bool> read = store.forEachSolve(
                session.id, [&](const Solve& solve) { return writer->addSolve(solve); });
            // A store read error is recorded so that it is reported in place of the write failure
            // that follows.
            if (!read.ok) {
                storeFailure = cannotRead(read.error);
                return false;
            }
            // A read that succeeded but returned false means addSolve stopped the stream, so the
            // export ends here.
            if (!read.value) return false;
        }
        return writer->finish();
    };
    const std::string& file = *request.file;
    const tekora::WriteResult written = writeFileAtomically(file, produce);
    if (written) return std::nullopt;
    // Causes are checked in order: a store read error first, then the size limit, and otherwise
    // the write's own problem.
    if (storeFailure) return storeFailure;
    if (tooLarge) {
        return Failure{kPracticeExitNotWritten,
                       file + ": not written: the export would be larger than " +
                           std::to_string(kMaxTimerFileBytes >> 20) +
                           " MB, more than an import reads; export the sessions one at a "
                           "time (--session)"};
    }
    return Failure{kPracticeExitNotWritten,
                   file + ": could not be written: " + writeProblemText(written)};
}

// Reads and parses the file completely before the store is opened, then adds every session in a
// single importSolves call and reports the counts on out.
std::optional<Failure> runImport(const Request& request, std::ostream& out, std::ostream& err) {
    const std::string& file = *request.file;
    ImportedFile timerFile;
    {
        // The file's bytes are let go once read into solves: the import then
        // holds the solves alone.
        const WholeFile read = readWholeFile(file, kMaxTimerFileBytes);
        // The file is read whole with kMaxTimerFileBytes as the limit; if the read fails, the
        // reason is reported as bad input.
        if (!read.ok) return badInput(file + ": " + read.problem);
        // A parse failure returns before the store is opened, so the store is never touched.
        auto imported = importTimerFile(read.content);
        if (const auto* failure = std::get_if<ImportFailure>(&imported)) {
            return badInput(file + ": " + failure->message + "; nothing imported");
        }
        timerFile = std::move(std::get<ImportedFile>(imported));
    }
    // The store is opened only for a file that reads: a refused import leaves
    // it as it was, or not there at all.
    auto opened = openForWriting(*request.store, err);
    if (auto* failure = std::get_if<Failure>(&opened)) return *failure;
    PracticeStore& store = std::get<PracticeStore>(opened);
    // Anything but Saved is reported as a failed import, exit status 3.
    const auto stored = store.importSolves(timerFile.sessions, timerFile.precision);
    if (stored.status != WriteStatus::Saved) {
        return Failure{kPracticeExitStoreUnusable,
                       *request.store + ": the import failed, nothing imported: " + stored.error};
    }
    // Cleared so that a value left over from earlier calls is not reported as the cause of a
    // failed report.
    errno = 0;
    // The duplicates are two counts added together: those the store skipped and those counted
    // while the file was read.
    out << "imported " << stored.solvesAdded << " solves ("
        << (timerFile.format == TimerFileFormat::CsTimerJson ? "csTimer" : "Twisty Timer") << "), "
        << stored.sessionsCreated << " new sessions, "
        << stored.duplicatesSkipped + timerFile.duplicatesSkipped << " duplicates skipped, "
        << timerFile.otherPuzzleSolves << " solves of other puzzles left out";
    if (timerFile.otherPuzzleSessions > 0) {
        out << " (" << timerFile.otherPuzzleSessions << " sessions)";
    }
    out << "\n" << std::flush;
    if (!out) {
        // The import is done: the status says so, and standard error why the
        // report is missing.
        const int error = errno;
        err << kPracticeProgramName << ": the import was done, but its report could not be "
            << "written" << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
    }
    return std::nullopt;
}

// Prints the lines in a fixed order: count, dnf, best, worst and mean, then one line for each
// entry of kAverages, then best_ao5, best_ao12, face_turns and efficiency.
void printStats(const SessionStatistics& stats, std::ostream& out) {
    out << "count " << stats.count << "\n"
        << "dnf " << stats.dnfs << "\n"
        << "best " << formatValue(stats.bestSingle) << "\n"
        << "worst " << formatValue(stats.worstSingle) << "\n"
        << "mean " << formatValue(stats.mean) << "\n";
    for (const Average average : kAverages) {
        out << averageName(average) << ' ' << formatValue(stats.of(average).current) << "\n";
    }
    out << "best_ao5 " << formatValue(stats.of(Average::Ao5).best) << "\n"
        << "best_ao12 " << formatValue(stats.of(Average::Ao12).best) << "\n";
    // Known only for solves done here: other timers' files hold no turns.
    const auto figure = [](const std::optional<double>& value, int decimals) {
        // An unknown value prints as '-'. Otherwise 12.3456 prints '12.35' with 2 decimals and
        // '12.346' with 3.
        if (!value) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, *value);
        return std::string(text);
    };
    out << "face_turns " << figure(stats.meanFaceTurns, 2) << "\n"
        << "efficiency " << figure(stats.meanEfficiency, 3) << "\n";
}

// The statistics counted as the solves stream by: a session of millions of
// solves costs no more memory than one of ten.
std::variant<SessionStatistics, Failure> countStats(const PracticeStore& store,
                                                    const Request& request) {
    // A --session that names no session ends here with status 2, before any solve is read.
    auto chosen = chosenSession(store, request.session);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    StatisticsCounter counter;
    // With no session (an empty store) the counter stays empty, and its statistics are still
    // returned for printing.
    if (const auto& session = std::get<std::optional<Session>>(chosen)) {
        const ReadResult<bool> read = store.forEachSolve(session->id, [&counter](const Solve& s) {
            counter.add(s);
            // Returning true keeps the stream going to the last solve.
            return true;
        });
        if (!read.ok) return cannotRead(read.error);
    }
    return counter.statistics();
}

std::optional<Failure> printAttempts(const PracticeStore& store, std::ostream& out) {
    // All attempts are read into one vector before any line is printed.
    const auto read = store.caseAttempts();
    if (!read.ok) return cannotRead(read.error);
    const auto seconds = [](std::int64_t ms) {
        char text[32];
        // Milliseconds become seconds with two decimals: 1234 prints '1.23' and 15000 prints
        // '15.00'.
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ms) / 1000.0);
        return std::string(text);
    };
    for (const CaseAttemptRecord& attempt : read.value) {
        // The word 'hint' is added only when the algorithms were shown.
        out << attempt.caseId << ' ' << seconds(attempt.timeMs) << ' '
            << seconds(attempt.recognitionMs) << (attempt.hintShown ? " hint" : "") << "\n";
    }
    return std::nullopt;
}

// A reading command on the store. A store no one had open is read without
// locks; should a writer come meanwhile, the command is done again, now
// sharing the writer's log.
std::optional<Failure> runReading(const Request& request, std::ostream& out) {
    // The format is checked before the store is opened, so an unknown format never opens it.
    std::optional<ExportFormat> format;
    if (request.action == Action::Export) {
        format = formatNamed(*request.format);
        if (!format) {
            return badInput("unknown format '" + *request.format +
                            "': cstimer-json, twisty-csv or cstimer-csv");
        }
    }
    // At most two passes are made. The second (attempt 1) is the last, and its result stands
    // whatever readingDisturbed says.
    for (int attempt = 0;; ++attempt) {
        // The store is opened afresh on each pass, and it is closed when the pass's variant goes
        // out of scope.
        auto opened = openForReading(*request.store);
        if (auto* failure = std::get_if<Failure>(&opened)) return *failure;
        const PracticeStore& store = std::get<PracticeStore>(opened);
        const bool last = attempt == 1;
        switch (*request.action) {
            case Action::Export: {
                auto failure = writeExport(store, request, *format);
                // The export file is already written when readingDisturbed is checked; after a
                // disturbed first pass, the second pass writes it again. A failure is returned at
                // once, without a second pass.
                if (failure || last || !store.readingDisturbed()) return failure;
                break;
            }
            case Action::Stats: {
                auto counted = countStats(store, request);
                if (auto* failure = std::get_if<Failure>(&counted)) return *failure;
                // Printing waits until the pass is known to be undisturbed, so a discarded pass
                // prints nothing.
                if (!last && store.readingDisturbed()) break;
                printStats(std::get<SessionStatistics>(counted), out);
                return std::nullopt;
            }
            case Action::Attempts: {
                // Listed into a local stream first, so that a discarded pass leaves out untouched.
                std::ostringstream listed;
                if (auto failure = printAttempts(store, listed)) return failure;
                if (!last && store.readingDisturbed()) break;
                out << listed.str();
                return std::nullopt;
            }
            // runPracticeCommand sends an import to runImport, so it does not come here; this case
            // keeps the switch complete.
            case Action::Import:
                return std::nullopt;
        }
    }
}

// Writes a command's output whole, or says why not (a full disk, a closed
// pipe): the system's reason is that of the write that failed.
std::optional<Failure> writeOutput(std::ostream& out, std::string_view text) {
    errno = 0;
    out << text << std::flush;
    // If the stream is still good after the flush, the whole text was accepted.
    if (out) return std::nullopt;
    const int error = errno;
    return Failure{kPracticeExitNotWritten,
                   std::string("cannot write the output") +
                       (error != 0 ? std::string(": ") + std::strerror(error) : "")};
}

}  // namespace

// An import writes its report straight to out and its notices to err. The reading commands buffer
// everything in output, so a command that fails prints nothing on out.
int runPracticeCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err) {
    // Every failure is printed the same way, as the program's name, a colon, the message and a
    // newline, and its status becomes the exit status.
    const auto complain = [&](const Failure& failure) {
        err << kPracticeProgramName << ": " << failure.message << "\n";
        return failure.status;
    };
    const auto parsed = parseArguments(arguments);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return complain(*failure);
    const Request& request = std::get<Request>(parsed);
    if (request.help) {
        // Help is written straight to out; a failed write is status 1.
        if (auto failure = writeOutput(out, kHelp)) return complain(*failure);
        return kPracticeExitOk;
    }
    // Import takes its own path because it reports on out while it runs and may warn on err before
    // it finishes.
    if (request.action == Action::Import) {
        if (auto failure = runImport(request, out, err)) return complain(*failure);
        return kPracticeExitOk;
    }
    std::ostringstream output;
    if (auto failure = runReading(request, output)) return complain(*failure);
    // The buffered output is written in one go. A failed write gives status 1 even though the
    // command itself succeeded.
    if (auto failure = writeOutput(out, output.str())) return complain(*failure);
    return kPracticeExitOk;
}

}  // namespace tekora::cli
