// Processor time of the program while challenge mode waits for the player:
// the main window poses problem 1 and the run sits in its wait for the given
// number of milliseconds, after which the challenge window is closed. Prints
// the processor time used as a percentage of one core.
//
//   challenge_wait_cpu [ms]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "processor_time.h"
#include "ui/challenge_run.h"
#include "ui/challenge_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"

using tekora::bench::processorSeconds;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int ms = argc > 1 ? std::atoi(argv[1]) : 10'000;
    QTemporaryDir folder;
    tekora::MainWindow window(folder.path().toStdString());
    window.setQuitFunction([] {});
    window.messages().setResponder([](const QString&, const QString&, tekora::MessageButtons) {
        return tekora::MessageAnswer::Ok;
    });
    window.show();

    double before = 0;
    QElapsedTimer clock;
    tekora::ChallengeMode& challenge = window.challenge();
    challenge.setWaitingObserver([&] {
        before = processorSeconds();
        clock.start();
        QTimer::singleShot(ms, &window, [&] { challenge.window()->close(); });
    });
    window.challengeAction()->trigger();  // returns when the window has closed
    const double wall = static_cast<double>(clock.elapsed()) / 1000.0;
    const double used = processorSeconds() - before;
    std::printf("challenge wait of %.3f s: processor %.4f s = %.3f %% of one core\n", wall, used,
                100.0 * used / wall);
    return 0;
}
