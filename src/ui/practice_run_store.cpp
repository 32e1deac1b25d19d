// The practice's store: opened with the window, and every finished solve and
// case attempt recorded into it through one queue, so that a store another
// program holds (another copy importing a large backup) loses nothing: what
// the store is too busy for waits, in order, and is written as soon as it
// can be. The window shows a solve once it is in the store.

#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "practice/statistics.h"
#include "ui/practice_run.h"
#include "ui/practice_window.h"
#include "ui/run_clock.h"

namespace tekora {

namespace {

// A write waits this long for another program's lock before it waits in the
// queue instead: short enough for the window not to freeze.
constexpr int kWriteWaitMs = 250;
// How often what waits is tried again.
constexpr int kRetryMs = 500;
// A store busy for this long is worth telling the user about.
constexpr std::int64_t kTellBusyAfterMs = 30'000;
// The last wait for the store when the program closes.
constexpr int kLastWaitMs = 5'000;

// The clock's text of a finished solve: "12.34", "12.34+", "DNF(12.34)".
QString recordedClock(const practice::Solve& solve) {
    const std::int64_t hundredths = solve.timeMs / 10 * 10;  // the stopwatch truncates
    QString clock =
        QString::fromStdString(practice::formatValue(practice::StatValue::time(hundredths)));
    if (solve.penalty == practice::Penalty::PlusTwo) clock += QStringLiteral("+");
    if (solve.penalty == practice::Penalty::Dnf) clock = QStringLiteral("DNF(%1)").arg(clock);
    return clock;
}

}  // namespace

void PracticeRun::openStore() {
    store_.emplace();
    takeStore(practice::openPracticeStore(practice::practiceStorePath(host_.directory()),
                                          {kWriteWaitMs, std::nullopt}));
}

void PracticeRun::takeStore(practice::OpenedStore opened) {
    using namespace practice::open_result;
    if (std::holds_alternative<Busy>(opened.result)) {
        // Another program holds it: tried again soon; the store in memory
        // stands in meanwhile and takes nothing.
        storeOpen_ = false;
        retryTimer_->start(kRetryMs);
        return;
    }
    const bool firstOpening = !storeOpen_ && sessionId_ == 0;
    *store_ = std::move(opened.store);
    storeOpen_ = true;
    const practice::SessionResult session = store_->practiceSession(dateClock_());
    if (practice::changed(session.status)) {
        sessionId_ = session.session.id;
        waiting_.assignSession(sessionId_);
    }
    if (window_) window_->showStoredSession(sessionId_);

    // What went wrong is told once, when the window first opens; practice
    // goes on in memory all the same.
    QString problem;
    if (const auto* aside = std::get_if<SetAside>(&opened.result)) {
        problem = tr("練習の記録ファイルが壊れていたため、%1 に移して新しく始めます。")
                      .arg(QString::fromStdString(aside->movedTo.filename().string()));
    } else if (const auto* readOnly = std::get_if<ReadOnly>(&opened.result)) {
        problem = tr("練習の記録ファイルに書き込めません（%1）。今回の記録は保存されません。")
                      .arg(QString::fromStdString(readOnly->reason));
    } else if (std::holds_alternative<NewerVersion>(opened.result)) {
        problem =
            tr("練習の記録ファイルは新しい版のプログラムで作られています。"
               "ファイルはそのままにし、今回の記録は保存されません。");
    } else if (std::holds_alternative<NotAStore>(opened.result)) {
        problem =
            tr("練習の記録ファイルの名前に、ほかのプログラムの SQLite "
               "ファイルがあります。ファイルはそのままにし、今回の記録は保存されません。");
    } else if (std::holds_alternative<UntrustedLink>(opened.result)) {
        problem =
            tr("練習の記録ファイルは、ほかのユーザーが置いたかもしれないシンボリックリンクです。"
               "リンクはたどらず、今回の記録は保存されません。");
    } else if (const auto* cannot = std::get_if<CannotOpen>(&opened.result)) {
        problem = tr("練習の記録ファイルを開けません（%1）。今回の記録は保存されません。")
                      .arg(QString::fromStdString(cannot->reason));
    }
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "tekora222: %s\n", problem.toStdString().c_str());
        if (firstOpening) host_.showNotice(problem, tr("練習"));
    }
}

void PracticeRun::record(const practice::Solve& solve) {
    // Until the store could be looked at, the practice session is not known.
    waiting_.push(practice::QueuedSolve{storeOpen_ ? sessionId_ : 0, solve}, now());
    flushWaiting();
    if (!waiting_.empty() && window_ && !host_.ending()) {
        window_->showClock(recordedClock(solve));
        window_->showVerdict(tr("記録の保存を待っています"));
    }
}

practice::AddResult PracticeRun::recordCaseAttempt(const practice::CaseAttemptRecord& attempt) {
    if (!store_) openStore();
    const std::uint64_t ticket = waiting_.push(attempt, now());
    practice::AddResult result{practice::WriteStatus::Busy, 0, "waiting for the store"};
    for (const auto& written : writeWaiting()) {
        if (written.ticket == ticket) {
            result = written.result;
        } else {
            showWritten(written);
        }
    }
    planRetry();
    return result;
}

std::vector<practice::RecordQueue::Written> PracticeRun::writeWaiting() {
    if (!store_) return {};
    if (!storeOpen_) {
        takeStore(practice::openPracticeStore(practice::practiceStorePath(host_.directory()),
                                              {kWriteWaitMs, std::nullopt}));
        if (!storeOpen_) return {};
    }
    if (sessionId_ == 0) {
        const practice::SessionResult session = store_->practiceSession(dateClock_());
        if (practice::changed(session.status)) {
            sessionId_ = session.session.id;
            waiting_.assignSession(sessionId_);
            if (window_) window_->showStoredSession(sessionId_);
        }
    }
    return waiting_.flush(*store_);
}

void PracticeRun::flushWaiting() {
    for (const auto& written : writeWaiting()) showWritten(written);
    planRetry();
}

void PracticeRun::planRetry() {
    if (waiting_.empty()) {
        retryTimer_->stop();
        if (busyTold_ && window_) window_->statusLabel()->clear();
        busyTold_ = false;
        return;
    }
    retryTimer_->start(kRetryMs);
    const std::optional<std::int64_t> since = waiting_.waitingSinceMs();
    if (!busyTold_ && since && now() - *since >= kTellBusyAfterMs) {
        busyTold_ = true;
        const QString text = tr("練習の記録ファイルをほかのプログラムが使い続けています。"
                                "記録 %1 件は、使えるようになりしだい保存します。")
                                 .arg(waiting_.size());
        std::fprintf(stderr, "tekora222: %s\n", text.toStdString().c_str());
        if (window_) window_->statusLabel()->setText(text);
    }
}

void PracticeRun::showWritten(const practice::RecordQueue::Written& written) {
    const auto* queued = std::get_if<practice::QueuedSolve>(&written.record);
    if (!practice::changed(written.result.status)) {
        std::fprintf(stderr, "tekora222: a record was not kept: %s\n",
                     written.result.error.c_str());
        if (host_.ending()) return;
        if (queued && window_) window_->showVerdict(tr("記録できませんでした"));
        host_.showNotice(tr("解いた記録を保存できませんでした（%1）。")
                             .arg(QString::fromStdString(written.result.error)),
                         tr("練習"));
        return;
    }
    if (!queued) return;  // the case trainer showed its attempt already
    practice::Solve solve = queued->solve;
    solve.id = written.result.id;
    const bool latest = !lastRecorded_ || solve.dateMs >= lastRecorded_->dateMs;
    if (latest) lastRecorded_ = solve;
    if (!window_ || host_.ending()) return;
    if (latest && !solve_.running()) {
        window_->showClock(recordedClock(solve));
        showVerdict(solve);
    }
    if (queued->sessionId == window_->currentSessionId()) window_->showRecordedSolve(solve);
}

void PracticeRun::flushBeforeClosing() {
    retryTimer_->stop();
    if (waiting_.empty() || !store_) return;
    store_->setBusyTimeout(kLastWaitMs);
    for (const auto& written : writeWaiting()) showWritten(written);
    if (!waiting_.empty()) {
        std::fprintf(stderr,
                     "tekora222: %zu solves and attempts were not recorded: the practice store "
                     "stayed busy\n",
                     waiting_.size());
    }
}

}  // namespace tekora
