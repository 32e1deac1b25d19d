// The space bar's timer in the practice window, on the real main window and
// practice (offscreen): the program's own processing from the release of
// Space, held past the hold time, until the clock runs and is shown on the
// window's big clock. The key events reach the application as the keyboard's
// do; the time is the event's delivery, every filter and timer call in it.
// The solve is then stopped by a key and recorded, outside the measurement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdlib>

#include "practice/solve_record.h"
#include "ui/main_window.h"
#include "ui/practice_entry.h"
#include "ui/practice_features.h"
#include "ui/practice_window.h"
#include "ui/timer_source_panel.h"

namespace {

using namespace tekora;

std::int64_t fakeClockMs = 1'000'000;

void send(QWidget& window, QEvent::Type type, int key) {
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QKeyEvent event(type, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(target, &event);
}

void SpaceReleaseToClockRunning(benchmark::State& state) {
    QTemporaryDir folder;
    MainWindow main(folder.path().toStdString());
    main.setQuitFunction([] {});
    main.setMillisecondsClock([] { return fakeClockMs; });
    main.show();
    usePracticeFeatureMaker(&linkedPracticeFeatures);
    auto& practice = static_cast<PracticeFeatures&>(*main.practice().load());
    practice.practice().openWindow();
    PracticeWindow& window = *practice.practice().window();
    window.setInspectionEnabled(false);
    auto* box = window.timerPanel()->findChild<QComboBox*>(QStringLiteral("timerSource"));
    const int index = box->findData(static_cast<int>(practice::SolveSource::SpaceBar));
    box->setCurrentIndex(index);
    emit box->activated(index);
    QApplication::processEvents();

    for (auto _ : state) {
        state.PauseTiming();
        send(window, QEvent::KeyPress, Qt::Key_Space);
        fakeClockMs += 400;
        state.ResumeTiming();
        send(window, QEvent::KeyRelease, Qt::Key_Space);
        state.PauseTiming();
        if (!window.timingView()) state.SkipWithError("the clock did not start");
        fakeClockMs += 5000;
        send(window, QEvent::KeyPress, Qt::Key_A);
        send(window, QEvent::KeyRelease, Qt::Key_A);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(SpaceReleaseToClockRunning)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
