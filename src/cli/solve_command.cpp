/*
 * Parses the solve command's arguments into a Request and runs one of three modes: random-state
 * scrambles, the list of a case set, or a cube read from a saved-state file or built by turning
 * the solved cube through a formula. A cube that fails checkSolvable exits with status 3.
 * Otherwise the chosen method's formulas are printed, recorded by host subclasses that wrap each
 * formula the headless solvers hand to the interpreter and note how far the turn counter rose.
 * Help, scrambles, case lists and solutions are printed after errno is cleared, and each ends in
 * finishOutput, which turns a failed stream into status 1.
 */
#include "cli/solve_command.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <variant>

#include "cases/case_sets.h"
#include "model/formula_interpreter.h"
#include "model/typed_formula.h"
#include "solver/guided_solve.h"
#include "solver/random_state_scramble.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "storage/saved_state.h"

namespace tekora::cli {
namespace {

// Printed whole by --help and checked through finishOutput like any other output.
constexpr std::string_view kHelp = R"(Usage: tekora222-solve [--method METHOD] FILE
       tekora222-solve [--method METHOD] --formula TEXT
       tekora222-solve --scramble N [--seed S]
       tekora222-solve --cases SET
       tekora222-solve --help

Prints what Tekora222's solvers do with a cube: the same solvers, run through
the same formula interpreter as the program, without a window.

The cube (exactly one of):
  FILE            a saved-state file as the program's "保存" writes it
                  ("C22Jotai.tmp"): 32 lines, the 24 sticker colours as
                  numbers (faces U, R, F, L, B, D, stickers 1 to 4 each), then
                  the 8 corner names of three letters (W R B O G Y)
  --formula TEXT  the solved start cube after TEXT, read as the program's
                  formula box (回転式表示, 式入力) reads it: each move a letter
                  U D F B R L (a face; r u f l b d too) or X Y Z (the whole
                  cube, turning like U, F and R), then + (clockwise), - or 2;
                  a letter without one turns clockwise. Blanks before and after
                  are dropped; anything else that turns nothing (a blank
                  between moves, another letter) is refused, naming its
                  position. E.g. "R+U-F2", "ru2F-"

What to print (--method METHOD):
  1          the formulas solving method 1 (解法１) turns, one line for each
             formula it hands to the interpreter, in order
  2          the same for solving method 2 (解法２)
  guided     the formulas the support mode's guided solve asks the user for,
             one per line, in order, each taken as turned correctly; then each
             formula the program turns by itself at the end, on its own line
             after "* "
  shortest   one line: a shortest solution in face turns (an empty line when
             the cube is solved)
  (none)     a summary for a person: whether the cube can arise by turning,
             and each method's formulas with their face-turn counts

Random-state scrambles (instead of a cube):
  --scramble N    N scrambles, one a line, as competitions scramble the
                  2x2x2: a position drawn uniformly from all 3,674,160 (drawn
                  again while it needs fewer than 4 face turns), written as a
                  shortest formula reaching it in R, U and F turns only (at
                  most 11), first in the program's notation, then after two
                  blanks in the usual one: "R+U-F2  R U' F2"
  --seed S        the series' seed, 0 to 18446744073709551615: the same seed
                  gives the same scrambles (default: a random seed)

Case sets (instead of a cube):
  --cases SET     every case of a set of the case trainer, one a line: its
                  identifier, its name, a shortest formula setting it up from
                  the solved cube (in R, U and F) and its shortest algorithms,
                  easiest first, separated by two blanks (the algorithms by
                  one), all in the program's notation:
                  "cll-0222-0123  Antisune 1  R+U+R-U+R+U2R-  R+U2R-U-R+U-R- ..."
                  An algorithm starts from the case as set up, keeps the first
                  layer at the bottom and may leave a final turn of the top
                  layer. SET is one of
                    ortega-oll  the last layer's orientation (7 cases)
                    pbl         both layers permuted (5 cases)
                    cll         the last layer over a solved first layer (42)
                    eg1         the same over a first layer with an adjacent
                                swap (42)
                    eg2         the same over a diagonal swap (42)

  --help     this text

Exit status:
  0  done
  1  the output could not be written
  2  a missing, unreadable or malformed file, a formula with something that
     turns nothing, or wrong arguments (one line on standard error)
  3  a cube that cannot arise by turning (the reason on standard error)
)";

// Summary is used when --method is not given.
enum class Method { Summary, One, Two, Guided, Shortest };

// The scramble, case-set and cube modes exclude one another; parseArguments enforces this after
// reading every argument.
struct Request {
    Method method = Method::Summary;
    std::optional<std::string> file;
    std::optional<std::string> formula;
    std::optional<std::uint64_t> scrambles;
    std::optional<std::uint64_t> seed;
    std::optional<cases::CaseSet> caseSet;
    bool help = false;
};

// A one-line complaint for exit status 2.
struct BadInput {
    std::string message;
};

// A whole number of 0 to 2^64 - 1 written in decimal digits alone.
std::optional<std::uint64_t> wholeNumber(const std::string& text) {
    // from_chars reads no sign and no blanks. An empty text is refused explicitly, '12x' fails the
    // end check, and 18446744073709551616 is out of range and refused.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

std::variant<Request, BadInput> parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    bool methodGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Any argument not starting with '-', including the empty string and a lone '-', is FILE;
        // a second one is refused.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            if (request.file) return BadInput{"more than one FILE given"};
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
        // "--method X" or "--method=X", and the same for --formula.
        std::string name = argument;
        std::optional<std::string> value;
        // Split at the first '=' only, so a formula or case-set value may itself contain '='.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--method" && name != "--formula" && name != "--scramble" && name != "--seed" &&
            name != "--cases") {
            return BadInput{"unknown option '" + argument + "' (see --help)"};
        }
        if (!value) {
            if (i + 1 >= arguments.size()) return BadInput{name + " needs a value (see --help)"};
            // The next argument is taken as the value even if it begins with '-', so '--formula -'
            // reads the formula '-'.
            value = arguments[++i];
        }
        if (name == "--scramble" || name == "--seed") {
            // A reference to whichever field the name picks; '--scramble=5' sets scrambles to 5,
            // and '--seed -1' is refused because no sign is read.
            auto& slot = name == "--scramble" ? request.scrambles : request.seed;
            if (slot) return BadInput{name + " given twice"};
            slot = wholeNumber(*value);
            if (!slot) return BadInput{name + ": '" + *value + "' is not a whole number"};
            continue;
        }
        if (name == "--cases") {
            if (request.caseSet) return BadInput{"--cases given twice"};
            request.caseSet = cases::caseSetNamed(*value);
            if (!request.caseSet) {
                return BadInput{"unknown case set '" + *value +
                                "': ortega-oll, pbl, cll, eg1 or eg2"};
            }
            continue;
        }
        if (name == "--formula") {
            if (request.formula) return BadInput{"--formula given twice"};
            request.formula = *value;
            continue;
        }
        // Only --method is left at this point.
        if (methodGiven) return BadInput{"--method given twice"};
        methodGiven = true;
        if (*value == "1") {
            request.method = Method::One;
        } else if (*value == "2") {
            request.method = Method::Two;
        } else if (*value == "guided") {
            request.method = Method::Guided;
        } else if (*value == "shortest") {
            request.method = Method::Shortest;
        } else {
            return BadInput{"unknown method '" + *value + "': 1, 2, guided or shortest"};
        }
    }
    // With --help the mode checks are skipped; errors met in the loop have already been returned.
    if (request.help) return request;
    // The modes are checked in order: --cases first, then --scramble, then a cube. Each refuses
    // the others' arguments, and --seed without --scramble is refused.
    if (request.caseSet) {
        if (request.file || request.formula || methodGiven || request.scrambles || request.seed) {
            return BadInput{"--cases takes no cube, no --method and no --scramble"};
        }
        return request;
    }
    if (request.scrambles) {
        if (request.file || request.formula || methodGiven) {
            return BadInput{"--scramble takes no cube and no --method"};
        }
        return request;
    }
    if (request.seed) return BadInput{"--seed goes with --scramble"};
    if (request.file && request.formula) return BadInput{"give either FILE or --formula, not both"};
    if (!request.file && !request.formula) {
        return BadInput{"no cube given: FILE or --formula TEXT (see --help)"};
    }
    return request;
}

std::variant<CubeState, BadInput> readCubeFile(const std::string& name) {
    const SavedStateRead read = readSavedState(name);
    // Checked in this order, so a problem found while reading is reported before the file's kind
    // or its read status.
    if (read.status == ReadStatus::Absent) return BadInput{name + ": no such file"};
    if (read.problem) {
        const std::string where =
            read.problem->line > 0 ? "line " + std::to_string(read.problem->line) + " " : "";
        return BadInput{name + ": " + where + read.problem->what};
    }
    if (read.kind == FileKind::Folder) {
        return BadInput{name + ": is a folder, not a saved-state file"};
    }
    if (read.kind == FileKind::Other) {
        return BadInput{name + ": is not a regular file (a pipe, a device or a socket)"};
    }
    if (read.status != ReadStatus::Ok) {
        return BadInput{name + ": cannot be read: " + std::strerror(read.error)};
    }
    // The colours exactly as "開く" takes them.
    CubeState cube = solvedCube();
    // The texts are needed by the call and are not used afterwards.
    StateTexts texts{};
    applySavedStateLines(read.lines, texts, cube);
    return cube;
}

// The character at a 1-based position of UTF-8 text, for a message: as it is
// when it is printable, otherwise its bytes as \xNN.
std::string characterAt(std::string_view text, std::size_t position) {
    // Advances by characterLength once for each character before the position, stopping at the
    // text's end.
    std::size_t at = 0;
    for (std::size_t n = 1; n < position && at < text.size(); ++n) {
        at += characterLength(text, at);
    }
    const std::string_view character = text.substr(at, characterLength(text, at));
    const auto byte = static_cast<unsigned char>(character.empty() ? 0 : character[0]);
    // Any character of more than one byte counts as printable, but a single byte only within
    // 0x20..0x7E; a tab therefore prints as \x09. At the text's end the character is empty and the
    // result is the empty string.
    const bool printable = character.size() > 1 || (byte >= 0x20 && byte < 0x7F);
    if (printable) return std::string(character);
    std::string escaped;
    for (const char c : character) {
        constexpr char kHex[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(c);
        escaped += "\\x";
        // The high nibble comes first, then the low one: the byte 0x1B gives '\x1B'.
        escaped += kHex[b >> 4];
        escaped += kHex[b & 0xF];
    }
    return escaped;
}

// The formula box's reading of TEXT; refused when a character turns nothing.
std::variant<std::string, BadInput> readFormulaArgument(const std::string& typed) {
    const TypedFormula read = readTypedFormula(typed);
    // The position is 1-based and counts characters, and it is passed unchanged to characterAt for
    // the quoted character.
    if (read.firstUnturned) {
        return BadInput{"--formula: character " + std::to_string(*read.firstUnturned) + " ('" +
                        characterAt(typed, *read.firstUnturned) +
                        "') turns nothing; a move is U D F B R L X Y Z, then +, - or 2"};
    }
    return read.formula;
}

// Runs the formula on a freshly reset model, with default flags, a fresh turn record and no
// effects, and returns the live state.
CubeState cubeAfterFormula(const std::string& formula) {
    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, record, none).runFormula(formula);
    return model.live;
}

// One formula handed to the interpreter, with the face turns it counted.
struct Step {
    std::string formula;
    // How far the record's moveCount rose while that formula ran.
    int faceTurns = 0;
    bool byProgram = false;  // guided solve: turned by the program, not asked for
};

// Records each formula a method executes, with the turn counter's rise.
class RecordingSolverHost : public InterpreterSolverHost {
  public:
    // The record is held by reference, so it must outlive the host; here the solver that owns it
    // does.
    RecordingSolverHost(FormulaInterpreter& interpreter, const TurnRecord& record)
        : InterpreterSolverHost(interpreter), record_(record) {}

    void execute(std::string_view formula) override {
        const int before = record_.moveCount;
        InterpreterSolverHost::execute(formula);
        // byProgram stays false, since the solving methods ask the user for nothing.
        steps.push_back({std::string(formula), record_.moveCount - before});
    }

    std::vector<Step> steps;

  private:
    const TurnRecord& record_;
};

std::vector<Step> methodSteps(SolveMethodChoice method, const CubeState& cube) {
    // A fresh solver on each call, so the summary's two methods share no state.
    HeadlessSolver solver;
    RecordingSolverHost host(solver.interpreter(), solver.record());
    solver.solve(method, cube, false, &host);
    return host.steps;
}

// A user who turns every formula as asked; what the program turns by itself
// is marked.
class RecordingGuidedHost : public EnteringGuidedHost {
  public:
    RecordingGuidedHost(FormulaInterpreter& interpreter, SupportEntry& entry,
                        const TurnRecord& record)
        : EnteringGuidedHost(interpreter, entry), record_(record) {}

    // The base class is called as well, so the asked-for formula is turned just as a correct entry
    // would turn it, and the next request starts from that cube.
    void askFor(std::string_view formula) override {
        const int before = record_.moveCount;
        EnteringGuidedHost::askFor(formula);
        steps.push_back({std::string(formula), record_.moveCount - before, false});
    }
    // Formulas the program turns by itself are marked byProgram, which prints as '* '.
    void execute(std::string_view formula) override {
        const int before = record_.moveCount;
        EnteringGuidedHost::execute(formula);
        steps.push_back({std::string(formula), record_.moveCount - before, true});
    }

    std::vector<Step> steps;

  private:
    const TurnRecord& record_;
};

std::vector<Step> guidedSteps(const CubeState& cube) {
    HeadlessGuidedSolver solver;
    RecordingGuidedHost host(solver.interpreter(), solver.entry(), solver.record());
    solver.solve(cube, &host);
    return host.steps;
}

// Only formulas turned by the program get the '* ' prefix.
std::string line(const Step& step) {
    return (step.byProgram ? "* " : "") + step.formula;
}

int totalFaceTurns(const std::vector<Step>& steps) {
    int total = 0;
    for (const Step& step : steps) total += step.faceTurns;
    return total;
}

// setw(4) right-aligns the count, so 12 turns print as '  12  R+U-'.
void printSteps(std::ostream& out, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        out << std::setw(4) << step.faceTurns << "  " << line(step) << '\n';
    }
}

void printSummary(std::ostream& out, const CubeState& cube) {
    // A missing solution counts as empty. Each face turn takes two characters of notation, so
    // 'R+U-F2' is 6 characters and 3 turns.
    const std::string shortest = shortestSolution(cube.stickers).value_or(std::string());
    const int shortestTurns = static_cast<int>(shortest.size() / 2);
    out << "Cube: can arise by turning; " << (shortest.empty() ? "already solved" : "not solved")
        << ".\n\n";
    out << "Shortest solution: " << shortestTurns << " face turns\n";
    out << "  " << (shortest.empty() ? "(nothing to turn)" : shortest) << "\n\n";

    // Each solver starts from the same cube, independently of the others.
    const std::vector<Step> one = methodSteps(SolveMethodChoice::Method1, cube);
    out << "Method 1 (解法１): " << totalFaceTurns(one) << " face turns in " << one.size()
        << " formulas\n";
    printSteps(out, one);
    const std::vector<Step> two = methodSteps(SolveMethodChoice::Method2, cube);
    out << "\nMethod 2 (解法２): " << totalFaceTurns(two) << " face turns in " << two.size()
        << " formulas\n";
    printSteps(out, two);
    const std::vector<Step> guided = guidedSteps(cube);
    std::size_t asked = 0;
    // Counts the formulas asked of the user; the rest were turned by the program.
    for (const Step& step : guided) asked += step.byProgram ? 0 : 1;
    out << "\nGuided solve (支援モード): " << totalFaceTurns(guided) << " face turns in " << asked
        << " formulas asked for";
    // The 'then' part appears only when the program turned something itself.
    if (asked < guided.size())
        out << ", then " << guided.size() - asked << " turned by the program";
    out << '\n';
    if (guided.empty()) out << "  (nothing to ask for: \"全面が揃っています。\")\n";
    printSteps(out, guided);
}

// Flushes what was printed; exit status 1 when it could not all be written
// (a full disk, a closed pipe), so that a script does not take a cut output
// for the whole.
// errno is cleared before the printing starts, so that what it holds here is
// the failed write's reason.
int finishOutput(std::ostream& out, std::ostream& err) {
    // A failure kept from earlier writes, or one raised by this flush, both leave the stream
    // failed.
    out.flush();
    if (!out) {
        const int error = errno;
        err << kProgramName << ": the output could not be written"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
        return kExitNotWritten;
    }
    return kExitOk;
}

// The refusal notice on one line: its two lines are joined.
std::string oneLine(std::string text) {
    // Line ends are removed rather than replaced by a blank: 'a\r\nb' becomes 'ab'.
    for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
        for (std::size_t at = text.find(lineEnd); at != std::string::npos;
             at = text.find(lineEnd)) {
            text.erase(at, lineEnd.size());
        }
    }
    return text;
}

}  // namespace

// Bad arguments, a bad formula and an unreadable file all print one line on err and return status
// 2.
int runSolveCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    const auto parsed = parseArguments(arguments);
    if (const auto* bad = std::get_if<BadInput>(&parsed)) {
        err << kProgramName << ": " << bad->message << '\n';
        return kExitBadInput;
    }
    const Request& request = std::get<Request>(parsed);
    if (request.help) {
        errno = 0;
        out << kHelp;
        return finishOutput(out, err);
    }

    if (request.scrambles) {
        errno = 0;
        std::random_device entropy;
        // Without --seed, two draws from random_device fill the seed, the first shifted up by 32
        // bits.
        const std::uint64_t seed =
            request.seed ? *request.seed : (std::uint64_t{entropy()} << 32) ^ entropy();
        RandomStateScrambler scrambler(seed);
        // The loop stops once out has failed, so a closed pipe does not draw every remaining
        // scramble; finishOutput then reports the failure.
        for (std::uint64_t n = 0; n < *request.scrambles && out; ++n) {
            const Scramble scramble = scrambler.next();
            out << scramble.formula << "  " << scramble.notation << '\n';
        }
        return finishOutput(out, err);
    }

    if (request.caseSet) {
        errno = 0;
        for (const cases::Case& c : cases::casesOf(*request.caseSet)) {
            // Fields are separated by two blanks. The blank after setup plus each algorithm's own
            // leading blank gives two before the first algorithm and one between the rest.
            out << c.id << "  " << c.name << "  " << c.setup << " ";
            for (const std::string& algorithm : c.algorithms) out << ' ' << algorithm;
            out << '\n';
        }
        return finishOutput(out, err);
    }

    CubeState cube;
    if (request.formula) {
        const auto formula = readFormulaArgument(*request.formula);
        if (const auto* bad = std::get_if<BadInput>(&formula)) {
            err << kProgramName << ": " << bad->message << '\n';
            return kExitBadInput;
        }
        cube = cubeAfterFormula(std::get<std::string>(formula));
    } else {
        auto read = readCubeFile(*request.file);
        if (const auto* bad = std::get_if<BadInput>(&read)) {
            err << kProgramName << ": " << bad->message << '\n';
            return kExitBadInput;
        }
        cube = std::get<CubeState>(read);
    }

    // Both kinds of cube are checked; a cube built by a formula goes through the same check.
    const Solvability verdict = checkSolvable(cube);
    if (!verdict.solvable()) {
        // Only the summary also states the verdict on out. The reason goes to err, joined onto one
        // line, and the exit status is 3.
        if (request.method == Method::Summary) out << "Cube: cannot arise by turning.\n";
        err << kProgramName << ": " << oneLine(verdict.message) << '\n';
        return kExitCannotArise;
    }

    errno = 0;
    switch (request.method) {
        case Method::Summary:
            printSummary(out, cube);
            break;
        case Method::One:
        case Method::Two:
            // The same recording serves both methods; only the choice passed to methodSteps
            // differs.
            for (const Step& step :
                 methodSteps(request.method == Method::One ? SolveMethodChoice::Method1
                                                           : SolveMethodChoice::Method2,
                             cube)) {
                out << line(step) << '\n';
            }
            break;
        case Method::Guided:
            for (const Step& step : guidedSteps(cube)) out << line(step) << '\n';
            break;
        case Method::Shortest:
            // Prints an empty line when the cube is solved or when no solution comes back.
            out << shortestSolution(cube.stickers).value_or(std::string()) << '\n';
            break;
    }
    return finishOutput(out, err);
}

}  // namespace tekora::cli
