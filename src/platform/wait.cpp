#include "platform/wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace tekora {
namespace {

bool ending = false;
// Every loop currently running a wait, innermost last.
std::vector<QEventLoop*> runningLoops;

// Keeps runningLoops in step with the loop's lifetime.
class RegisteredLoop {
  public:
    RegisteredLoop() { runningLoops.push_back(&loop); }
    ~RegisteredLoop() {
        runningLoops.erase(std::find(runningLoops.begin(), runningLoops.end(), &loop));
    }
    RegisteredLoop(const RegisteredLoop&) = delete;
    RegisteredLoop& operator=(const RegisteredLoop&) = delete;

    QEventLoop loop;
};

}  // namespace

void WaitMs(int milliseconds) {
    if (milliseconds <= 0 || ending) return;
    if (QCoreApplication::instance() == nullptr) {
        // No event loop to run: there is nothing to process, only time to let pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    RegisteredLoop waiting;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &waiting.loop, &QEventLoop::quit);
    // A timer may fire a fraction of a millisecond early; wait out the rest.
    while (!ending && !deadline.hasExpired()) {
        timer.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        waiting.loop.exec();
        timer.stop();
    }
}

void WaitUntil(const std::function<bool()>& done) {
    if (ending || done()) return;
    if (QCoreApplication::instance() == nullptr) return;  // nothing could ever change the flag
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) return;
    RegisteredLoop waiting;
    // The dispatcher announces each time it has worked off the queue and is
    // about to sleep: the moment every handler that could set the flag has run.
    const auto connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                             &waiting.loop, [&waiting, &done] {
                                                 if (ending || done()) waiting.loop.quit();
                                             });
    while (!ending && !done()) waiting.loop.exec();
    QObject::disconnect(connection);
}

void EndAllWaits() {
    ending = true;
    for (QEventLoop* loop : runningLoops) loop->quit();
}

bool WaitsEnding() {
    return ending;
}

}  // namespace tekora
