#pragma once
// The automatic solve on the main window: "自動解法" prepares the window, runs
// the chosen method with this object as its host and restores the window;
// "停止/再開" pauses and resumes, "中止" asks the method to stop, and
// "手順ごとに確認" switches the explanations.
//
// A solve runs inside the click handler of "自動解法". The user's clicks reach
// it only while it waits (after each quarter turn and between animation
// frames, in the pause, while a message is open), as handlers nested in its
// call chain; the method learns of them through the SolveControls it reads.
//
// Beyond a plain run of the method:
//   - a cube that cannot arise by turning is refused with a notice before the
//     window changes at all, instead of being "solved" into a wrong picture;
//   - the solve claims the main window as a mode, so "自動解法", the method
//     choice and the other modes' starters stay disabled while it runs: a
//     second solve nested in the first would leave the first going on from
//     its own, stale, reading of the cube;
//   - the click zones, the history window's formulas and the menus stay
//     usable, so the cube can change under the running method: when the
//     method announces its end, the cube is checked, and an unsolved cube is
//     said to be unsolved instead of "すべての面が完成しました。".

#include <QObject>
#include <functional>

#include "solver/solve_controls.h"
#include "solver/solver_host.h"

namespace tekora {

class MainWindow;

class AutomaticSolve : public QObject, public SolverHost {
    Q_OBJECT

  public:
    // Connects "自動解法", "停止/再開", "中止" and "手順ごとに確認" of `main`.
    explicit AutomaticSolve(MainWindow& main);

    // "自動解法": returns when the solve is over.
    void run();
    // "停止/再開". The first press pauses and stays in its handler, processing
    // events, until a second press, nested there, resumes.
    void pauseOrResume();
    // "中止": the method stops at its next check point.
    void abort();

    const SolveControls& controls() const { return controls_; }
    SolveControls& controls() { return controls_; }  // test seam
    // Test seam: called after each progress text has been shown.
    void setProgressObserver(std::function<void()> observer) {
        progressObserver_ = std::move(observer);
    }
    // A reset or a scramble of the cube drops an abort asked for.
    void forgetAbortRequest() { controls_.abortRequested = false; }

    // SolverHost: what the solving methods ask of the window.
    void execute(std::string_view formula) override;
    void showMessage(const UserText& text) override;
    void setProgress(const UserText& text) override;
    void stopTimer() override;
    void announceCompletion() override;

  private:
    void prepareWindow();
    void restoreWindow();

    MainWindow& main_;
    SolveControls controls_;
    std::function<void()> progressObserver_;
};

}  // namespace tekora
