// "最短手順を表示" in the menu "ﾌｧｲﾙ": the shortest face-turn solution of the
// cube in hand, shown with its length in the message dialog; OK turns it
// through Shikiset (animated, counted, listed and undoable like any formula),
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

void MAINFM::buildShortestSolutionItem() {
    mnuSAITAN_ = new QAction(tr("最短手順を表示"), mnuFILE_);
    mnuSAITAN_->setObjectName(QStringLiteral("mnuSAITAN"));
    // After "チャレンジモード", in the group of the modes.
    mnuFILE_->insertAction(fileSeparators_[1], mnuSAITAN_);
    fileSeparators_[1]->setVisible(true);
    connect(mnuSAITAN_, &QAction::triggered, this, &MAINFM::showShortestSolution);
    addModeStarter(mnuSAITAN_);
}

void MAINFM::showShortestSolution() {
    if (runningMode_ != RunningMode::None || flags_.ending) return;

    const Solvability verdict = checkSolvable(cube_.live);
    if (!verdict.solvable()) {
        if (flags_.msgResult == 2) flags_.msgResult = 0;  // a notice: OK only
        messages_->ShowMessg(shownText(verdict.notice, kSolverContext), tr("確認"));
        return;
    }
    const std::string formula = shortestSolution(cube_.live.stickers).value_or(std::string());
    if (formula.empty()) {
        if (flags_.msgResult == 2) flags_.msgResult = 0;
        messages_->ShowMessg(tr("全面が揃っています。"), tr("確認"));
        return;
    }

    const int turns = static_cast<int>(formula.size() / 2);
    flags_.msgResult = 2;  // OK and Cancel
    messages_->ShowMessg(QString::fromStdString(formula) + QStringLiteral("\r\n") +
                             tr("最短 %1 手です。回しますか？").arg(turns),
                         tr("確認"));
    if (flags_.msgResult != -1 || !beginMode(RunningMode::Shortest)) return;
    Shikiset(formula);
    endMode();
}

}  // namespace tekora
