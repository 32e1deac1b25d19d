/*
 * Presents one session's solves as a Qt table. A vector of solves backs the rows, and each cell's
 * text is built only when data() is asked for it. setSolves resets the whole table, appendSolves
 * adds rows at the end, and replaceSolve and removeSolve change a single row; each is wrapped in
 * the matching begin/end calls or dataChanged, so attached views stay in step. Row numbers are not
 * stored but come from each row's position.
 */
#include "ui/practice_solves_model.h"

#include <QDateTime>

#include "practice/statistics.h"
#include "ui/timer_source_panel.h"

namespace tekora {

using practice::Penalty;
using practice::Solve;

PracticeSolvesModel::PracticeSolvesModel(QObject* parent) : QAbstractTableModel(parent) {}

// A flat table: any valid parent has no rows and no columns.
int PracticeSolvesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(solves_.size());
}

int PracticeSolvesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// countedMs gives nothing for a DNF. Otherwise the counted time is truncated to hundredths, so
// 12347 ms shows as "12.34", and a +2 adds "+".
QString PracticeSolvesModel::timeText(const Solve& solve) {
    const std::optional<std::int64_t> counted = practice::countedMs(solve);
    if (!counted) return QStringLiteral("DNF");
    // The statistics' single: truncated to hundredths.
    QString text = QString::fromStdString(
        practice::formatValue(practice::StatValue::time(*counted / 10 * 10)));
    if (solve.penalty == Penalty::PlusTwo) text += QLatin1Char('+');
    return text;
}

QString PracticeSolvesModel::penaltyText(Penalty penalty) {
    switch (penalty) {
        case Penalty::None:
            return {};
        case Penalty::PlusTwo:
            return QStringLiteral("+2");
        case Penalty::Dnf:
            return QStringLiteral("DNF");
    }
    // Reached only for a value outside the three named penalties.
    return {};
}

QString PracticeSolvesModel::dateText(std::int64_t dateMs) {
    // A solve taken over from another timer without a date.
    if (dateMs == practice::kNoDateMs) return tr("日付なし");
    // Shown in the local time zone, to the second.
    return QDateTime::fromMSecsSinceEpoch(dateMs).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant PracticeSolvesModel::data(const QModelIndex& index, int role) const {
    // A row past the end of the vector gets an empty answer instead of being read.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Solve& solve = solveAt(index.row());
    // The numeric columns are right-aligned; the text columns are left-aligned.
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
            case Number:
            case Time:
            case FaceTurns:
            case Optimal:
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Tool tips show the same text as the cell, so a long scramble or comment can be read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case Number:
            // Numbers run from 1 in row order, so they shift whenever a row is removed.
            return index.row() + 1;
        case Time:
            return timeText(solve);
        case PenaltyColumn:
            return penaltyText(solve.penalty);
        case FaceTurns:
            // An unknown count leaves the cell empty rather than showing 0.
            return solve.faceTurns ? QVariant(*solve.faceTurns) : QVariant();
        case Optimal:
            return solve.optimalLength ? QVariant(*solve.optimalLength) : QVariant();
        case Source:
            return timerSourceName(solve.source);
        case Scramble:
            return QString::fromStdString(solve.scramble);
        case Date:
            return dateText(solve.dateMs);
        case Comment:
            return QString::fromStdString(solve.comment);
        default:
            return {};
    }
}

QVariant PracticeSolvesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Number:
            return QStringLiteral("No.");
        case Time:
            return tr("時間");
        case PenaltyColumn:
            return tr("ペナルティ");
        case FaceTurns:
            return tr("手数");
        case Optimal:
            return tr("最短");
        case Source:
            return tr("計時");
        case Scramble:
            return tr("スクランブル");
        case Date:
            return tr("日時");
        case Comment:
            return tr("コメント");
        default:
            return {};
    }
}

void PracticeSolvesModel::setSolves(std::vector<Solve> solves) {
    beginResetModel();
    solves_ = std::move(solves);
    endResetModel();
}

void PracticeSolvesModel::appendSolves(std::span<const Solve> solves) {
    if (solves.empty()) return;
    const int first = rowCount();
    // The new rows span the old end up to the old end plus the count minus one: 5 rows plus 3
    // inserts rows 5 to 7. An empty span returns early, since the last row would then come before
    // the first.
    beginInsertRows({}, first, first + static_cast<int>(solves.size()) - 1);
    solves_.insert(solves_.end(), solves.begin(), solves.end());
    endInsertRows();
}

void PracticeSolvesModel::replaceSolve(int row, const Solve& solve) {
    // Out-of-range rows are ignored.
    if (row < 0 || row >= rowCount()) return;
    solves_[static_cast<std::size_t>(row)] = solve;
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void PracticeSolvesModel::removeSolve(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    solves_.erase(solves_.begin() + row);
    endRemoveRows();
    // Every later row's number moved down by one.
    if (row < rowCount()) emit dataChanged(index(row, Number), index(rowCount() - 1, Number));
}

}  // namespace tekora
