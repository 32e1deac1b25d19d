// Processor time of a program sitting in a wait: runs waitMs (or waitUntil on
// a flag set by a timer) for the given number of milliseconds with a window
// shown, and prints the processor time used as a percentage of one core.
//
//   display_wait_cpu [ms] [ms|flag]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/wait.h"
#include "processor_time.h"

using tekora::bench::processorSeconds;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int ms = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const bool flagWait = argc > 2 && std::strcmp(argv[2], "flag") == 0;

    QLabel window("waiting");
    window.show();
    QApplication::processEvents();

    const double before = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    const tekora::Ending ending;
    if (flagWait) {
        bool done = false;
        QTimer::singleShot(ms, [&] { done = true; });
        tekora::waitUntil(ending, [&] { return done; });
    } else {
        tekora::waitMs(ending, ms);
    }
    const double wall = static_cast<double>(clock.elapsed()) / 1000.0;
    const double used = processorSeconds() - before;
    std::printf("%s wait of %.3f s: processor %.4f s = %.3f %% of one core\n",
                flagWait ? "waitUntil" : "waitMs", wall, used, 100.0 * used / wall);
    return 0;
}
