// The automatic solve of the main window: "自動解法" prepares the window, runs
// the chosen method with the window as its host and restores the window;
// "停止/再開" pauses and resumes, "中止" asks the method to stop, and
// "手順ごとに確認" switches the explanations.
//
// A solve runs inside the click handler of "自動解法". The user's clicks reach
// it only while it waits (after each quarter turn and between animation
// frames, in the pause, while a message is open), as handlers nested in its
// call chain; the method learns of them through stepConfirm, running and
// abortRequested.
//
// Two things differ from a plain run of the method:
//   - a cube that cannot arise by turning is refused with a notice before the
//     window changes at all, instead of being "solved" into a wrong picture;
//   - "自動解法" and the method choice are disabled while a solve runs, so a
//     second press cannot start a solve nested in the first, after which the
//     first would go on from its own, stale, reading of the cube. The other
//     modes' starters are locked likewise (running_mode.cpp);
//   - the click zones, the history window's formulas and the menus stay
//     usable, so the cube can change under the running method: when the
//     method announces its end (announceCompletion), the cube is checked,
//     and an unsolved cube is said to be unsolved instead of
//     "すべての面が完成しました。".

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "display/drawing_surface.h"
#include "model/number_text.h"
#include "platform/wait.h"
#include "solver/method_tables.h"
#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "solver/solve_driver.h"
#include "ui/click_label.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"

namespace tekora {

void MainWindow::connectSolveControls() {
    connect(autoSolveButton_, &QPushButton::clicked, this, &MainWindow::runAutomaticSolve);
    addModeStarter(autoSolveButton_);
    connect(pauseButton_, &QPushButton::clicked, this, &MainWindow::pauseOrResume);
    connect(abortButton_, &QPushButton::clicked, this, &MainWindow::abortSolve);
    connect(stepByStepCheck_, &QCheckBox::clicked, this,
            [this](bool ticked) { confirmBoxClicked(state_, ticked); });
}

void MainWindow::runAutomaticSolve() {
    if (runningMode_ != RunningMode::None || flags_.ending.started()) return;

    // A cube no turning produces is refused before anything changes.
    const Solvability verdict = checkSolvable(cube_.live);
    if (!verdict.solvable()) {
        messages_->tell(shownText(verdict.notice, kSolverContext), tr("確認"));
        return;
    }

    // The window changes in its own order first; the claim then locks the
    // other modes' starters.
    prepareForSolve();
    beginMode(RunningMode::Solve);
    const SolveMethodChoice method =
        methodOptions_[0]->isChecked() ? SolveMethodChoice::Method1 : SolveMethodChoice::Method2;
    const SolverContext context{cube_.live, state_, flags_, *this};
    runSolveMethod(method, context);
    restoreAfterSolve();
    endMode();
}

void MainWindow::prepareForSolve() {
    // stepConfirm from the check box, the undo trail emptied, running,
    // timingOn, moveCount and abortRequested: state nobody sees change.
    beginSolveFlags(state_, stepByStepCheck_->isChecked());
    history_->clearList();
    // The stopwatch's clock; elapsedSeconds stays, so the time shown goes on
    // from what the stopwatch had gathered.
    stopwatchTimer_->start(1000);
    state_.timerStartSeconds = clampToInt32(std::llround(nowSeconds()));
    timeLabel_->setText(QString());
    moveCountLabel_->setText(QString());
    modeLabel_->setText(tr("自動モード"));

    showManualControls(false);

    pauseButton_->show();
    abortButton_->show();
    // Without a pause the solve processes no events until it ends: each
    // drawing step must reach the screen by itself.
    if (flags_.animDelayMs == 0) surface_->setPersistent(false);
    if (historyCheck_->isChecked()) history_->show();
}

// The move controls a solve hides, and the buttons it locks, in the order in
// which they are hidden and shown again.
void MainWindow::showManualControls(bool shown) {
    rotationFrame_->setVisible(shown);
    for (const auto& row : faceTurnButtons_) {
        for (QPushButton* button : row) button->setVisible(shown);
    }
    for (MovePictureLabel* picture : turnArrows_) picture->setVisible(shown);
    for (ClickLabel* label : faceNameLabels_) label->setVisible(shown);
    for (int i = 0; i < 6; ++i) rotationArrows_[i]->setVisible(shown);
    for (QLabel* heading : faceRowLabels_) heading->setVisible(shown);

    for (QPushButton* button : {undoButton_, resetButton_, scrambleButton_, stopwatchButton_}) {
        button->setEnabled(shown);
    }
    autoSolveButton_->setEnabled(shown);
    for (QRadioButton* option : methodOptions_) option->setEnabled(shown);
}

void MainWindow::restoreAfterSolve() {
    modeLabel_->setText(tr("手動モード"));
    stopwatchTimer_->stop();

    showManualControls(true);

    pauseButton_->hide();
    abortButton_->hide();
    surface_->setPersistent(true);
}

// The first press pauses and stays here, processing events, until a second
// press, nested inside this wait, resumes; then both handlers return and the
// solve goes on from the wait it was suspended in.
void MainWindow::pauseOrResume() {
    if (flags_.ending.started()) return;
    if (togglePause(state_)) waitUntil(flags_.ending, [this] { return state_.running; });
}

void MainWindow::abortSolve() {
    requestAbort(state_);
}

void MainWindow::execute(std::string_view formula) {
    runFormula(std::string(formula));
}

void MainWindow::showMessage(const UserText& text) {
    messages_->tell(shownText(text, kSolverContext), tr("確認"));
}

void MainWindow::setProgress(const UserText& text) {
    modeLabel_->setText(shownText(text, kSolverContext));
}

// The cube may have been turned under the solve (the click zones and the
// history window's formulas stay usable): "６面完成" and the completion
// message only over a solved cube; otherwise the last step's text stays and
// the user is told.
void MainWindow::announceCompletion() {
    if (!isSolvedAnyOrientation(cube_.live.stickers)) {
        messages_->tell(tr("途中で状態が変わったため、揃っていません。"), tr("確認"));
        return;
    }
    SolverHost::announceCompletion();
}

void MainWindow::stopTimer() {
    stopwatchTimer_->stop();
}

}  // namespace tekora
