// The practice charts as a module the program loads when the practice window
// first opens (see practice_charts_view.h).

#include <QtGlobal>

#include "ui/practice_charts.h"

extern "C" Q_DECL_EXPORT tekora::PracticeChartsView* tekoraMakePracticeCharts(QWidget* parent) {
    return tekora::linkedPracticeCharts(parent);
}
