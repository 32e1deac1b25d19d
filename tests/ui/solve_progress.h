#pragma once
// Watching an automatic solve from outside: every progress text it shows.

#include <QLabel>
#include <QString>
#include <vector>

#include "ui/automatic_solve.h"
#include "ui/main_window.h"

namespace tekora::testing {

// Every progress text of the automatic solve, as the mode label shows it.
inline void recordSolveProgress(MainWindow& window, std::vector<QString>& progress) {
    window.automaticSolve().setProgressObserver(
        [&window, &progress] { progress.push_back(window.modeLabel()->text()); });
}

}  // namespace tekora::testing
