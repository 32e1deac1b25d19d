#include "cli/solve_command.h"

#include <filesystem>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "model/formula_interpreter.h"
#include "solver/guided_solve.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "storage/saved_state.h"

namespace tekora::cli {
namespace {

constexpr std::string_view kHelp = R"(Usage: tekora222-solve [--method METHOD] FILE
       tekora222-solve [--method METHOD] --formula TEXT
       tekora222-solve --help

Prints what Tekora222's solvers do with a cube: the same solvers, run through
the same formula interpreter as the program, without a window.

The cube (exactly one of):
  FILE            a saved-state file as the program's "保存" writes it
                  ("C22Jotai.tmp"): 32 lines, the 24 sticker colours as
                  numbers (faces U, R, F, L, B, D, stickers 1 to 4 each), then
                  the 8 corner names of three letters (W R B O G Y)
  --formula TEXT  the solved start cube after TEXT, run as the program runs a
                  formula: two characters a move, a letter U D F B R L (a face)
                  or X Y Z (the whole cube, turning like U, F and R), then
                  + (clockwise), - or 2; e.g. "R+U-F2"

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

  --help     this text

Exit status:
  0  done
  1  the output could not be written
  2  a missing, unreadable or malformed file, or wrong arguments
     (one line on standard error)
  3  a cube that cannot arise by turning (the reason on standard error)
)";

enum class Method { Summary, One, Two, Guided, Shortest };

struct Request {
    Method method = Method::Summary;
    std::optional<std::string> file;
    std::optional<std::string> formula;
    bool help = false;
};

// A one-line complaint for exit status 2.
struct BadInput {
    std::string message;
};

std::variant<Request, BadInput> parseArguments(const std::vector<std::string>& arguments) {
    Request request;
    bool methodGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--method" && name != "--formula") {
            return BadInput{"unknown option '" + argument + "' (see --help)"};
        }
        if (!value) {
            if (i + 1 >= arguments.size()) return BadInput{name + " needs a value (see --help)"};
            value = arguments[++i];
        }
        if (name == "--formula") {
            if (request.formula) return BadInput{"--formula given twice"};
            request.formula = *value;
            continue;
        }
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
    if (request.help) return request;
    if (request.file && request.formula) return BadInput{"give either FILE or --formula, not both"};
    if (!request.file && !request.formula) {
        return BadInput{"no cube given: FILE or --formula TEXT (see --help)"};
    }
    return request;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A colour line: a number as the program reads it (blanks, a sign, digits
// with a decimal part or not) and nothing after it but blanks.
bool isNumberLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    auto isDigit = [&line](std::size_t at) {
        return at < line.size() && line[at] >= '0' && line[at] <= '9';
    };
    const bool digitsFirst = isDigit(i);
    while (isDigit(i)) ++i;
    bool digitsAfterPoint = false;
    if (i < line.size() && line[i] == '.') {
        digitsAfterPoint = isDigit(++i);
        while (isDigit(i)) ++i;
    }
    const bool digits = digitsFirst || digitsAfterPoint;
    while (i < line.size() && isBlank(line[i])) ++i;
    return digits && i == line.size();
}

// A corner name line: three colour letters.
bool isCornerNameLine(std::string_view line) {
    return line.size() == 3 && line.find_first_not_of("WRBOGY") == std::string_view::npos;
}

std::variant<CubeState, BadInput> readCubeFile(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path path(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return BadInput{name + ": no such file"};
    if (fs::is_directory(status)) return BadInput{name + ": is a folder, not a saved-state file"};

    // A few lines more than the file should have, to see that nothing follows.
    const TextLines read = readTextLines(path, kSavedStateLineCount + 8);
    if (read.status != ReadStatus::Ok) return BadInput{name + ": cannot be read"};
    std::vector<std::string> lines = read.lines;
    while (lines.size() > kSavedStateLineCount &&
           lines.back().find_first_not_of(" \t") == std::string::npos) {
        lines.pop_back();
    }
    if (lines.size() < kSavedStateLineCount) {
        return BadInput{name + ": has " + std::to_string(lines.size()) +
                        " lines; a saved state has " + std::to_string(kSavedStateLineCount)};
    }
    if (lines.size() > kSavedStateLineCount) {
        return BadInput{name + ": has more than " + std::to_string(kSavedStateLineCount) +
                        " lines; not a saved state"};
    }
    const std::size_t colourLines = StateTexts{}.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool good = i < colourLines ? isNumberLine(lines[i]) : isCornerNameLine(lines[i]);
        if (!good) {
            return BadInput{name + ": line " + std::to_string(i + 1) +
                            (i < colourLines ? " is not a colour number"
                                             : " is not a corner name of three colour letters")};
        }
    }
    // The colours exactly as "開く" takes them.
    CubeState cube = solvedCube();
    StateTexts texts{};
    applySavedStateLines(lines, texts, cube);
    return cube;
}

CubeState cubeAfterFormula(const std::string& formula) {
    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    MainWindowState main;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, main, none).Shikiset(formula);
    return model.live;
}

// One formula handed to the interpreter, with the face turns it counted.
struct Step {
    std::string formula;
    int faceTurns = 0;
    bool byProgram = false;  // guided solve: turned by the program, not asked for
};

// Records each formula a method executes, with the turn counter's rise.
class RecordingSolverHost : public InterpreterSolverHost {
  public:
    RecordingSolverHost(FormulaInterpreter& interpreter, const MainWindowState& main)
        : InterpreterSolverHost(interpreter), main_(main) {}

    void execute(std::string_view formula) override {
        const int before = main_.moveCount;
        InterpreterSolverHost::execute(formula);
        steps.push_back({std::string(formula), main_.moveCount - before});
    }

    std::vector<Step> steps;

  private:
    const MainWindowState& main_;
};

std::vector<Step> methodSteps(SolveMethodChoice method, const CubeState& cube) {
    HeadlessSolver solver;
    RecordingSolverHost host(solver.interpreter(), solver.main());
    solver.solve(method, cube, false, &host);
    return host.steps;
}

// A user who turns every formula as asked; what the program turns by itself
// is marked.
class RecordingGuidedHost : public EnteringGuidedHost {
  public:
    RecordingGuidedHost(FormulaInterpreter& interpreter, AppFlags& flags,
                        const MainWindowState& main)
        : EnteringGuidedHost(interpreter, flags), main_(main) {}

    void askFor(std::string_view formula) override {
        const int before = main_.moveCount;
        EnteringGuidedHost::askFor(formula);
        steps.push_back({std::string(formula), main_.moveCount - before, false});
    }
    void execute(std::string_view formula) override {
        const int before = main_.moveCount;
        EnteringGuidedHost::execute(formula);
        steps.push_back({std::string(formula), main_.moveCount - before, true});
    }

    std::vector<Step> steps;

  private:
    const MainWindowState& main_;
};

std::vector<Step> guidedSteps(const CubeState& cube) {
    HeadlessGuidedSolver solver;
    RecordingGuidedHost host(solver.interpreter(), solver.flags(), solver.main());
    solver.solve(cube, &host);
    return host.steps;
}

std::string line(const Step& step) {
    return (step.byProgram ? "* " : "") + step.formula;
}

int totalFaceTurns(const std::vector<Step>& steps) {
    int total = 0;
    for (const Step& step : steps) total += step.faceTurns;
    return total;
}

void printSteps(std::ostream& out, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        out << std::setw(4) << step.faceTurns << "  " << line(step) << '\n';
    }
}

void printSummary(std::ostream& out, const CubeState& cube) {
    const std::string shortest = shortestSolution(cube.stickers).value_or(std::string());
    const int shortestTurns = static_cast<int>(shortest.size() / 2);
    out << "Cube: can arise by turning; " << (shortest.empty() ? "already solved" : "not solved")
        << ".\n\n";
    out << "Shortest solution: " << shortestTurns << " face turns\n";
    out << "  " << (shortest.empty() ? "(nothing to turn)" : shortest) << "\n\n";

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
    for (const Step& step : guided) asked += step.byProgram ? 0 : 1;
    out << "\nGuided solve (支援モード): " << totalFaceTurns(guided) << " face turns in " << asked
        << " formulas asked for";
    if (asked < guided.size())
        out << ", then " << guided.size() - asked << " turned by the program";
    out << '\n';
    if (guided.empty()) out << "  (nothing to ask for: \"全面が揃っています。\")\n";
    printSteps(out, guided);
}

// The refusal notice on one line: its two lines are joined.
std::string oneLine(std::string text) {
    for (const std::string_view lineEnd : {"\r\n", "\r", "\n"}) {
        for (std::size_t at = text.find(lineEnd); at != std::string::npos;
             at = text.find(lineEnd)) {
            text.erase(at, lineEnd.size());
        }
    }
    return text;
}

}  // namespace

int runSolveCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    const auto parsed = parseArguments(arguments);
    if (const auto* bad = std::get_if<BadInput>(&parsed)) {
        err << kProgramName << ": " << bad->message << '\n';
        return kExitBadInput;
    }
    const Request& request = std::get<Request>(parsed);
    if (request.help) {
        out << kHelp;
        return kExitOk;
    }

    CubeState cube;
    if (request.formula) {
        cube = cubeAfterFormula(*request.formula);
    } else {
        auto read = readCubeFile(*request.file);
        if (const auto* bad = std::get_if<BadInput>(&read)) {
            err << kProgramName << ": " << bad->message << '\n';
            return kExitBadInput;
        }
        cube = std::get<CubeState>(read);
    }

    const Solvability verdict = checkSolvable(cube);
    if (!verdict.solvable()) {
        if (request.method == Method::Summary) out << "Cube: cannot arise by turning.\n";
        err << kProgramName << ": " << oneLine(verdict.message) << '\n';
        return kExitCannotArise;
    }

    switch (request.method) {
        case Method::Summary:
            printSummary(out, cube);
            break;
        case Method::One:
        case Method::Two:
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
            out << shortestSolution(cube.stickers).value_or(std::string()) << '\n';
            break;
    }
    out.flush();
    if (!out) {
        err << kProgramName << ": the output could not be written\n";
        return kExitNotWritten;
    }
    return kExitOk;
}

}  // namespace tekora::cli
