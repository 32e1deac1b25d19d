// Which mode holds the main window. The automatic solve, the support mode and
// the challenge mode each run inside a click handler and wait for the user in
// nested event loops; a second mode started from inside that wait would run
// nested in the first, which would then go on from its own stale reading of
// the cube. So each mode claims the window, and every control that starts a
// mode stays disabled until the claim ends.

#include <QAction>
#include <QPushButton>

#include "ui/main_window.h"
#include "ui/practice_entry.h"

namespace tekora {

bool MainWindow::beginMode(RunningMode mode) {
    if (mode == RunningMode::None || runningMode_ != RunningMode::None || flags_.ending.started()) {
        return false;
    }
    runningMode_ = mode;
    enableModeStarters(false);
    if (practice_) practice_->modeChanged();
    return true;
}

void MainWindow::endMode() {
    runningMode_ = RunningMode::None;
    enableModeStarters(true);
    if (practice_) practice_->modeChanged();
}

void MainWindow::addModeStarter(QAction* action) {
    modeStarterActions_.push_back(action);
    action->setEnabled(runningMode_ == RunningMode::None);
}

void MainWindow::addModeStarter(QWidget* control) {
    modeStarterControls_.push_back(control);
    control->setEnabled(runningMode_ == RunningMode::None);
}

void MainWindow::lockCubeResets(bool locked) {
    scrambleButton()->setEnabled(!locked);
    resetButton()->setEnabled(!locked);
}

void MainWindow::enableModeStarters(bool enabled) {
    for (QAction* action : modeStarterActions_) action->setEnabled(enabled);
    for (QWidget* control : modeStarterControls_) control->setEnabled(enabled);
}

}  // namespace tekora
