#pragma once
// The session's statistics in a small table: a row a figure (the single, the
// averages, the mean, the count, face turns and efficiency), the current
// value and the session's best side by side.

#include <QTableWidget>
#include <optional>

#include "practice/solve_record.h"
#include "practice/statistics.h"

namespace tekora {

class PracticeStatsTable : public QTableWidget {
    Q_OBJECT

  public:
    enum Row { Single, Mo3, Ao5, Ao12, Ao50, Ao100, Mean, Count, FaceTurns, Efficiency };
    static constexpr int kRowCount = Efficiency + 1;
    enum ValueColumn { Current, Best };

    explicit PracticeStatsTable(QWidget* parent = nullptr);

    // `last` is the session's latest solve (its single is the current one).
    void showStatistics(const practice::SessionStatistics& statistics,
                        const std::optional<practice::Solve>& last);

    QString valueText(Row row, ValueColumn column) const;

    QSize sizeHint() const override;
};

}  // namespace tekora
