// "最短手順を表示" in the menu "ﾌｧｲﾙ": the shortest face-turn solution of the
// cube in hand, shown with its length in the message dialog; OK turns it
// through runFormula (animated, counted, listed and undoable like any formula),
// Cancel leaves the cube.
//
// The item starts no mode of its own, but while its formula turns it holds
// the window like one: a solve or guided solve started from inside the turns'
// waits would go on from a stale reading of the cube, and a second press
// would turn a second solution into a cube the first has half turned.

#include <QAction>
#include <QMenu>

#include "solver/shortest_solution.h"
#include "solver/solvability.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"

namespace tekora {

void MainWindow::buildShortestSolutionItem() {
    shortestSolutionAction_ = new QAction(tr("最短手順を表示"), fileMenu_);
    shortestSolutionAction_->setObjectName(QStringLiteral("shortestSolutionAction"));
    // After "チャレンジモード", in the group of the modes.
    fileMenu_->insertAction(fileSeparators_[1], shortestSolutionAction_);
    fileSeparators_[1]->setVisible(true);
    connect(shortestSolutionAction_, &QAction::triggered, this, &MainWindow::showShortestSolution);
    addModeStarter(shortestSolutionAction_);
}

void MainWindow::showShortestSolution() {
    if (runningMode_ != RunningMode::None || flags_.ending.started()) return;

    const Solvability verdict = checkSolvable(cube_.live);
    if (!verdict.solvable()) {
        messages_->tell(shownText(verdict.notice, kSolverContext), tr("確認"));
        return;
    }
    const std::string formula = shortestSolution(cube_.live.stickers).value_or(std::string());
    if (formula.empty()) {
        messages_->tell(tr("全面が揃っています。"), tr("確認"));
        return;
    }

    const int turns = static_cast<int>(formula.size() / 2);
    const MessageAnswer turn =
        messages_->ask(QString::fromStdString(formula) + QStringLiteral("\r\n") +
                           tr("最短 %1 手です。回しますか？").arg(turns),
                       tr("確認"), MessageButtons::OkCancel);
    if (turn != MessageAnswer::Ok || !beginMode(RunningMode::Shortest)) return;
    runFormula(formula);
    endMode();
}

}  // namespace tekora
