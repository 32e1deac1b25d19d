// Random positions for comparing shortest solvers, and our solver timed on
// them (used by bench/shortest_vs_peer.sh).
//
//   shortest_positions make COUNT SEED
//       COUNT positions drawn uniformly from all 3,674,160, one a line, each
//       as a scramble in the usual notation ("R U' F2"): the reverse of its
//       shortest solution, so it reaches exactly that position.
//   shortest_positions solve FILE [SECONDS]
//       reads such scrambles, turns each on the solved cube, then finds the
//       shortest solution of every cube, over and over for at least SECONDS
//       (default 2). Prints the build time of the table, solutions per
//       second and the mean length; the solving is all that is timed.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/formula_interpreter.h"
#include "solver/shortest_solution.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tekora;

// "R+U-F2" -> "R U' F2" and back.
std::string toUsualNotation(const std::string& formula) {
    std::string text;
    for (std::size_t i = 0; i + 1 < formula.size(); i += 2) {
        if (!text.empty()) text += ' ';
        text += formula[i];
        if (formula[i + 1] == '-') text += '\'';
        if (formula[i + 1] == '2') text += '2';
    }
    return text;
}

std::string fromUsualNotation(const std::string& scramble) {
    std::istringstream words(scramble);
    std::string word;
    std::string formula;
    while (words >> word) {
        formula += word[0];
        formula += word.size() == 1 ? '+' : word[1] == '\'' ? '-' : '2';
    }
    return formula;
}

std::string inverse(const std::string& formula) {
    std::string result;
    for (std::size_t i = formula.size(); i >= 2; i -= 2) {
        const char modifier = formula[i - 1];
        result += formula[i - 2];
        result += modifier == '+' ? '-' : modifier == '-' ? '+' : '2';
    }
    return result;
}

Stickers cubeAfter(const std::string& formula) {
    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, record, none).runFormula(formula);
    return model.live.stickers;
}

int make(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<PositionIndex> position(0, kPositionCount - 1);
    for (int i = 0; i < count; ++i) {
        const std::string solution = *shortestSolution(stickersOf(position(random)));
        std::cout << toUsualNotation(inverse(solution)) << '\n';
    }
    return 0;
}

int solve(const std::string& file, double seconds) {
    std::ifstream in(file);
    std::vector<Stickers> cubes;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) cubes.push_back(cubeAfter(fromUsualNotation(line)));
    }
    if (cubes.empty()) {
        std::cerr << "shortest_positions: no scrambles in " << file << '\n';
        return 2;
    }

    const Clock::time_point buildStart = Clock::now();
    const DistanceTable& table = DistanceTable::instance();
    const double buildMs =
        std::chrono::duration<double, std::milli>(Clock::now() - buildStart).count();
    (void)table;

    std::size_t solved = 0;
    std::size_t totalLength = 0;
    const Clock::time_point start = Clock::now();
    double elapsed = 0;
    do {
        for (const Stickers& cube : cubes) {
            const std::optional<std::string> solution = shortestSolution(cube);
            totalLength += solution ? solution->size() / 2 : 0;
        }
        solved += cubes.size();
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);

    std::cout << "positions " << cubes.size() << '\n'
              << "table_build_ms " << buildMs << '\n'
              << "solutions " << solved << '\n'
              << "seconds " << elapsed << '\n'
              << "solutions_per_second " << static_cast<double>(solved) / elapsed << '\n'
              << "mean_length " << static_cast<double>(totalLength) / static_cast<double>(solved)
              << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 4) return make(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "solve" && (argc == 3 || argc == 4)) {
        return solve(argv[2], argc == 4 ? std::atof(argv[3]) : 2.0);
    }
    std::cerr << "usage: shortest_positions make COUNT SEED | solve FILE [SECONDS]\n";
    return 2;
}
