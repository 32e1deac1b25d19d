#pragma once
// Helpers for the solver tests: a host that records what a method asks of it,
// and cubes built in the frame in which the methods judge the yellow layer.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../model/cube_fixture.h"
#include "model/corner_identification.h"
#include "solver/solve_driver.h"

namespace tekora::testing {

// Records every request, in order, as "execute X+", "message <text>",
// "progress <text>" or "stop timer", and the cube after each. `during` runs
// inside each request, where the user's clicks would run nested.
class RecordingHost : public SolverHost {
  public:
    RecordingHost(FormulaInterpreter& interpreter, const CubeState& cube)
        : interpreter_(interpreter), cube_(cube) {}

    void execute(std::string_view formula) override {
        record("execute " + std::string(formula));
        interpreter_.runFormula(formula);
        cubes.push_back(cube_);
    }
    void showMessage(const UserText& text) override { recordOnly("message " + text.japanese()); }
    void setProgress(const UserText& text) override { recordOnly("progress " + text.japanese()); }
    void stopTimer() override { recordOnly("stop timer"); }

    std::vector<std::string> events;
    std::vector<CubeState> cubes;  // after each event
    std::function<void(std::size_t event)> during;

  private:
    void record(std::string event) {
        events.push_back(std::move(event));
        if (during) during(events.size() - 1);
    }
    void recordOnly(std::string event) {
        record(std::move(event));
        cubes.push_back(cube_);
    }

    FormulaInterpreter& interpreter_;
    const CubeState& cube_;
};

// Runs a method on `start` and returns what it asked for.
struct Recorded {
    SolveOutcome outcome;
    std::vector<std::string> events;
    std::vector<CubeState> cubes;
    CubeState end;
    TurnRecord record;
};

inline Recorded record(SolveMethodChoice method, const CubeState& start, bool confirm,
                       const std::function<void(std::size_t, SolveControls&)>& during = {}) {
    HeadlessSolver solver;
    RecordingHost host(solver.interpreter(), solver.model().live);
    if (during) host.during = [&](std::size_t event) { during(event, solver.controls()); };
    const SolveOutcome outcome = solver.solve(method, start, confirm, &host);
    return {outcome, host.events, host.cubes, solver.model().live, solver.record()};
}

// The cube with white down as both methods first see it after building the
// white layer of a solved cube: the red-blue-yellow piece at UFR above the
// white-red-blue piece at DFR.
inline CubeState yellowUpFrame() {
    return stateAfter("X+X+X+Z2");
}

// Up-layer pieces moved, each keeping its stickers in reading order, which
// keeps yellow up and its colours the right way round: pieceAt[i] is the
// piece for position i + 1 (UFR, UBR, UBL, UFL).
inline CubeState withUpPieces(const CubeState& frame, const std::array<std::string, 4>& pieceAt) {
    CubeState cube = frame;
    CubeState labelled = frame;
    identifyCorners(labelled);
    for (int target = 1; target <= 4; ++target) {
        for (int home = 1; home <= 4; ++home) {
            if (labelled.cornerLabels(home) != pieceAt[target - 1]) continue;
            for (int i = 0; i < 3; ++i) {
                cube.stickers[kCornerSlots[target - 1][i]] =
                    frame.stickers[kCornerSlots[home - 1][i]];
            }
        }
    }
    return cube;
}

// Each up-layer corner twisted in place so that yellow lies on its up sticker
// ('0'), its first side sticker ('1') or its second ('2'): the three stickers
// in reading order move round by that many places.
inline CubeState withTwists(const CubeState& cube, std::string_view orientCode) {
    CubeState twisted = cube;
    for (int position = 1; position <= 4; ++position) {
        const int shift = orientCode[position - 1] - '0';
        for (int i = 0; i < 3; ++i) {
            twisted.stickers[kCornerSlots[position - 1][(i + shift) % 3]] =
                cube.stickers[kCornerSlots[position - 1][i]];
        }
    }
    return twisted;
}

// The 24 ways of holding the cube, as rotation formulas from the start
// orientation, found by turning the solved cube with X, Y and Z.
inline std::vector<std::string> wholeCubeOrientations() {
    std::map<std::string, std::string> seen{{letters(solvedCube().stickers), ""}};
    std::vector<std::string> formulas{""};
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        for (const char* rotation : {"X+", "Y+", "Z+"}) {
            const std::string formula = formulas[i] + rotation;
            if (seen.emplace(letters(stateAfter(formula).stickers), formula).second) {
                formulas.push_back(formula);
            }
        }
    }
    return formulas;
}

inline std::vector<std::string> executedFormulas(const std::vector<std::string>& events) {
    std::vector<std::string> formulas;
    for (const std::string& event : events) {
        if (event.starts_with("execute ")) formulas.push_back(event.substr(8));
    }
    return formulas;
}

inline std::vector<std::string> messages(const std::vector<std::string>& events) {
    std::vector<std::string> texts;
    for (const std::string& event : events) {
        if (event.starts_with("message ")) texts.push_back(event.substr(8));
    }
    return texts;
}

}  // namespace tekora::testing
