/*
 * Fills a read-only two-column QTableWidget with a session's figures, showing the current value on
 * the left and the session's best on the right. The rows are the single, one per entry of
 * kAverageOfRow, then the mean, count, face turns and efficiency. The constructor creates every
 * cell once and then fills it through showStatistics. Each later call only rewrites cell texts and
 * hides the turn rows when their figures are absent. sizeHint adds up only the visible rows, so
 * hiding a row shrinks the table.
 */
#include "ui/practice_stats_table.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace tekora {

using practice::Average;
using practice::StatValue;

namespace {

// Turns a StatValue into cell text through practice::formatValue.
QString shown(const StatValue& value) {
    return QString::fromStdString(practice::formatValue(value));
}

// The single a solve counts as, truncated like the statistics' singles.
StatValue singleOf(const practice::Solve& solve) {
    const std::optional<std::int64_t> counted = practice::countedMs(solve);
    // Integer division drops the last millisecond digit, so 12347 ms becomes 12340. A solve with
    // no counted time shows as DNF.
    return counted ? StatValue::time(*counted / 10 * 10) : StatValue::dnf();
}

// Must list the averages in the same order as the Row enum from Mo3 to Ao100. The constructor
// labels rows in this order, and showStatistics writes the i-th entry to row Mo3 + i.
constexpr Average kAverageOfRow[] = {Average::Mo3, Average::Ao5, Average::Ao12, Average::Ao50,
                                     Average::Ao100};

}  // namespace

// Sets up kRowCount rows and two columns: Current, then Best.
PracticeStatsTable::PracticeStatsTable(QWidget* parent) : QTableWidget(kRowCount, 2, parent) {
    setObjectName(QStringLiteral("practiceStatistics"));
    setHorizontalHeaderLabels({tr("現在"), tr("最良")});
    QStringList rows{tr("単発")};
    for (const Average average : kAverageOfRow) {
        rows << QString::fromLatin1(practice::averageName(average));
    }
    // These labels must follow Row's order after the averages: Mean, Count, FaceTurns, Efficiency.
    rows << tr("平均") << tr("回数") << tr("手数") << tr("効率");
    setVerticalHeaderLabels(rows);
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Every cell gets an item here, so item(row, column) in showStatistics and valueText
            // always finds one.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Enabled only, so the cells can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            setItem(row, column, item);
        }
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has one fixed height (the font height plus 6 pixels), which sizeHint sums.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Fills the cells as for a session with no solves and no last solve.
    showStatistics({}, std::nullopt);
}

void PracticeStatsTable::showStatistics(const practice::SessionStatistics& statistics,
                                        const std::optional<practice::Solve>& last) {
    // Row and ValueColumn are plain enums, so they pass straight to item() as row and column
    // numbers.
    const auto set = [this](Row row, ValueColumn column, const QString& text) {
        item(row, column)->setText(text);
    };
    set(Single, Current, shown(last ? singleOf(*last) : StatValue::none()));
    set(Single, Best, shown(statistics.bestSingle));
    // Walks the averages in row order; for example, i = 2 is Ao12 and lands on row Mo3 + 2.
    for (int i = 0; i < static_cast<int>(std::size(kAverageOfRow)); ++i) {
        const practice::AverageStats& average = statistics.of(kAverageOfRow[i]);
        set(static_cast<Row>(Mo3 + i), Current, shown(average.current));
        set(static_cast<Row>(Mo3 + i), Best, shown(average.best));
    }
    set(Mean, Current, shown(statistics.mean));
    set(Count, Current,
        statistics.dnfs > 0 ? tr("%1（DNF %2）").arg(statistics.count).arg(statistics.dnfs)
                            : QString::number(statistics.count));
    set(FaceTurns, Current,
        statistics.meanFaceTurns ? QString::number(*statistics.meanFaceTurns, 'f', 2) : QString());
    set(Efficiency, Current,
        statistics.meanEfficiency
            ? QStringLiteral("%1 %").arg(*statistics.meanEfficiency * 100, 0, 'f', 1)
            : QString());
    // The turn figures only where the session knows them (not imported solves).
    setRowHidden(FaceTurns, !statistics.meanFaceTurns);
    // Hidden rows drop out of sizeHint's height.
    setRowHidden(Efficiency, !statistics.meanEfficiency);
    // Tells the parent layout that sizeHint may have changed after rows were hidden or shown.
    updateGeometry();
}

// Returns the cell's text exactly as shown.
QString PracticeStatsTable::valueText(Row row, ValueColumn column) const {
    return item(row, column)->text();
}

QSize PracticeStatsTable::sizeHint() const {
    // Wide enough for "100.00" in both columns; as tall as its rows.
    const QFontMetrics metrics(font());
    // Starts from the column header's height plus the frame at top and bottom.
    int height = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int row = 0; row < kRowCount; ++row) {
        if (!isRowHidden(row)) height += verticalHeader()->sectionSize(row);
    }
    // Makes each of the two columns as wide as the sample count text, then adds the row labels and
    // the frame on both sides.
    const int width = verticalHeader()->sizeHint().width() +
                      2 * metrics.horizontalAdvance(QStringLiteral("0000（DNF 000）")) +
                      2 * frameWidth();
    return {width, height};
}

}  // namespace tekora
