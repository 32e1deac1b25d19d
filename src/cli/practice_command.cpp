#include "cli/practice_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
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

constexpr std::string_view kHelp = R"(Usage: tekora222-practice --store FILE import FILE
       tekora222-practice --store FILE export --format FORMAT [--session NAME] FILE
       tekora222-practice --store FILE stats [--session NAME]
       tekora222-practice --store FILE attempts
       tekora222-practice --help

The practice store of Tekora222 (the file "practice.sqlite3" of the program's
working folder) from the command line, for scripts and backups.

  --store FILE     the practice store; import creates it when it is missing,
                   export and stats need it to be there

  import FILE      adds the solves of another timer's backup: csTimer's
                   backup (JSON) or Twisty Timer's backup (CSV; its 2x2x2
                   rows only, the others counted). Sessions are matched by
                   name and created when missing; a solve with the time, date
                   and scramble of one already there is skipped. All or
                   nothing: a malformed file imports nothing.
  export FILE      writes the sessions (or the one named by --session) as
                   --format cstimer-json   csTimer's backup
                   --format twisty-csv     Twisty Timer's backup
                   --format cstimer-csv    csTimer's session CSV (one session:
                                           the one named, or the one practised
                                           last)
  stats            the statistics of the session named by --session, or of
                   the one practised last: one "name value" pair a line for
                   count, dnf, best, worst, mean, mo3, ao5, ao12, ao50, ao100
                   (of the last solves), best_ao5 and best_ao12. Times are in
                   seconds with two decimals, "DNF", or "-" when there are too
                   few solves.
  attempts         the case trainer's attempts, oldest first, one a line: the
                   case's identifier, the time and the recognition time in
                   seconds with two decimals, and "hint" when the algorithms
                   were shown.

  --help           this text

Exit status:
  0  done
  1  the output or the exported file could not be written
  2  a bad file or bad arguments (the reason on standard error)
  3  the store cannot be used as asked: made by a newer version of the
     program, not writable for an import, or not openable
)";

// Another timer's backup of 100,000 solves is about 10 MB.
constexpr std::size_t kMostImportBytes = std::size_t{256} << 20;

enum class Action { Import, Export, Stats, Attempts };

struct Request {
    bool help = false;
    std::optional<Action> action;
    std::optional<std::string> store;
    std::optional<std::string> file;
    std::optional<std::string> format;
    std::optional<std::string> session;
};

struct Failure {
    int status;
    std::string message;
};

Failure badInput(std::string message) {
    return {kPracticeExitBadInput, std::move(message)};
}

std::variant<Request, Failure> parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        std::optional<std::string>* slot = nullptr;
        if (name == "--store") slot = &request.store;
        if (name == "--format") slot = &request.format;
        if (name == "--session") slot = &request.session;
        if (!slot) return badInput("unknown option '" + argument + "' (see --help)");
        if (!value) {
            if (i + 1 >= arguments.size()) return badInput(name + " needs a value (see --help)");
            value = arguments[++i];
        }
        if (*slot) return badInput(name + " given twice");
        *slot = *value;
    }
    if (request.help) return request;
    if (!request.action) {
        return badInput("no command given: import, export, stats or attempts (see --help)");
    }
    if (!request.store) return badInput("no store given: --store FILE (see --help)");
    const Action action = *request.action;
    const bool reads = action == Action::Stats || action == Action::Attempts;
    if (!reads && !request.file) return badInput("no FILE given (see --help)");
    if (reads && request.file) {
        return badInput(std::string(action == Action::Stats ? "stats" : "attempts") +
                        " takes no FILE");
    }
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

// The store, or why it cannot serve: a store that cannot keep what is written
// is refused for an import, and one that holds nothing of the file's (newer,
// not openable) for every command.
std::variant<PracticeStore, Failure> openStore(const std::string& file, Action action,
                                               std::ostream& err) {
    std::error_code error;
    if (action != Action::Import && !std::filesystem::exists(file, error)) {
        return badInput(file + ": no such store");
    }
    OpenedStore opened = openPracticeStore(file);
    const auto unusable = [&](const std::string& why) {
        return Failure{kPracticeExitStoreUnusable, file + ": " + why};
    };
    if (const auto* newer = std::get_if<open_result::NewerVersion>(&opened.result)) {
        return unusable("made by a newer version of the program (store version " +
                        std::to_string(newer->fileVersion) + ", this program reads up to " +
                        std::to_string(newer->supportedVersion) + "); left untouched");
    }
    if (const auto* cannot = std::get_if<open_result::CannotOpen>(&opened.result)) {
        std::string why = "cannot be opened: " + cannot->reason;
        if (cannot->setAsideTo)
            why += " (the damaged file was moved to " + cannot->setAsideTo->string() + ")";
        return unusable(why);
    }
    if (const auto* readOnly = std::get_if<open_result::ReadOnly>(&opened.result)) {
        if (action == Action::Import) {
            return unusable("cannot be written (" + readOnly->reason + "); nothing imported");
        }
    }
    if (const auto* setAside = std::get_if<open_result::SetAside>(&opened.result)) {
        err << kPracticeProgramName << ": " << file << ": damaged (" << setAside->problem
            << "); moved to " << setAside->movedTo.string() << ", a fresh store started\n";
    }
    return std::move(opened.store);
}

// The session named, or the one practised last (none in an empty store).
std::variant<std::optional<Session>, Failure> chosenSession(
    const PracticeStore& store, const std::optional<std::string>& name) {
    const auto sessions = store.sessions();
    if (!sessions.ok)
        return Failure{kPracticeExitStoreUnusable, "cannot read the store: " + sessions.error};
    if (name) {
        for (const Session& session : sessions.value) {
            if (session.name == *name) return std::optional<Session>(session);
        }
        return badInput("no session named '" + *name + "'");
    }
    // The one whose latest solve was recorded last; else the newest.
    std::optional<Session> latest;
    std::int64_t latestSolveId = -1;
    for (const Session& session : sessions.value) {
        const auto solves = store.solves(session.id);
        const std::int64_t lastId = solves.ok && !solves.value.empty() ? solves.value.back().id : 0;
        if (lastId >= latestSolveId) {
            latestSolveId = lastId;
            latest = session;
        }
    }
    return latest;
}

std::variant<std::vector<SessionSolves>, Failure> sessionsToExport(const PracticeStore& store,
                                                                   const Request& request) {
    std::vector<Session> sessions;
    if (request.session || *request.format == "cstimer-csv") {
        auto chosen = chosenSession(store, request.session);
        if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
        if (auto& session = std::get<std::optional<Session>>(chosen)) sessions.push_back(*session);
    } else {
        auto all = store.sessions();
        if (!all.ok)
            return Failure{kPracticeExitStoreUnusable, "cannot read the store: " + all.error};
        sessions = std::move(all.value);
    }
    std::vector<SessionSolves> groups;
    for (const Session& session : sessions) {
        auto solves = store.solves(session.id);
        if (!solves.ok)
            return Failure{kPracticeExitStoreUnusable, "cannot read the store: " + solves.error};
        groups.push_back({session, std::move(solves.value)});
    }
    return groups;
}

std::optional<Failure> runExport(const PracticeStore& store, const Request& request) {
    const std::string& format = *request.format;
    if (format != "cstimer-json" && format != "twisty-csv" && format != "cstimer-csv") {
        return badInput("unknown format '" + format + "': cstimer-json, twisty-csv or cstimer-csv");
    }
    auto groups = sessionsToExport(store, request);
    if (auto* failure = std::get_if<Failure>(&groups)) return *failure;
    const auto& sessions = std::get<std::vector<SessionSolves>>(groups);
    std::string content;
    if (format == "cstimer-json") {
        content = exportCsTimerJson(sessions);
    } else if (format == "twisty-csv") {
        content = exportTwistyTimerCsv(sessions);
    } else {
        content = exportCsTimerSessionCsv(sessions.empty() ? SessionSolves{} : sessions.front());
    }
    if (!writeFileAtomically(*request.file, content)) {
        return Failure{kPracticeExitNotWritten, *request.file + ": could not be written"};
    }
    return std::nullopt;
}

std::optional<Failure> runImport(PracticeStore& store, const Request& request, std::ostream& out) {
    const std::string& file = *request.file;
    const WholeFile read = readWholeFile(file, kMostImportBytes);
    if (!read.ok) return badInput(file + ": " + read.problem);
    const auto imported = importTimerFile(read.content);
    if (const auto* failure = std::get_if<ImportFailure>(&imported)) {
        return badInput(file + ": " + failure->message + "; nothing imported");
    }
    const auto& timerFile = std::get<ImportedFile>(imported);
    const auto stored = store.importSolves(timerFile.sessions);
    if (stored.status != WriteStatus::Saved) {
        return Failure{kPracticeExitStoreUnusable,
                       *request.store + ": the import failed, nothing imported: " + stored.error};
    }
    out << "imported " << stored.solvesAdded << " solves ("
        << (timerFile.format == TimerFileFormat::CsTimerJson ? "csTimer" : "Twisty Timer") << "), "
        << stored.sessionsCreated << " new sessions, "
        << stored.duplicatesSkipped + timerFile.duplicatesSkipped << " duplicates skipped, "
        << timerFile.otherPuzzleRows << " rows of other puzzles left out\n";
    return std::nullopt;
}

std::optional<Failure> runStats(const PracticeStore& store, const Request& request,
                                std::ostream& out) {
    auto chosen = chosenSession(store, request.session);
    if (auto* failure = std::get_if<Failure>(&chosen)) return *failure;
    std::vector<Solve> solves;
    if (const auto& session = std::get<std::optional<Session>>(chosen)) {
        auto read = store.solves(session->id);
        if (!read.ok)
            return Failure{kPracticeExitStoreUnusable, "cannot read the store: " + read.error};
        solves = std::move(read.value);
    }
    const SessionStatistics stats = computeSessionReport(solves).statistics;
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
        if (!value) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, *value);
        return std::string(text);
    };
    out << "face_turns " << figure(stats.meanFaceTurns, 2) << "\n"
        << "efficiency " << figure(stats.meanEfficiency, 3) << "\n";
    return std::nullopt;
}

std::optional<Failure> runAttempts(const PracticeStore& store, std::ostream& out) {
    const auto read = store.caseAttempts();
    if (!read.ok)
        return Failure{kPracticeExitStoreUnusable, "cannot read the store: " + read.error};
    const auto seconds = [](std::int64_t ms) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ms) / 1000.0);
        return std::string(text);
    };
    for (const CaseAttemptRecord& attempt : read.value) {
        out << attempt.caseId << ' ' << seconds(attempt.timeMs) << ' '
            << seconds(attempt.recognitionMs) << (attempt.hintShown ? " hint" : "") << "\n";
    }
    return std::nullopt;
}

}  // namespace

int runPracticeCommand(const std::vector<std::string>& arguments, std::ostream& out,
                       std::ostream& err) {
    const auto complain = [&](const Failure& failure) {
        err << kPracticeProgramName << ": " << failure.message << "\n";
        return failure.status;
    };
    const auto parsed = parseArguments(arguments);
    if (const auto* failure = std::get_if<Failure>(&parsed)) return complain(*failure);
    const Request& request = std::get<Request>(parsed);
    if (request.help) {
        out << kHelp << std::flush;
        return out ? kPracticeExitOk : kPracticeExitNotWritten;
    }
    auto opened = openStore(*request.store, *request.action, err);
    if (const auto* failure = std::get_if<Failure>(&opened)) return complain(*failure);
    PracticeStore& store = std::get<PracticeStore>(opened);

    std::optional<Failure> failure;
    switch (*request.action) {
        case Action::Import:
            failure = runImport(store, request, out);
            break;
        case Action::Export:
            failure = runExport(store, request);
            break;
        case Action::Stats:
            failure = runStats(store, request, out);
            break;
        case Action::Attempts:
            failure = runAttempts(store, out);
            break;
    }
    if (failure) return complain(*failure);
    out << std::flush;
    return out ? kPracticeExitOk : kPracticeExitNotWritten;
}

}  // namespace tekora::cli
