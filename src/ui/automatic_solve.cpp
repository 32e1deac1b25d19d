#include "ui/automatic_solve.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "display/drawing_surface.h"
#include "platform/wait.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"

namespace tekora {

AutomaticSolve::AutomaticSolve(MainWindow& main) : main_(main) {
    connect(main.autoSolveButton(), &QPushButton::clicked, this, &AutomaticSolve::run);
    main.addModeStarter(main.autoSolveButton());
    connect(main.pauseButton(), &QPushButton::clicked, this, &AutomaticSolve::pauseOrResume);
    connect(main.abortButton(), &QPushButton::clicked, this, &AutomaticSolve::abort);
    connect(main.stepByStepCheck(), &QCheckBox::clicked, this,
            [this](bool ticked) { controls_.confirmBoxClicked(ticked); });
}

void AutomaticSolve::run() {
    if (main_.runningMode() != RunningMode::None || main_.ending()) return;

    // A cube no turning produces is refused before anything changes.
    const Solvability verdict = checkSolvable(main_.cube().live);
    if (!verdict.solvable()) {
        showMessage(verdict.notice);
        return;
    }

    // The window changes in its own order first; the claim then locks the
    // other modes' starters.
    prepareWindow();
    main_.beginMode(RunningMode::Solve);
    const SolveMethodChoice method = main_.methodOption(0)->isChecked()
                                         ? SolveMethodChoice::Method1
                                         : SolveMethodChoice::Method2;
    runSolveMethod(method, SolverContext{main_.cube().live, controls_, main_.flags(), *this});
    restoreWindow();
    main_.endMode();
}

void AutomaticSolve::prepareWindow() {
    controls_.begin(main_.stepByStepCheck()->isChecked());
    // The turn record starts afresh: "１手戻す" never walks back into the
    // solve's start, and the count is the solve's own.
    main_.turnRecord() = TurnRecord{};
    main_.history().clearList();
    // The stopwatch runs; its gathered seconds stay, so the time shown goes on
    // from what the stopwatch had gathered.
    main_.startStopwatch();
    main_.timeLabel()->setText(QString());
    main_.moveCountLabel()->setText(QString());
    main_.modeLabel()->setText(tr("自動モード"));

    main_.showManualControls(false);

    main_.pauseButton()->show();
    main_.abortButton()->show();
    // Without a pause the solve processes no events until it ends: each
    // drawing step must reach the screen by itself.
    if (main_.flags().animDelayMs == 0) main_.surface().setPersistent(false);
    if (main_.historyCheck()->isChecked()) main_.history().show();
}

void AutomaticSolve::restoreWindow() {
    main_.modeLabel()->setText(tr("手動モード"));
    main_.stopwatchTimer()->stop();

    main_.showManualControls(true);

    main_.pauseButton()->hide();
    main_.abortButton()->hide();
    main_.surface().setPersistent(true);
}

// Both handlers return once the second press has resumed, and the solve goes
// on from the wait it was suspended in.
void AutomaticSolve::pauseOrResume() {
    if (main_.ending()) return;
    if (controls_.togglePause())
        waitUntil(main_.flags().ending, [this] { return controls_.running; });
}

void AutomaticSolve::abort() {
    controls_.requestAbort();
}

void AutomaticSolve::execute(std::string_view formula) {
    main_.runFormula(std::string(formula));
}

void AutomaticSolve::showMessage(const UserText& text) {
    main_.messages().tell(shownText(text, kSolverContext), tr("確認"));
}

void AutomaticSolve::setProgress(const UserText& text) {
    main_.modeLabel()->setText(shownText(text, kSolverContext));
    if (progressObserver_) progressObserver_();
}

void AutomaticSolve::stopTimer() {
    main_.stopwatchTimer()->stop();
}

// The cube may have been turned under the solve (the click zones and the
// history window's formulas stay usable): "６面完成" and the completion
// message only over a solved cube; otherwise the last step's text stays and
// the user is told.
void AutomaticSolve::announceCompletion() {
    if (!isSolvedAnyOrientation(main_.cube().live.stickers)) {
        main_.messages().tell(tr("途中で状態が変わったため、揃っていません。"), tr("確認"));
        return;
    }
    SolverHost::announceCompletion();
}

}  // namespace tekora
