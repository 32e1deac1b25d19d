// tekora222-solve run as a user runs it: real files in a fresh folder, the
// exit status and both outputs read back.
//
// What it prints is checked against the formulas the interpreter lists in the
// history when the program's own solvers run on the same cube, against the
// cases the solvers' descriptions spell out (a solved cube), and by turning
// the printed formulas: they must solve the cube.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "../model/cube_fixture.h"
#include "../storage/temp_dir.h"
#include "model/typed_formula.h"
#include "run_program.h"
#include "solver/guided_solve.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "storage/saved_state.h"

namespace tekora {
namespace {

using testing::letters;
using testing::ProgramRun;
using testing::stateAfter;

constexpr const char* kScrambles[] = {
    "R+U-F2D+L-B2R+U2F-",
    "F+U2R-",
    "X+R-F2U+Z-D+B-Y2L2",
    "U+R+U-R-Y+F2D-L+B+",
};

// The history lines the interpreter hands to the history window.
class HistoryRecorder : public InterpreterEffects {
  public:
    void listHistory(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// What method 1 or 2 passes to runFormula on `cube`, as the history lists it:
// one line per formula.
std::string historyOfMethod(SolveMethodChoice method, const CubeState& cube) {
    CubeModel model;
    model.live = cube;
    model.syncSnapshot();
    AppFlags flags;
    TurnRecord record;
    SolveControls controls;
    HistoryRecorder history;
    FormulaInterpreter interpreter(model, flags, record, history);
    InterpreterSolverHost host(interpreter);
    controls.begin(false);
    EXPECT_EQ(runSolveMethod(method, {model.live, controls, flags, host}), SolveOutcome::Completed);
    std::string text;
    for (const std::string& line : history.lines) text += withoutBlanks(line) + "\n";
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class SolveCommand : public ::testing::Test {
  protected:
    ProgramRun run(const std::vector<std::string>& arguments) {
        return testing::runProgram(TEKORA_SOLVE_COMMAND, arguments, folder_.path());
    }

    std::string file(const std::string& name, const std::string& content) {
        const std::filesystem::path path = folder_.path() / name;
        testing::writeBytes(path, content);
        return path.string();
    }

    // The cube saved as the program's "保存" writes it.
    std::string saved(const CubeState& cube, const std::string& name = "C22Jotai.tmp") {
        const std::filesystem::path sub = folder_.path() / name;
        std::filesystem::create_directory(sub);
        StateTexts texts{};
        EXPECT_TRUE(writeSavedStateFile(sub, cube, texts));
        return savedStatePath(sub).string();
    }

    // The exit status 2 or 3 with one line on standard error and nothing on
    // standard output.
    void expectComplaint(const ProgramRun& r, int status, const std::string& start) {
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("tekora222-solve: " + start)) << r.err;
        EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
        EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
    }

    testing::TempDir folder_;
};

// Output that cannot be written (a full disk) is exit status 1 with the
// reason, whatever was to be printed: a script must not take a cut output for
// the whole.
TEST_F(SolveCommand, OutputThatCannotBeWrittenIsStatusOne) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"},
          {"--formula", "R+U-"},
          {"--method", "1", "--formula", "R+U-"},
          {"--method", "shortest", "--formula", "R+U-"}}) {
        SCOPED_TRACE(arguments.front());
        const ProgramRun r =
            testing::runProgram(TEKORA_SOLVE_COMMAND, arguments, folder_.path(), "/dev/full");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "tekora222-solve: the output could not be written: No space left on device\n");
    }
}

TEST_F(SolveCommand, HelpExplainsInputsMethodsAndStatuses) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramRun r = run({option});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const char* word :
             {"FILE", "--formula TEXT", "--method METHOD", "guided", "shortest", "* ", "summary",
              "C22Jotai.tmp", "Exit status", "  2  ", "  3  "}) {
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
        }
    }
}

// The solvers' own descriptions spell out what they turn on a solved cube.
TEST_F(SolveCommand, SolvedCubePrintsWhatTheMethodsAreKnownToTurn) {
    struct Case {
        const char* method;
        const char* out;
    };
    const Case cases[] = {
        {"1", "X+\nX+\nX+\nZ2\nZ2\nX+\n"},
        {"2", "X+\nX+\nX+\nZ2\nX2\nZ2\nX-\n"},
        {"guided", ""},  // "全面が揃っています。" and nothing asked for
        {"shortest", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const ProgramRun r = run({"--method", c.method, "--formula", ""});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

// The formula is read as the history window's formula box reads what the
// user types: "ru2F-" is R+U2F-. What the box would turn is solved; the
// printed shortest solution, turned after the formula written out in full,
// gives the solved cube.
TEST_F(SolveCommand, FormulaIsReadAsTheFormulaBoxReadsIt) {
    struct Case {
        const char* typed;
        const char* turned;  // the same moves written out in full
    };
    const Case cases[] = {
        {"F+U2R-", "F+U2R-"},
        {"  F+U2R-  ", "F+U2R-"},
        {"ru2F-", "R+U2F-"},
        {"RUF", "R+U+F+"},
        {"rufldb", "R+U+F+L+D+B+"},
        {"X2YZ-", "X2Y+Z-"},
        {"U+D-", "U+D-"},  // a whole-cube turn in effect: solved, held otherwise
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ProgramRun r = run({"--formula", c.typed, "--method", "shortest"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_EQ(linesOf(r.out).size(), 1u) << r.out;
        const CubeState cube = stateAfter(c.turned);
        const std::string solution = linesOf(r.out)[0];
        EXPECT_EQ(static_cast<int>(solution.size() / 2), shortestDistance(cube.stickers));
        EXPECT_TRUE(isSolvedAnyOrientation(stateAfter(solution, cube).stickers)) << solution;
    }
    EXPECT_EQ(run({"--method=shortest", "--formula=F+U2R-"}).out,
              run({"--method", "shortest", "--formula", "f+u2r-"}).out);
}

// What the box would not turn is refused, not dropped: the first character
// that turns nothing is named by its place (characters, from the first one
// typed), and nothing is printed.
TEST_F(SolveCommand, FormulaWithSomethingThatTurnsNothingIsRefused) {
    struct Case {
        const char* typed;
        int position;
        const char* shown;
    };
    const Case cases[] = {
        {"R U2 F'", 2, "' '"},                             // an inner blank is a move of its own
        {"R+ U-", 3, "' '"},                               // the U- would be lost
        {"Q+W-", 1, "'Q'"},                                // no move at all
        {"R2F'", 4, "'''"},                                // a prime is no modifier
        {"ru2F-x", 6, "'x'"},                              // rotations are upper case only
        {"  Q", 3, "'Q'"},                                 // the dropped blanks still count
        {"R+U-Ｆ+", 5, "'Ｆ'"},                            // a full-width letter is one character
        {"Ｒ", 1, "'Ｒ'"},      {"R\tU", 2, "'\\x09'"},    // a control character, shown by its code
        {"22", 1, "'2'"},       {"R+\xff", 3, "'\\xFF'"},  // a byte of no character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ProgramRun r = run({"--method", "shortest", "--formula", c.typed});
        expectComplaint(r, 2,
                        "--formula: character " + std::to_string(c.position) + " (" + c.shown +
                            ") turns nothing");
    }
}

// Methods 1 and 2 print exactly the lines the interpreter hands to the
// history window when the method runs on the same cube; turned one after the
// other, they solve it.
TEST_F(SolveCommand, MethodOutputIsTheHistoryOfTheSameSolve) {
    for (const char* scramble : kScrambles) {
        const CubeState cube = stateAfter(scramble);
        for (const auto& [name, method] : {std::pair{"1", SolveMethodChoice::Method1},
                                           std::pair{"2", SolveMethodChoice::Method2}}) {
            SCOPED_TRACE(std::string(scramble) + " method " + name);
            const ProgramRun r = run({"--method", name, "--formula", scramble});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, historyOfMethod(method, cube));
            CubeState turned = cube;
            for (const std::string& formula : linesOf(r.out)) turned = stateAfter(formula, turned);
            EXPECT_EQ(turned.stickers, solvedCube().stickers);
        }
    }
}

// The guided solve: the formulas asked for, then those the program turns
// itself after "* ". Together they are every move the interpreter made, in
// order, and each asked formula is turned as the user would turn it.
TEST_F(SolveCommand, GuidedOutputIsWhatTheGuideAsksAndTurns) {
    for (const char* scramble : kScrambles) {
        SCOPED_TRACE(scramble);
        const CubeState cube = stateAfter(scramble);
        const ProgramRun r = run({"--method", "guided", "--formula", scramble});
        EXPECT_EQ(r.status, 0);

        HeadlessGuidedSolver solver;
        ASSERT_EQ(solver.solve(cube), GuidedOutcome::Completed);
        const std::vector<std::string> lines = linesOf(r.out);
        bool programTurnsStarted = false;
        CubeState turned = cube;
        std::string trail;  // every move printed, latest first, as the undo trail holds them
        for (const std::string& line : lines) {
            const bool byProgram = line.starts_with("* ");
            // The program's own turns come last.
            EXPECT_TRUE(byProgram || !programTurnsStarted) << line;
            programTurnsStarted = programTurnsStarted || byProgram;
            const std::string formula = byProgram ? line.substr(2) : line;
            EXPECT_FALSE(formula.empty());
            for (std::size_t i = 0; i + 1 < formula.size(); i += 2) {
                trail.insert(0, formula.substr(i, 2));
            }
            turned = stateAfter(formula, turned);
        }
        EXPECT_TRUE(programTurnsStarted);
        EXPECT_EQ(trail, solver.record().undoTrail);
        EXPECT_EQ(turned.stickers, solvedCube().stickers);
    }
}

TEST_F(SolveCommand, ShortestSolvesInTheTablesLength) {
    for (const char* scramble : kScrambles) {
        SCOPED_TRACE(scramble);
        const CubeState cube = stateAfter(scramble);
        const ProgramRun r = run({"--formula", scramble, "--method", "shortest"});
        EXPECT_EQ(r.status, 0);
        ASSERT_EQ(linesOf(r.out).size(), 1u);
        const std::string formula = linesOf(r.out)[0];
        EXPECT_EQ(static_cast<int>(formula.size() / 2), shortestDistance(cube.stickers));
        EXPECT_TRUE(isSolvedAnyOrientation(stateAfter(formula, cube).stickers)) << formula;
    }
}

// A file saved by the program holds the same cube as the formula that made
// it: every output is the same, the summary included. Line ends of either
// kind and stale corner names change nothing.
TEST_F(SolveCommand, SavedFileGivesWhatItsFormulaGives) {
    const char* scramble = kScrambles[0];
    CubeState cube = stateAfter(scramble);
    const std::string crlf = saved(cube);
    std::string content = testing::readBytes(crlf);
    std::erase(content, '\r');
    const std::string lf = file("lf.tmp", content);
    for (const std::vector<std::string>& method : {std::vector<std::string>{},
                                                   {"--method", "1"},
                                                   {"--method", "2"},
                                                   {"--method", "guided"},
                                                   {"--method", "shortest"}}) {
        std::vector<std::string> byFormula = method;
        byFormula.insert(byFormula.end(), {"--formula", scramble});
        const ProgramRun expected = run(byFormula);
        EXPECT_EQ(expected.status, 0);
        for (const std::string& path : {crlf, lf}) {
            std::vector<std::string> byFile = method;
            byFile.push_back(path);
            const ProgramRun r = run(byFile);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, expected.out) << path;
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST_F(SolveCommand, SummaryTellsEachMethodsFaceTurns) {
    const CubeState cube = stateAfter(kScrambles[0]);
    const ProgramRun r = run({"--formula", kScrambles[0]});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Cube: can arise by turning; not solved.\n")) << r.out;
    const std::string shortest =
        "Shortest solution: " + std::to_string(*shortestDistance(cube.stickers)) +
        " face turns\n  " + *shortestSolution(cube.stickers) + "\n";
    EXPECT_NE(r.out.find(shortest), std::string::npos) << r.out;
    for (const auto& [heading, method] :
         {std::pair{"Method 1 (解法１): ", SolveMethodChoice::Method1},
          std::pair{"Method 2 (解法２): ", SolveMethodChoice::Method2}}) {
        HeadlessSolver solver;
        solver.solve(method, cube);
        const std::size_t formulas = linesOf(historyOfMethod(method, cube)).size();
        const std::string expected = std::string(heading) +
                                     std::to_string(solver.record().moveCount) + " face turns in " +
                                     std::to_string(formulas) + " formulas\n";
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << r.out;
    }
    HeadlessGuidedSolver guided;
    guided.solve(cube);
    EXPECT_NE(r.out.find("Guided solve (支援モード): " + std::to_string(guided.record().moveCount) +
                         " face turns in "),
              std::string::npos)
        << r.out;

    const ProgramRun solved = run({"--formula", "Y+"});
    EXPECT_TRUE(solved.out.starts_with("Cube: can arise by turning; already solved.\n"));
}

CubeState withTwoStickersSwapped() {
    CubeState cube = stateAfter(kScrambles[0]);
    std::swap(cube.stickersF(1), cube.stickersR(3));
    return cube;
}

// A cube no turning makes: status 3 and the solver's reason, in every mode.
TEST_F(SolveCommand, ImpossibleCubeIsRefusedWithTheReason) {
    CubeState foreign = stateAfter(kScrambles[1]);
    foreign.stickersD(2) = 0;          // black: no colour of the cube
    CubeState twisted = solvedCube();  // the up-front-right corner turned in place
    twisted.stickersU(4) = colorR;
    twisted.stickersF(1) = colorB;
    twisted.stickersR(3) = colorW;
    for (const CubeState& cube : {withTwoStickersSwapped(), foreign, twisted}) {
        const std::string reason = checkSolvable(cube).message;
        ASSERT_FALSE(reason.empty());
        const std::size_t lineEnd = reason.find("\r\n");
        const std::string oneLine = reason.substr(0, lineEnd) + reason.substr(lineEnd + 2);
        const std::string path = saved(cube);
        for (const char* method : {"1", "2", "guided", "shortest"}) {
            SCOPED_TRACE(oneLine + " " + method);
            const ProgramRun r = run({"--method", method, path});
            expectComplaint(r, 3, oneLine);
            EXPECT_EQ(r.err, "tekora222-solve: " + oneLine + "\n");
        }
        const ProgramRun summary = run({path});
        EXPECT_EQ(summary.status, 3);
        EXPECT_EQ(summary.out, "Cube: cannot arise by turning.\n");
        EXPECT_EQ(summary.err, "tekora222-solve: " + oneLine + "\n");
    }
}

// Files that are no saved state: status 2 and one line naming the file and,
// where there is one, the line at fault.
TEST_F(SolveCommand, MalformedFilesAreRefused) {
    const std::string good = testing::readBytes(saved(stateAfter(kScrambles[0])));
    auto lines = [&](std::size_t count) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < count; ++n) at = good.find("\r\n", at) + 2;
        return good.substr(0, at);
    };
    auto replaceLine = [&](int number, const std::string& with) {
        std::string text;
        const std::vector<std::string> all = linesOf([&] {
            std::string copy = good;
            std::erase(copy, '\r');
            return copy;
        }());
        for (int n = 1; n <= static_cast<int>(all.size()); ++n) {
            text += (n == number ? with : all[n - 1]) + "\r\n";
        }
        return text;
    };
    std::string binary;
    for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);

    struct Case {
        const char* name;
        std::string content;
        std::string complaint;
    };
    const Case cases[] = {
        {"Empty", "", "has 0 lines; a saved state has 32"},
        {"ColoursOnly", lines(24), "has 24 lines; a saved state has 32"},
        {"LastLineMissing", lines(31), "has 31 lines; a saved state has 32"},
        {"CutInTheLastName", lines(31) + "RG", "line 32 is not a corner name"},
        {"LineAfterTheEnd", good + "WRB\r\n", "has more than 32 lines"},
        {"WordForAColour", replaceLine(5, "blue"), "line 5 is not a colour number"},
        {"NumberWithTail", replaceLine(9, " 224x"), "line 9 is not a colour number"},
        {"EmptyColourLine", replaceLine(24, ""), "line 24 is not a colour number"},
        {"CornerNameOfOtherLetters", replaceLine(27, "XYZ"), "line 27 is not a corner name"},
        {"Binary", binary, "has 3 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".tmp", c.content);
        const ProgramRun r = run({"--method", "1", path});
        expectComplaint(r, 2, path + ": " + c.complaint);
    }
    // Blank lines after the 32 are what an editor leaves: accepted.
    EXPECT_EQ(run({file("trailing.tmp", good + "\r\n\r\n")}).status, 0);
    // A colour written with a decimal part is read as "開く" reads it.
    const std::string firstColour = good.substr(0, good.find("\r\n"));
    EXPECT_EQ(
        run({"--method", "shortest", file("decimal.tmp", replaceLine(1, firstColour + ".4"))}).out,
        run({"--method", "shortest", "--formula", kScrambles[0]}).out);
}

// Whatever stands at FILE's name, the message names the real cause, and a
// pipe or the kernel's log is answered at once instead of waited on.
TEST_F(SolveCommand, FileThatCannotBeReadIsRefusedWithItsCause) {
    const std::filesystem::path folder = folder_.path();
    std::filesystem::create_symlink("loop-b", folder / "loop-a");
    std::filesystem::create_symlink("loop-a", folder / "loop-b");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    testing::writeBytes(folder / "huge", "");
    ASSERT_EQ(::truncate((folder / "huge").c_str(), 2LL << 30), 0);
    const std::string plain = file("plain", "x\n");
    struct Case {
        const char* name;
        std::string path;
        std::string complaint;
    };
    std::vector<Case> cases = {
        {"folder", folder.string(), "is a folder"},
        {"missing", (folder / "nothing.tmp").string(), "no such file"},
        {"links in a circle", (folder / "loop-a").string(),
         "cannot be read: Too many levels of symbolic links"},
        {"a path through a file", plain + "/x", "cannot be read: Not a directory"},
        {"a pipe", (folder / "fifo").string(), "is not a regular file"},
        {"a device", "/dev/zero", "is not a regular file"},
        {"two gigabytes of one line", (folder / "huge").string(),
         "line 1 is longer than any line of a saved state"},
    };
    if (::access("/proc/kmsg", R_OK) == 0) {
        cases.push_back({"the kernel's log", "/proc/kmsg", "has 0 lines"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = testing::runProgram(TEKORA_SOLVE_COMMAND, {"--method", "1", c.path},
                                                 folder_.path(), {}, 10);
        ASSERT_NE(r.status, -1) << "the command waited";
        expectComplaint(r, 2, c.path + ": " + c.complaint);
    }
}

// A folder the user may not enter: the tests run as root, who may enter
// every folder, so the command runs as a user of no account.
TEST_F(SolveCommand, FileInAFolderWithoutPermissionSaysSo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the command as another user";
    const std::string path = saved(solvedCube());
    // The command may pass through the test's folder, not into the file's.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(std::filesystem::path(path).parent_path().c_str(), 0700), 0);
    const ProgramRun r = testing::runProgram(
        "setpriv", {"--reuid=54321", "--regid=54321", "--clear-groups", TEKORA_SOLVE_COMMAND, path},
        folder_.path());
    expectComplaint(r, 2, path + ": cannot be read: Permission denied");
}

TEST_F(SolveCommand, WrongArgumentsAreRefused) {
    const std::string path = saved(solvedCube());
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* complaint;
    };
    const Case cases[] = {
        {"UnknownOption", {"--verbose", path}, "unknown option '--verbose'"},
        {"ShortUnknownOption", {"-x", path}, "unknown option '-x'"},
        {"UnknownMethod", {"--method", "3", path}, "unknown method '3'"},
        {"MethodWithoutValue", {path, "--method"}, "--method needs a value"},
        {"FormulaWithoutValue", {"--formula"}, "--formula needs a value"},
        {"NoCube", {"--method", "1"}, "no cube given"},
        {"NothingAtAll", {}, "no cube given"},
        {"FileAndFormula", {path, "--formula", "R+"}, "give either FILE or --formula"},
        {"TwoFiles", {path, path}, "more than one FILE"},
        {"MethodTwice", {"--method", "1", "--method", "2", path}, "--method given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectComplaint(run(c.arguments), 2, c.complaint);
    }
    // After "--" a name that starts with "-" is a file.
    expectComplaint(run({"--", "-odd"}), 2, "-odd: no such file");
}

// Each scramble line is "<program notation>  <usual notation>": turned on the
// solved cube it must reach a position exactly as many face turns from solved
// as it has moves, between 4 and 11, in R, U and F turns only.
TEST_F(SolveCommand, ScramblesAreShortestRandomStatesRepeatableBySeed) {
    const ProgramRun first = run({"--scramble", "200", "--seed", "12345"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> lines = linesOf(first.out);
    ASSERT_EQ(lines.size(), 200u);
    std::set<std::string> distinct;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos);
        const std::string formula = line.substr(0, gap);
        const std::string usual = line.substr(gap + 2);
        const std::size_t moves = formula.size() / 2;
        EXPECT_GE(moves, 4u);
        EXPECT_LE(moves, 11u);
        std::string usualFromFormula;
        for (std::size_t i = 0; i < formula.size(); i += 2) {
            EXPECT_NE(std::string("URF").find(formula[i]), std::string::npos);
            const char turn = formula[i + 1];
            usualFromFormula += std::string(i ? " " : "") + formula[i] +
                                (turn == '-'   ? "'"
                                 : turn == '2' ? "2"
                                               : "");
        }
        EXPECT_EQ(usual, usualFromFormula);
        EXPECT_EQ(shortestDistance(stateAfter(formula).stickers), static_cast<int>(moves));
        distinct.insert(formula);
    }
    EXPECT_GT(distinct.size(), 190u);
    EXPECT_EQ(run({"--scramble", "200", "--seed=12345"}).out, first.out);
    EXPECT_NE(run({"--scramble", "200", "--seed", "12346"}).out, first.out);
    EXPECT_NE(run({"--scramble", "200"}).out, run({"--scramble", "200"}).out);
}

TEST_F(SolveCommand, ScrambleArgumentsAreChecked) {
    const struct {
        std::vector<std::string> arguments;
        const char* start;
    } cases[] = {
        {{"--scramble", "x"}, "--scramble: 'x' is not a whole number"},
        {{"--scramble", "-3"}, "--scramble: '-3' is not a whole number"},
        {{"--scramble", "3", "--seed", "1.5"}, "--seed: '1.5' is not a whole number"},
        {{"--scramble", "3", "--seed", "18446744073709551616"}, "--seed: "},
        {{"--seed", "5"}, "--seed goes with --scramble"},
        {{"--scramble", "3", "--formula", "R+"}, "--scramble takes no cube"},
        {{"--scramble", "3", "--method", "1"}, "--scramble takes no cube"},
        {{"--scramble", "3", "--scramble", "4"}, "--scramble given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        expectComplaint(run(c.arguments), 2, c.start);
    }
    const ProgramRun none = run({"--scramble", "0", "--seed", "18446744073709551615"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

// --cases prints one line a case: "ID  NAME  SETUP  ALGORITHM ALGORITHM ...".
// Each algorithm, read back as the formula box reads it and turned by the
// interpreter on the cube the set-up formula makes, reaches the set's goal
// with the first layer (yellow) at the bottom, after some top-layer turn.
TEST_F(SolveCommand, CasesPrintsEverySetWithAlgorithmsThatSolveIt) {
    const struct {
        const char* set;
        std::size_t lines;
    } sets[] = {{"ortega-oll", 7}, {"pbl", 5}, {"cll", 42}, {"eg1", 42}, {"eg2", 42}};
    const auto faceOneColour = [](const Stickers& s, int first) {
        return s[first] == s[first + 1] && s[first] == s[first + 2] && s[first] == s[first + 3];
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.set);
        const bool orientationOnly = std::string(set.set) == "ortega-oll";
        const ProgramRun r = run({"--cases", set.set});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = linesOf(r.out);
        EXPECT_EQ(lines.size(), set.lines);
        std::set<std::string> ids;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t gap = line.find("  "); gap != std::string::npos;
                 start = gap + 2, gap = line.find("  ", start)) {
                fields.push_back(line.substr(start, gap - start));
            }
            fields.push_back(line.substr(start));
            ASSERT_EQ(fields.size(), 4u);
            EXPECT_TRUE(fields[0].starts_with(std::string(set.set) + "-"));
            ids.insert(fields[0]);
            EXPECT_FALSE(fields[1].empty());
            const CubeState setUp = stateAfter(fields[2]);
            EXPECT_EQ(shortestDistance(setUp.stickers), static_cast<int>(fields[2].size() / 2));
            std::size_t algorithms = 0;
            for (std::size_t from = 0; from <= fields[3].size(); ++algorithms) {
                std::size_t end = fields[3].find(' ', from);
                if (end == std::string::npos) end = fields[3].size();
                const std::string algorithm = fields[3].substr(from, end - from);
                from = end + 1;
                SCOPED_TRACE(algorithm);
                const TypedFormula read = readTypedFormula(algorithm);
                EXPECT_EQ(read.formula, algorithm);
                EXPECT_EQ(read.firstUnturned, std::nullopt);
                bool reached = false;
                for (const char* last : {"", "U+", "U2", "U-"}) {
                    const Stickers s = stateAfter(read.formula + last, setUp).stickers;
                    const bool goal = orientationOnly ? faceOneColour(s, 0) && faceOneColour(s, 20)
                                                      : isSolvedAnyOrientation(s);
                    reached = reached || (goal && s[20] == colorY);
                }
                EXPECT_TRUE(reached);
            }
            EXPECT_GE(algorithms, 1u);
        }
        EXPECT_EQ(ids.size(), lines.size());
    }
    expectComplaint(run({"--cases", "oll"}), 2,
                    "unknown case set 'oll': ortega-oll, pbl, cll, eg1 or eg2");
    expectComplaint(run({"--cases", "cll", "--formula", "R+"}), 2, "--cases takes no cube");
    expectComplaint(run({"--cases", "cll", "--method", "1"}), 2, "--cases takes no cube");
    expectComplaint(run({"--cases", "cll", "--scramble", "3"}), 2, "--cases takes no cube");
    expectComplaint(run({"--cases", "cll", "--cases=pbl"}), 2, "--cases given twice");
    expectComplaint(run({"--cases"}), 2, "--cases needs a value");
    const ProgramRun full =
        testing::runProgram(TEKORA_SOLVE_COMMAND, {"--cases", "cll"}, folder_.path(), "/dev/full");
    EXPECT_EQ(full.status, 1);
}

}  // namespace
}  // namespace tekora
