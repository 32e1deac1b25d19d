// Processor time of the program while the support mode waits for the user:
// the cube is scrambled, "支援モード" is started, and once the first formula
// is asked for the wait sits for the given number of milliseconds, after which
// "やめる" is pressed. Prints the processor time used as a percentage of one
// core.
//
//   support_wait_cpu [ms]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "processor_time.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/support_window.h"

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
    window.runFormula(std::string("R+U-F2D+L-B2"));

    double before = 0;
    bool measuring = false;
    QElapsedTimer clock;
    tekora::SupportMode& support = window.support();
    // Looks every 10 ms until the first formula is asked for, then no more.
    std::function<void()> awaitFirstFormula = [&] {
        if (!support.awaiting()) {
            QTimer::singleShot(10, &window, awaitFirstFormula);
            return;
        }
        measuring = true;
        before = processorSeconds();
        clock.start();
        QTimer::singleShot(ms, Qt::PreciseTimer, &window, [&] { support.quit(); });
    };
    QTimer::singleShot(0, &window, awaitFirstFormula);
    window.supportAction()->trigger();  // returns when the support mode has been quit
    if (!measuring) {
        std::printf("the support mode never waited for a formula\n");
        return 1;
    }
    const double wall = static_cast<double>(clock.elapsed()) / 1000.0;
    const double used = processorSeconds() - before;
    std::printf("support wait of %.3f s: processor %.4f s = %.3f %% of one core\n", wall, used,
                100.0 * used / wall);
    return 0;
}
