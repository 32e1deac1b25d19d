#pragma once
// The practice window's charts as the window sees them.
//
// The charts draw with Qt Charts, which brings OpenGL's libraries along. They
// live in a module of their own, loaded when the practice window first opens,
// so a program that is never asked to practise neither loads nor maps them
// (start-up time and memory stay those of the cube alone). Programs that link
// the charts in (tests, benchmarks) hand their maker over instead.

#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <span>

#include "practice/solve_record.h"
#include "practice/statistics.h"

namespace tekora {

class PracticeChartsView : public QTabWidget {
  public:
    using QTabWidget::QTabWidget;

    // Draws a session anew: its solves and their rolling averages.
    virtual void showSession(std::span<const practice::Solve> solves,
                             const practice::RollingSeries& series) = 0;
    // The session gained one solve at its end (the last of `solves`).
    virtual void showAddedSolve(std::span<const practice::Solve> solves,
                                const practice::RollingSeries& series) = 0;
};

using PracticeChartsMaker = PracticeChartsView* (*)(QWidget* parent);

// The name the module's maker is exported under.
inline constexpr const char* kPracticeChartsSymbol = "tekoraMakePracticeCharts";

// The charts: from the maker handed over, else from the module. When the
// module cannot be loaded the window still works, and a line in place of the
// charts says why.
PracticeChartsView* makePracticeCharts(QWidget* parent);

// Makes makePracticeCharts() use `maker` instead of loading the module.
void usePracticeChartsMaker(PracticeChartsMaker maker);

struct LoadedChartsModule {
    PracticeChartsMaker maker = nullptr;  // null: not found or not loadable
    QString problem;                      // why, when null
};
// Looks for the module in `folders`, in order, and loads the first found.
LoadedChartsModule loadPracticeChartsModule(const QStringList& folders);
// Where the program looks: beside itself (the build tree), then the folder
// the module is installed in.
QStringList practiceChartsFolders();

}  // namespace tekora
