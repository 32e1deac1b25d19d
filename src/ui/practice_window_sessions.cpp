// The practice window's sessions and the edits of single solves: each goes to
// the store first and reaches the list, the statistics and the charts only
// once the store took it.

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>
#include <set>

#include "ui/practice_charts_view.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_stats_table.h"
#include "ui/practice_window.h"

namespace tekora {

using practice::Penalty;
using practice::Solve;

namespace {

// Wall-clock milliseconds since the epoch, used as the creation time of new sessions.
std::int64_t nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

}  // namespace

void PracticeWindow::fillSessionBox() {
    auto read = store_.sessions();
    const auto holds = [&read](std::int64_t id) {
        return std::any_of(read.value.begin(), read.value.end(),
                           [id](const practice::Session& session) { return session.id == id; });
    };
    // When the current id is missing from a successful read (for example 0 after the last session
    // was deleted), the store's practice session is taken instead. The list is re-read so that
    // this session is in it.
    if (read.ok && !holds(sessionId_)) {
        const practice::SessionResult found = store_.practiceSession(nowMs());
        if (practice::changed(found.status)) {
            sessionId_ = found.session.id;
            read = store_.sessions();
        }
    }
    if (!read.ok) {
        statusLabel_->setText(
            tr("セッションを読めませんでした：%1").arg(QString::fromStdString(read.error)));
    }
    // Clearing and refilling the box sends no signals while the blocker lives. findData returns -1
    // for an id that is not listed, which leaves nothing selected.
    const QSignalBlocker quiet(sessionBox_);
    sessionBox_->clear();
    for (const practice::Session& session : read.value) {
        sessionBox_->addItem(shownSessionName(session.name), QVariant::fromValue(session.id));
    }
    sessionBox_->setCurrentIndex(sessionBox_->findData(QVariant::fromValue(sessionId_)));
}

void PracticeWindow::switchToSession(std::int64_t sessionId) {
    // Ignored for the session already shown and while a solve is being timed. The box is moved
    // quietly, and sessionChanged is sent only after the solves are loaded.
    if (sessionId == sessionId_ || running_) return;
    sessionId_ = sessionId;
    {
        const QSignalBlocker quiet(sessionBox_);
        sessionBox_->setCurrentIndex(sessionBox_->findData(QVariant::fromValue(sessionId_)));
    }
    loadSession();
    emit sessionChanged(sessionId_);
}

void PracticeWindow::loadSession() {
    auto read = store_.solves(sessionId_);
    // A failed read is reported on the status line, and whatever read.value holds is shown anyway.
    if (!read.ok) {
        statusLabel_->setText(
            tr("記録を読めませんでした：%1").arg(QString::fromStdString(read.error)));
    }
    showSolves(std::move(read.value));
}

void PracticeWindow::showSolves(std::vector<Solve> solves) {
    // The model is filled first, because the tracker and the charts both read model_->solves().
    model_->setSolves(std::move(solves));
    tracker_ = practice::StatisticsTracker(model_->solves());
    updateStatistics();
    charts_->showSession(model_->solves(), tracker_.series());
    solvesView_->scrollToBottom();
    updateEnabled();
}

void PracticeWindow::appendSolves(std::span<const Solve> solves) {
    if (solves.empty()) return;
    model_->appendSolves(solves);
    const std::span<const Solve> all(model_->solves());
    // New solves are fed to the tracker one at a time, and the charts get the prefix up to each
    // one. With 10 solves shown and 2 appended, i runs over 10 and 11, and the charts get the
    // first 11 and then the first 12.
    for (std::size_t i = all.size() - solves.size(); i < all.size(); ++i) {
        tracker_.add(all[i]);
        charts_->showAddedSolve(all.first(i + 1), tracker_.series());
    }
    updateStatistics();
    solvesView_->scrollToBottom();
}

void PracticeWindow::reloadSession() {
    auto read = store_.solves(sessionId_);
    if (!read.ok) {
        statusLabel_->setText(
            tr("記録を読めませんでした：%1").arg(QString::fromStdString(read.error)));
        return;
    }
    const std::vector<Solve>& shown = model_->solves();
    std::vector<Solve>& now = read.value;
    // When the store's list begins with exactly the solves shown, only its tail is appended.
    // Identical lists give an empty tail, which appendSolves ignores. Any other difference
    // rebuilds everything.
    if (now.size() >= shown.size() && std::equal(shown.begin(), shown.end(), now.begin())) {
        appendSolves(std::span<const Solve>(now).subspan(shown.size()));
    } else {
        showSolves(std::move(now));
    }
}

void PracticeWindow::showRecordedSolve(const Solve& solve) {
    appendSolves(std::span<const Solve>(&solve, 1));
}

void PracticeWindow::showStoredSession(std::int64_t sessionId) {
    // Unlike switchToSession, this sends no sessionChanged and reloads even when the id is
    // unchanged.
    if (running_) return;
    sessionId_ = sessionId;
    fillSessionBox();
    loadSession();
    updateEnabled();
}

void PracticeWindow::createSession() {
    if (running_) return;
    std::set<QString> taken;
    for (int i = 0; i < sessionBox_->count(); ++i) taken.insert(sessionBox_->itemText(i));
    // The suggested number starts at the count plus one and is raised past names already taken.
    // With 3 sessions and "セッション4" taken, the suggestion is "セッション5".
    int number = sessionBox_->count() + 1;
    while (taken.contains(tr("セッション%1").arg(number))) ++number;
    const std::optional<QString> typed =
        askText(tr("新しいセッション"), tr("セッションの名前："), tr("セッション%1").arg(number));
    if (!typed) return;
    const QString name = typed->trimmed();
    // The name is trimmed before writing. An empty name is left to the store, which reportWrite
    // turns into the empty-name message.
    const practice::AddResult added = store_.createSession(name.toStdString(), nowMs());
    if (!reportWrite(added.status, added.error, name)) return;
    fillSessionBox();
    switchToSession(added.id);
}

void PracticeWindow::renameSession() {
    const QString before = sessionName();
    const std::optional<QString> typed =
        askText(tr("セッションの名前の変更"), tr("新しい名前："), before);
    if (!typed) return;
    const QString name = typed->trimmed();
    // A name that is unchanged after trimming writes nothing.
    if (name == before) return;
    const practice::WriteResult renamed = store_.renameSession(sessionId_, name.toStdString());
    if (!reportWrite(renamed.status, renamed.error, name)) return;
    fillSessionBox();
}

void PracticeWindow::deleteSession() {
    if (running_) return;
    const QString question =
        tr("セッション「%1」とその記録 %2 件を削除しますか？元には戻せません。")
            .arg(sessionName())
            .arg(model_->rowCount());
    if (!askYesNo(tr("セッションの削除"), question)) return;
    const practice::WriteResult deleted = store_.deleteSession(sessionId_);
    if (!reportWrite(deleted.status, deleted.error)) return;
    // Next: the session above it in the list, else the one below, else a new
    // one of the default name (made by fillSessionBox).
    const int index = sessionBox_->currentIndex();
    std::int64_t next = 0;
    if (sessionBox_->count() > 1) {
        next = sessionBox_->itemData(index > 0 ? index - 1 : index + 1).toLongLong();
    }
    sessionId_ = next;
    fillSessionBox();
    loadSession();
    emit sessionChanged(sessionId_);
}

void PracticeWindow::togglePenalty(Penalty penalty) {
    const int row = selectedRow();
    if (row < 0) {
        updateEnabled();
        return;
    }
    Solve solve = model_->solveAt(row);
    // Choosing the penalty a solve already has clears it. A +2 on a +2 solve gives None, while a
    // different penalty replaces the old one.
    const Penalty wanted = solve.penalty == penalty ? Penalty::None : penalty;
    const practice::WriteResult written = store_.setPenalty(solve.id, wanted);
    if (!reportWrite(written.status, written.error)) {
        updateEnabled();  // the button's check follows the store, not the click
        return;
    }
    solve.penalty = wanted;
    solveChanged(row, solve);
}

void PracticeWindow::editComment() {
    const int row = selectedRow();
    if (row < 0) return;
    Solve solve = model_->solveAt(row);
    const std::optional<QString> typed =
        askText(tr("コメント"), tr("%1 番の記録のコメント：").arg(row + 1),
                QString::fromStdString(solve.comment));
    // The comment is not trimmed, and an unchanged one writes nothing. Only the row is replaced
    // afterwards: the statistics and charts are not recounted.
    if (!typed || typed->toStdString() == solve.comment) return;
    const practice::WriteResult written = store_.setComment(solve.id, typed->toStdString());
    if (!reportWrite(written.status, written.error)) return;
    solve.comment = typed->toStdString();
    model_->replaceSolve(row, solve);
}

void PracticeWindow::deleteSolve() {
    const int row = selectedRow();
    if (row < 0 || running_) return;
    const Solve solve = model_->solveAt(row);
    const QString question = tr("%1 番の記録（%2）を削除しますか？元には戻せません。")
                                 .arg(row + 1)
                                 .arg(PracticeSolvesModel::timeText(solve));
    if (!askYesNo(tr("記録の削除"), question)) return;
    const practice::WriteResult written = store_.deleteSolve(solve.id);
    if (!reportWrite(written.status, written.error)) return;
    model_->removeSolve(row);
    // Row -1 tells solveChanged that there is nothing to replace, only counts to redo over the
    // shortened list.
    solveChanged(-1, {});
}

// The statistics and the charts counted anew: an earlier solve changed.
void PracticeWindow::solveChanged(int row, const Solve& solve) {
    // A negative row skips the replacement.
    if (row >= 0) model_->replaceSolve(row, solve);
    tracker_ = practice::StatisticsTracker(model_->solves());
    updateStatistics();
    charts_->showSession(model_->solves(), tracker_.series());
    updateEnabled();
}

}  // namespace tekora
