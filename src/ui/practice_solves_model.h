#pragma once
// The solves of one session as the practice window lists them: one row a
// solve in the order they were done, the texts made only for the rows in
// view, so that a session of 100,000 solves opens and scrolls at once.

#include <QAbstractTableModel>
#include <QString>
#include <span>
#include <vector>

#include "practice/solve_record.h"

namespace tekora {

class PracticeSolvesModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Number,
        Time,
        PenaltyColumn,
        FaceTurns,
        Optimal,
        Source,
        Scramble,
        Date,
        Comment
    };
    static constexpr int kColumnCount = Comment + 1;

    explicit PracticeSolvesModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const std::vector<practice::Solve>& solves() const { return solves_; }
    const practice::Solve& solveAt(int row) const { return solves_[static_cast<std::size_t>(row)]; }

    void setSolves(std::vector<practice::Solve> solves);
    void appendSolves(std::span<const practice::Solve> solves);
    void replaceSolve(int row, const practice::Solve& solve);
    void removeSolve(int row);

    // The texts of a row's time ("12.34", "12.34+", "DNF"), penalty ("+2",
    // "DNF", empty) and date (local time).
    static QString timeText(const practice::Solve& solve);
    static QString penaltyText(practice::Penalty penalty);
    static QString dateText(std::int64_t dateMs);

  private:
    std::vector<practice::Solve> solves_;
};

}  // namespace tekora
