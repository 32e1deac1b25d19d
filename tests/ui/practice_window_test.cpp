// The practice window against its store: a session of twelve solves whose
// figures are worked out by hand (a +2 and a DNF among them), the list, the
// statistics table and the charts drawn from it, the sessions and the solves
// edited through the window's dialogs, and other timers' files written and
// read.

#include "ui/practice_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QValueAxis>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "practice/timer_files.h"
#include "ui/modal_answer.h"
#include "ui/practice_charts.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_stats_table.h"
#include "ui/qstring_print.h"

// Defined at global scope, beside QPointF, so that googletest finds it when a point comparison
// fails and prints the point as (x, y) rather than as raw bytes.
inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace tekora {
namespace {

// The charts are linked in here, not loaded from their module.
const bool chartsLinkedIn = (usePracticeChartsMaker(&linkedPracticeCharts), true);

// The reference dynamic_cast throws std::bad_cast when the window holds some other charts view
// than PracticeCharts. chartsLinkedIn's initializer runs during static initialization, before any
// test, so every window built in this file should get the linked-in PracticeCharts.
PracticeCharts& chartsOf(const PracticeWindow& window) {
    return dynamic_cast<PracticeCharts&>(*window.charts());
}

using practice::Penalty;
using practice::Solve;
using Row = PracticeStatsTable::Row;
using Column = PracticeStatsTable::ValueColumn;

// --- The session worked out by hand ----------------------------------------------
//
//  No.  time    counted  turns  optimal
//   1   10.00   10.00    20     8
//   2   12.00   12.00    25     8
//   3    9.00+  11.00    22     7
//   4    8.00   DNF      30     6
//   5   11.50   11.50    20     8
//   6   10.50   10.50    18     9
//   7   13.00   13.00    26     7
//   8    9.50    9.50    19     8
//   9   12.50   12.50    24     6
//  10   10.20   10.20    20     8
//  11   11.80   11.80    21     7
//  12   14.00   14.00    28     7
//
// Eleven finished: 126.00 s, mean 11.4545 -> 11.45; best 9.50.
// mo3 of 3..12 ending at 12: 10.20 11.80 14.00 -> 12.00; the best, ending at
//   10: 9.50 12.50 10.20 = 32.20 / 3 -> 10.73.
// ao5 ending at 5..12 (the best and the worst left out):
//   11.50 11.50 11.83 11.67 11.50 11.07 11.50 11.50; best 11.07 (ending at 10).
// ao12: the DNF and 9.50 left out: 116.50 / 10 = 11.65.
// Turns of the finished: 243 / 11 = 22.09. Efficiency, the mean of
//   optimal / turns over the finished: 3.8618 / 11 = 35.1 %.
struct KnownSolve {
    // The raw time in ms, before any penalty; a +2 is counted as 2000 ms more, as row 3 of the
    // table shows (9.00 raw, 11.00 counted).
    std::int64_t timeMs;
    // Penalty::Dnf keeps the raw time (8.00 for solve 4) but leaves the solve out of every mean
    // and single.
    Penalty penalty;
    // Face turns of the solve; summed over the eleven finished solves they give 243, and 243 / 11
    // gives the 22.09 in the statistics table.
    int turns;
    // The shortest length for the solve's scramble; each optimal / turns ratio feeds the
    // efficiency mean, for example 8 / 20 = 0.4 for solve 1.
    int optimal;
};
// Entry i is solve number i + 1 of the table above, in the same order, so index 3 is the DNF and
// index 2 is the +2.
constexpr KnownSolve kKnown[] = {
    {10'000, Penalty::None, 20, 8},   {12'000, Penalty::None, 25, 8},
    {9'000, Penalty::PlusTwo, 22, 7}, {8'000, Penalty::Dnf, 30, 6},
    {11'500, Penalty::None, 20, 8},   {10'500, Penalty::None, 18, 9},
    {13'000, Penalty::None, 26, 7},   {9'500, Penalty::None, 19, 8},
    {12'500, Penalty::None, 24, 6},   {10'200, Penalty::None, 20, 8},
    {11'800, Penalty::None, 21, 7},   {14'000, Penalty::None, 28, 7},
};
// 2023-11-14 22:13:20 UTC; whole seconds, so that csTimer's file keeps them.
constexpr std::int64_t kFirstDateMs = 1'700'000'000'000;

// Builds solve i of the table with the fields the table leaves out. The scramble ends in the solve
// number, so no two known solves share a scramble, and inspection is a fixed 8 s.
Solve knownSolve(std::size_t i) {
    Solve solve;
    solve.timeMs = kKnown[i].timeMs;
    solve.penalty = kKnown[i].penalty;
    solve.faceTurns = kKnown[i].turns;
    solve.optimalLength = kKnown[i].optimal;
    solve.moves = "R+U-F2";
    solve.scramble = "R U' F2 R' " + std::to_string(i + 1);
    solve.inspectionMs = 8'000;
    // Solves are dated one minute apart, so ordering by date matches ordering by index; solve 12
    // falls 11 minutes after kFirstDateMs.
    solve.dateMs = kFirstDateMs + 60'000 * static_cast<std::int64_t>(i);
    // Only the DNF gets a comment. The comment test expects the dialog to offer this text, and the
    // session CSV test expects it on solve 4's line.
    if (i == 3) solve.comment = "指が滑った";
    return solve;
}

// Shorthand used by the chart checks to compare a series' points with a QList.
QList<QPointF> points(const QXYSeries* series) {
    return series->points();
}

// The values a solve's singles line could show: its time as counted (0.01 s).
double shownSeconds(const Solve& solve) {
    // countedMs is dereferenced without a check, so callers pass only finished solves; the
    // long-session test skips or asserts away DNFs before calling this.
    const auto counted = practice::countedMs(solve);
    // Integer division drops the thousandths before the conversion to seconds, matching the 0.01 s
    // shown: 10'099 ms becomes 10'090 and then 10.09 s.
    return static_cast<double>(*counted / 10 * 10) / 1000.0;
}

// Answers the modal dialogs that open one after another: each handler gets
// the next one. What they showed is kept for the test to look at.
void answerInTurn(std::vector<std::function<void(QWidget*)>> handlers) {
    // The recursion ends here: once the list is used up, no handler is left waiting for another
    // dialog.
    if (handlers.empty()) return;
    auto first = std::move(handlers.front());
    handlers.erase(handlers.begin());
    // Each handler is moved into the lambda along with the rest of the list, so it stays alive
    // until its own dialog shows, however long after this call returns.
    testing::whenModalShows([first = std::move(first), rest = std::move(handlers)](QWidget* modal) {
        // The rest are registered before this handler acts. A dialog opened as a result of its
        // answer, such as the refusal message after an accepted name, then already finds its
        // handler.
        answerInTurn(rest);
        first(modal);
    });
}

// Answers a QInputDialog by typing the text and accepting it. If the modal is of another kind, the
// ASSERT fails the test and returns from this lambda only.
std::function<void(QWidget*)> typeText(const QString& text) {
    return [text](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected a question for a text";
        dialog->setTextValue(text);
        dialog->accept();
    };
}

// Presses the message's button of that text, noting the message's text.
std::function<void(QWidget*)> pressButton(const QString& button, QString* text = nullptr) {
    // The button is matched on its exact visible text, so the expected labels are the ones the
    // window's message boxes actually show.
    return [button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message";
        // The text is read before the click, because the click closes the box.
        if (text != nullptr) *text = box->text();
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text() == button) {
                candidate->click();
                return;
            }
        }
        // When no button matches, the failure is recorded and the box is rejected, so the dialog
        // still closes and the call that opened it can return.
        ADD_FAILURE() << "no button " << button.toStdString();
        box->reject();
    };
}

// Each test gets a fresh store with two sessions: the first holds the twelve known solves and the
// second is empty. A window is opened on the first.
class PracticeWindowTest : public ::testing::Test {
  protected:
    PracticeWindowTest() {
        // Both sessions get kFirstDateMs as their date; the fixture and the tests use only their
        // ids and names afterwards.
        sessionId = store.createSession("練習A", kFirstDateMs).id;
        otherId = store.createSession("練習B", kFirstDateMs).id;
        for (std::size_t i = 0; i < std::size(kKnown); ++i) {
            store.recordSolve(sessionId, knownSolve(i));
        }
        // The window is built after the solves are recorded, so its first read of the store
        // already holds all twelve.
        window = std::make_unique<PracticeWindow>(store, sessionId, nullptr);
    }

    // The store's queries return a result with a value member; the tests read that directly.
    std::vector<Solve> stored(std::int64_t id) const { return store.solves(id).value; }
    std::vector<Solve> stored() const { return stored(sessionId); }
    std::vector<std::string> sessionNames() const {
        std::vector<std::string> names;
        for (const auto& session : store.sessions().value) names.push_back(session.name);
        return names;
    }
    // Reads the text the statistics table shows; Column::Current is the latest value and
    // Column::Best the best over the session.
    QString stat(Row row, Column column = Column::Current) const {
        return window->statisticsTable()->valueText(row, column);
    }
    PracticeCharts& charts() const { return chartsOf(*window); }

    practice::PracticeStore store;
    std::int64_t sessionId = 0;
    std::int64_t otherId = 0;
    // Declared after store, so it is destroyed before the store it was given by reference.
    std::unique_ptr<PracticeWindow> window;
};

// --- What the window shows ---------------------------------------------------------

TEST_F(PracticeWindowTest, StatisticsTableShowsTheHandWorkedFigures) {
    // Expected texts for one table row: "-" is an average the twelve solves are too few for, and
    // "" is a row that has no best column.
    struct Case {
        Row row;
        const char* current;
        const char* best;
    };
    // The Ao12 current and best are equal because twelve solves make exactly one window of twelve.
    // The Count text adds the DNF count to the total.
    const Case cases[] = {
        {Row::Single, "14.00", "9.50"}, {Row::Mo3, "12.00", "10.73"},
        {Row::Ao5, "11.50", "11.07"},   {Row::Ao12, "11.65", "11.65"},
        {Row::Ao50, "-", "-"},          {Row::Ao100, "-", "-"},
        {Row::Mean, "11.45", ""},       {Row::Count, "12（DNF 1）", ""},
        {Row::FaceTurns, "22.09", ""},  {Row::Efficiency, "35.1 %", ""},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the row's header text as the table shows it.
        SCOPED_TRACE(window->statisticsTable()->verticalHeaderItem(c.row)->text().toStdString());
        EXPECT_EQ(stat(c.row, Column::Current), QString::fromUtf8(c.current));
        EXPECT_EQ(stat(c.row, Column::Best), QString::fromUtf8(c.best));
        // All of these rows stay visible because every known solve carries turns and an optimal
        // length; the import test checks that the turn rows hide when solves have none.
        EXPECT_FALSE(window->statisticsTable()->isRowHidden(c.row));
    }
}

TEST_F(PracticeWindowTest, ListHoldsTheStoredSolvesInOrder) {
    const std::vector<Solve> solves = stored();
    const PracticeSolvesModel& model = *window->solvesModel();
    ASSERT_EQ(model.rowCount(), static_cast<int>(solves.size()));
    ASSERT_EQ(model.columnCount(), PracticeSolvesModel::kColumnCount);
    const auto cell = [&model](int row, int column) {
        return model.data(model.index(row, column)).toString();
    };
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        const Solve& solve = solves[static_cast<std::size_t>(row)];
        // The model keeps the store's own solves, so equality covers every field, ids and dates
        // included.
        EXPECT_EQ(model.solveAt(row), solve);
        EXPECT_EQ(cell(row, PracticeSolvesModel::Number), QString::number(row + 1));
        // faceTurns and optimalLength are optionals; every known solve sets both, so dereferencing
        // them is valid here.
        EXPECT_EQ(cell(row, PracticeSolvesModel::FaceTurns), QString::number(*solve.faceTurns));
        EXPECT_EQ(cell(row, PracticeSolvesModel::Optimal), QString::number(*solve.optimalLength));
        EXPECT_EQ(cell(row, PracticeSolvesModel::Scramble), QString::fromStdString(solve.scramble));
        EXPECT_EQ(cell(row, PracticeSolvesModel::Comment), QString::fromStdString(solve.comment));
    }
    struct Case {
        int row;
        const char* time;
        const char* penalty;
    };
    // Row 2 shows its counted time, 9.00 + 2 = 11.00, with a "+" mark. Row 3, the DNF, shows only
    // "DNF" in the time column and hides its raw 8.00.
    const Case cases[] = {
        {0, "10.00", ""}, {2, "11.00+", "+2"}, {3, "DNF", "DNF"}, {9, "10.20", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(cell(c.row, PracticeSolvesModel::Time), QString::fromUtf8(c.time));
        EXPECT_EQ(cell(c.row, PracticeSolvesModel::PenaltyColumn), QString::fromUtf8(c.penalty));
    }
}

// The same instant is shown in three POSIX zones. "JST-9" is nine hours ahead of UTC (POSIX
// reverses the sign) and "EST5" is five hours behind, so 22:13:20 UTC reads 07:13:20 on the next
// day and 17:13:20 on the same day.
TEST_F(PracticeWindowTest, DatesAreShownInLocalTime) {
    struct Case {
        const char* zone;
        const char* shown;
    };
    const Case cases[] = {{"UTC0", "2023-11-14 22:13:20"},
                          {"JST-9", "2023-11-15 07:13:20"},
                          {"EST5", "2023-11-14 17:13:20"}};
    // Both the old value and whether TZ was set at all are kept, since an empty TZ and an unset TZ
    // are not the same to the C library.
    const QByteArray before = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        qputenv("TZ", c.zone);
        // tzset makes the C library reread TZ; without it, local-time conversion could keep using
        // the zone it had already loaded.
        tzset();
        // The model is not rebuilt between zones, so the expected texts hold only if the date is
        // formatted each time the cell is asked for.
        const PracticeSolvesModel& model = *window->solvesModel();
        EXPECT_EQ(model.data(model.index(0, PracticeSolvesModel::Date)).toString(),
                  QString::fromLatin1(c.shown));
    }
    // The environment is restored so that later tests convert dates in the zone the process
    // started with.
    if (hadZone) {
        qputenv("TZ", before);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

// Singles use the solve number as x and the counted seconds as y. Solve 4 is missing because it is
// a DNF, so there are eleven points.
TEST_F(PracticeWindowTest, TimesChartHoldsTheSinglesTheAveragesAndTheDnf) {
    const QList<QPointF> singles = {{1, 10.00},  {2, 12.00},  {3, 11.00}, {5, 11.50},
                                    {6, 10.50},  {7, 13.00},  {8, 9.50},  {9, 12.50},
                                    {10, 10.20}, {11, 11.80}, {12, 14.00}};
    // Each ao5 point sits at its last solve, from 5 to 12, with the values worked out in the table
    // comment.
    const QList<QPointF> ao5 = {{5, 11.50}, {6, 11.50},  {7, 11.83},  {8, 11.67},
                                {9, 11.50}, {10, 11.07}, {11, 11.50}, {12, 11.50}};
    EXPECT_EQ(points(charts().singlesLine()), singles);
    EXPECT_EQ(points(charts().ao5Line()), ao5);
    // Twelve solves make a single ao12, at solve 12.
    EXPECT_EQ(points(charts().ao12Line()), (QList<QPointF>{{12, 11.65}}));

    // The DNF in a row of its own, above every time.
    const QList<QPointF> marks = points(charts().dnfMarks());
    // The only DNF is solve 4, so exactly one mark is expected, at x = 4.
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].x(), 4);
    EXPECT_LT(marks[0].y(), charts().secondsAxis()->max());
    EXPECT_GT(marks[0].y(), 14.00);
    // The axes must reach the fastest time and the last solve number, so no point falls outside
    // the plot.
    EXPECT_LE(charts().secondsAxis()->min(), 9.50);
    EXPECT_GE(charts().solveAxis()->max(), 12);
}

// The first scramble takes room the window kept for it: nothing below moves.
TEST_F(PracticeWindowTest, TheListAndChartsStayInPlaceWhenTheFirstScrambleAppears) {
    // The window is shown and its events processed so that the layout has placed every widget
    // before the first measurement.
    window->show();
    QCoreApplication::processEvents();
    // Where the list and the charts start, and the room the solve panel
    // needs: a label that takes no room until it shows something pushes what
    // is below down whenever the panel is taller than the statistics beside
    // it (it is with some fonts).
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("solvePanel"));
    ASSERT_NE(panel, nullptr);
    const auto tops = [&] {
        return std::tuple(window->solvesView()->mapTo(window.get(), QPoint()).y(),
                          charts().mapTo(window.get(), QPoint()).y(),
                          panel->minimumSizeHint().height());
    };
    const auto before = tops();
    // The first string is the program's notation and the second the WCA notation, which the solve
    // panel shows on separate labels.
    window->showScramble(QStringLiteral("R+U-F2R-U2F+R2U-F-R+U2"),
                         QStringLiteral("R U' F2 R' U2 F R2 U' F' R U2"));
    QCoreApplication::processEvents();
    // Comparing the whole tuple at once means a shift in any of the three is caught by the same
    // check.
    EXPECT_EQ(tops(), before);
}

// Every DNF mark is drawn whole inside the plot, the last solve's included,
// at the window's first size and as narrow as it opens beside the main window
// on a screen 1366 pixels wide.
TEST_F(PracticeWindowTest, DnfMarksAreDrawnWholeEvenAtTheLastSolve) {
    // A thirteenth solve is recorded as a DNF an hour (3'600'000 ms) after the first, so it sorts
    // last and its mark sits at the right edge of the x axis.
    Solve last = knownSolve(0);
    last.penalty = Penalty::Dnf;
    last.dateMs = kFirstDateMs + 3'600'000;
    const practice::AddResult added = store.recordSolve(sessionId, last);
    // changed(status) tells whether the store actually recorded the solve; only then is its id
    // meaningful.
    ASSERT_TRUE(practice::changed(added.status));
    // The id is copied so that the window's copy of the solve matches the stored one.
    last.id = added.id;
    window->showRecordedSolve(last);
    window->show();
    // The check runs at two sizes: the size the window opens at, and a narrower 774 × 714.
    for (const QSize size : {window->size(), QSize(774, 714)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QCoreApplication::processEvents();
        QScatterSeries* series = charts().dnfMarks();
        const QList<QPointF> marks = points(series);
        // Two marks are expected, one for solve 4 and one for the new solve 13.
        ASSERT_EQ(marks.size(), 2);
        EXPECT_EQ(marks.back().x(), 13);
        const QRectF plot = series->chart()->plotArea();
        for (const QPointF& mark : marks) {
            // mapToPosition gives the mark's centre in chart pixels. A square as wide as the
            // marker around that centre must fit inside the plot area.
            const QPointF at = series->chart()->mapToPosition(mark, series);
            const qreal half = series->markerSize() / 2;
            EXPECT_TRUE(plot.contains(QRectF(at - QPointF(half, half), QSizeF(2 * half, 2 * half))))
                << "the mark of solve " << mark.x() << " at " << at.x() << "," << at.y()
                << " in a plot " << plot.left() << "," << plot.top() << " " << plot.width() << "x"
                << plot.height();
        }
    }
}

// Bars are 0.5 s wide and each is labelled by its lower edge. The counts add up to 11, the
// finished solves, so the DNF is not counted; the 13.5 bar stays at 0 because no time falls
// between 13.50 and 13.99.
TEST_F(PracticeWindowTest, HistogramCountsTheTimesInHalfSeconds) {
    // 9.50 | 10.00 10.20 | 10.50 | 11.00 | 11.50 11.80 | 12.00 | 12.50 | 13.00 | - | 14.00
    const QList<qreal> counts = {1, 2, 1, 1, 2, 1, 1, 1, 0, 1};
    const QStringList labels = {"9.5",  "10.0", "10.5", "11.0", "11.5",
                                "12.0", "12.5", "13.0", "13.5", "14.0"};
    QList<qreal> shown;
    for (int i = 0; i < charts().histogramBars()->count(); ++i) {
        shown << charts().histogramBars()->at(i);
    }
    EXPECT_EQ(shown, counts);
    EXPECT_EQ(charts().histogramAxis()->categories(), labels);
    // The count axis must reach 2, the height of the two tallest bars.
    EXPECT_GE(charts().histogramCountAxis()->max(), 2);
}

// Bars of `count` with one time in the first and one in the last.
std::vector<int> endsOnly(int count) {
    std::vector<int> counts(static_cast<std::size_t>(count), 0);
    counts.front() = 1;
    // `+=` rather than `=` so that a count of 1 gives a single bar holding both times.
    counts.back() += 1;
    return counts;
}

// Each expected histogram gives the bar width in ms, the first bar's start in ms (a multiple of
// the width), then the counts. For "starting inside a bar", 10'300 floors to 10'250 and (13'600 −
// 10'250) / 250 = 13.4, so the last time lands in bar 13 of 14.
TEST(TimeHistogram, WidthKeepsTheBarsFew) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> times;  // counted ms; -1 a DNF
        TimeHistogram histogram;
    };
    // The widths keep the bars to at most fifteen. A 1.4 s spread at 0.1 s gives index 14, so 15
    // bars; 1.5 s would give 16, so the width moves to 0.2 s and gives 8. Hours wide, 240 s bars
    // would give 16, so they double to 480 s and give 8.
    const std::vector<Case> cases = {
        {"no solves", {}, {}},
        {"only DNFs", {-1, -1}, {}},
        {"one time", {10'009}, {100, 10'000, {1}}},
        {"truncated to 0.01 s before the bar is chosen", {10'099, 10'100}, {100, 10'000, {1, 1}}},
        {"1.4 s wide: fifteen bars of 0.1 s", {10'000, 11'400}, {100, 10'000, endsOnly(15)}},
        {"1.5 s wide: bars of 0.2 s", {10'000, 11'500}, {200, 10'000, endsOnly(8)}},
        {"starting inside a bar", {10'300, 13'600}, {250, 10'250, endsOnly(14)}},
        {"a minute wide: bars of 5 s", {5'000, 65'000, -1}, {5'000, 5'000, endsOnly(13)}},
        {"hours wide: doubled past a minute", {1'000, 3'600'000}, {480'000, 0, endsOnly(8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Solve> solves;
        for (const std::int64_t ms : c.times) {
            Solve solve;
            // A DNF keeps a raw 5'000 ms, which would land in the first bar of the minute-wide
            // case if it were counted; that bar expects 1, so DNFs are left out.
            solve.timeMs = ms < 0 ? 5'000 : ms;
            solve.penalty = ms < 0 ? Penalty::Dnf : Penalty::None;
            solves.push_back(solve);
        }
        // The whole histogram is compared at once: width, start and every count.
        EXPECT_EQ(timeHistogram(solves), c.histogram);
    }
}

TEST_F(PracticeWindowTest, AnUnknownSessionOpensThePracticeSession) {
    // The window is then opened on an id that no session has.
    store.recordSolve(otherId, knownSolve(0));  // now the session of the latest solve
    PracticeWindow opened(store, 9999, nullptr);
    // The window falls back to the session of the latest solve, which is otherId after the
    // recording on the line above.
    EXPECT_EQ(opened.currentSessionId(), otherId);
    EXPECT_EQ(opened.sessionBox()->currentText(), QStringLiteral("練習B"));
    EXPECT_EQ(opened.solvesModel()->rowCount(), 1);
}

// English for the one text the store makes itself: its default session name.
class DefaultNameInEnglish : public QTranslator {
  public:
    // An empty QString tells Qt there is no translation, so every text other than the default
    // session name keeps its source.
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        // The context is the window's, so the window translates the name the store made under its
        // own translation context.
        if (std::string_view(context) == "tekora::PracticeWindow" &&
            std::string_view(source) == practice::kDefaultSessionName) {
            return QStringLiteral("Session 1");
        }
        return {};
    }
};

TEST(PracticeWindowTranslated, TheStoresDefaultNameIsShownTranslated) {
    DefaultNameInEnglish english;
    // The translator is removed at the end so that later tests see the untranslated texts.
    QCoreApplication::installTranslator(&english);
    practice::PracticeStore store;
    // practiceSession hands back the session to practise in; with the store empty, that is one
    // under the default name, which becomes item 0 of the box.
    const std::int64_t id = store.practiceSession(kFirstDateMs).session.id;
    store.createSession("Blind", kFirstDateMs);
    PracticeWindow window(store, id, nullptr);
    EXPECT_EQ(window.sessionBox()->itemText(0), QStringLiteral("Session 1"));
    EXPECT_EQ(window.sessionBox()->itemText(1), QStringLiteral("Blind"));
    // Renaming offers the name as shown; kept as it is, the store's stays.
    answerInTurn({[](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), QStringLiteral("Session 1"));
        dialog->accept();
    }});
    window.renameSessionButton()->click();
    // Because the accepted text equals the shown translation, the store keeps its untranslated
    // default name instead of storing the translation.
    EXPECT_EQ(store.sessions().value.front().name, practice::kDefaultSessionName);
    QCoreApplication::removeTranslator(&english);
}

// --- A solve added while the window is open ------------------------------------------

// The charts after a solve was added must be what a window opened afresh
// draws: the short way (only the changed points) may not drift from the whole.
TEST(PracticeWindowAdding, ChartsMatchAFreshWindowAfterEachAddedSolve) {
    // `before` is the number of solves imported before the window opens; `added` is then recorded
    // behind the window's back.
    struct Case {
        const char* name;
        int before;  // solves already in the session
        Solve added;
    };
    const auto solveOf = [](std::int64_t ms, Penalty penalty) {
        Solve solve;
        solve.timeMs = ms;
        solve.penalty = penalty;
        solve.dateMs = kFirstDateMs;
        return solve;
    };
    // Judging by the case names, a session of 2000 solves after the addition is still drawn point
    // by point, while 2001 is the first drawn in runs. The long cases reach past 4500 solves.
    const std::vector<Case> cases = {
        {"first solve", 0, solveOf(10'000, Penalty::None)},
        {"a time inside the bars", 12, solveOf(11'000, Penalty::None)},
        {"a new slowest time moves the top and the DNF marks", 12, solveOf(40'000, Penalty::None)},
        {"a DNF", 12, solveOf(9'000, Penalty::Dnf)},
        {"a new fastest time outside the bars", 12, solveOf(3'000, Penalty::PlusTwo)},
        {"the last session drawn exactly", 1999, solveOf(12'000, Penalty::None)},
        {"the first session drawn in runs", 2000, solveOf(12'000, Penalty::None)},
        {"a run of a long session", 4500, solveOf(2'000, Penalty::None)},
        {"a DNF in a long session", 4501, solveOf(2'000, Penalty::Dnf)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        practice::PracticeStore store;
        const std::int64_t id = store.createSession("s", 0).id;
        practice::SessionSolves group{{0, "s", 0}, {}};
        for (int i = 0; i < c.before; ++i) {
            // The first twelve are the known solves; the rest are spread over 5 to 24.999 s with
            // every seventeenth a DNF. For example, i = 12 gives 95'028 % 20'000 = 15'028, so
            // 20'028 ms.
            Solve solve = i < static_cast<int>(std::size(kKnown))
                              ? knownSolve(static_cast<std::size_t>(i))
                              : solveOf(5'000 + (i * 7919) % 20'000,
                                        i % 17 == 0 ? Penalty::Dnf : Penalty::None);
            // Dates are replaced by the index so that the import keeps the solves in index order.
            solve.dateMs = i;
            group.solves.push_back(solve);
        }
        // The group is named like the session just created, and the import matches sessions by
        // name, so the solves go into that session.
        ASSERT_TRUE(practice::changed(store.importSolves({group}).status));
        PracticeWindow window(store, id, nullptr);
        const practice::AddResult added = store.recordSolve(id, c.added);
        ASSERT_TRUE(practice::changed(added.status));
        // The first window takes the recorded solve through reloadSession, while `fresh` builds
        // everything from the store; the checks below require both to draw the same.
        window.reloadSession();
        PracticeWindow fresh(store, id, nullptr);

        const PracticeCharts& a = chartsOf(window);
        const PracticeCharts& b = chartsOf(fresh);
        EXPECT_EQ(window.solvesModel()->solves(), fresh.solvesModel()->solves());
        EXPECT_EQ(points(a.singlesLine()), points(b.singlesLine()));
        EXPECT_EQ(points(a.ao5Line()), points(b.ao5Line()));
        EXPECT_EQ(points(a.ao12Line()), points(b.ao12Line()));
        EXPECT_EQ(points(a.dnfMarks()), points(b.dnfMarks()));
        EXPECT_EQ(a.secondsAxis()->min(), b.secondsAxis()->min());
        EXPECT_EQ(a.secondsAxis()->max(), b.secondsAxis()->max());
        // The new solve is number before + 1, so the x axis must reach at least that far.
        EXPECT_GE(a.solveAxis()->max(), c.before + 1);
        EXPECT_EQ(a.histogramAxis()->categories(), b.histogramAxis()->categories());
        // Bars are compared up to the fresh window's count; the equal categories checked just
        // above make the two counts equal.
        for (int i = 0; i < b.histogramBars()->count(); ++i) {
            EXPECT_EQ(a.histogramBars()->at(i), b.histogramBars()->at(i)) << "bar " << i;
        }
        EXPECT_EQ(window.statistics(), fresh.statistics());
        EXPECT_EQ(window.statisticsTable()->valueText(Row::Ao5, Column::Current),
                  fresh.statisticsTable()->valueText(Row::Ao5, Column::Current));
    }
}

// The solve is recorded first so it has an id, then handed to the window as the timer flow would
// hand it.
TEST_F(PracticeWindowTest, ARecordedSolveIsAddedWithoutReadingTheStore) {
    Solve solve = knownSolve(0);
    solve.timeMs = 8'000;
    solve.id = store.recordSolve(sessionId, solve).id;
    window->showRecordedSolve(solve);
    EXPECT_EQ(window->solvesModel()->rowCount(), 13);
    // 8.00 is faster than the old best of 9.50, so it is both the current and the best single.
    EXPECT_EQ(stat(Row::Single), QStringLiteral("8.00"));
    EXPECT_EQ(stat(Row::Single, Column::Best), QStringLiteral("8.00"));
    // 11.80 14.00 8.00
    EXPECT_EQ(stat(Row::Mo3), QStringLiteral("11.27"));
    // The new solve becomes point 13 of the singles line.
    EXPECT_EQ(points(charts().singlesLine()).back(), QPointF(13, 8.0));
}

// A long session's lines keep, for each run of solves, its lowest and its
// highest value: no spike is lost, and every point is a solve's own value.
TEST(PracticeWindowLongSession, LinesKeepEveryRunsExtremes) {
    // Ten thousand solves spread over 8 to 13.999 s, with a 95 s spike at index 4321 and a 1.23 s
    // one at index 777. Every fiftieth is a DNF, and neither spike falls on a multiple of 50.
    practice::PracticeStore store;
    const std::int64_t id = store.createSession("long", 0).id;
    practice::SessionSolves group{{0, "long", 0}, {}};
    constexpr int kSolves = 10'000;
    for (int i = 0; i < kSolves; ++i) {
        Solve solve;
        solve.timeMs = 8'000 + (i * 7919) % 6'000;
        if (i == 4321) solve.timeMs = 95'000;  // one slow solve
        if (i == 777) solve.timeMs = 1'230;    // one fast one
        solve.penalty = i % 50 == 0 ? Penalty::Dnf : Penalty::None;
        solve.dateMs = i;
        group.solves.push_back(solve);
    }
    ASSERT_TRUE(practice::changed(store.importSolves({group}).status));
    PracticeWindow window(store, id, nullptr);
    const std::vector<Solve>& solves = window.solvesModel()->solves();

    const QList<QPointF> line = points(chartsOf(window).singlesLine());
    // Runs are the solve count divided by the number of buckets, rounded up, so that all of them
    // fit in kLineBuckets buckets.
    const std::size_t run =
        (kSolves + PracticeCharts::kLineBuckets - 1) / PracticeCharts::kLineBuckets;  // 10 solves
    // Each bucket contributes at most its low and its high, and at least one point.
    EXPECT_LE(static_cast<std::size_t>(line.size()), 2 * PracticeCharts::kLineBuckets);
    EXPECT_GE(static_cast<std::size_t>(line.size()), PracticeCharts::kLineBuckets);
    for (const QPointF& point : line) {
        // x is the 1-based solve number, so x − 1 indexes the solve; each point must be a finished
        // solve's own value, never an average.
        const Solve& solve = solves[static_cast<std::size_t>(point.x()) - 1];
        ASSERT_NE(solve.penalty, Penalty::Dnf) << "at " << point.x();
        ASSERT_EQ(point.y(), shownSeconds(solve)) << "at " << point.x();
    }
    // Run k covers indexes [first, first + run), whose x values are (first, first + run].
    for (std::size_t first = 0; first < solves.size(); first += run) {
        // Starting values that any real time replaces; with at most one DNF in fifty and runs of
        // ten, every run has finished solves.
        double low = 1e9;
        double high = -1;
        for (std::size_t i = first; i < first + run && i < solves.size(); ++i) {
            if (solves[i].penalty == Penalty::Dnf) continue;
            low = std::min(low, shownSeconds(solves[i]));
            high = std::max(high, shownSeconds(solves[i]));
        }
        int seenLow = 0;
        int seenHigh = 0;
        for (const QPointF& point : line) {
            if (point.x() <= static_cast<double>(first) ||
                point.x() > static_cast<double>(first + run)) {
                continue;
            }
            // Exact equality works because the chart and this check both use shownSeconds'
            // truncated values.
            seenLow += point.y() == low;
            seenHigh += point.y() == high;
        }
        ASSERT_GE(seenLow, 1) << "run from " << first + 1;
        ASSERT_GE(seenHigh, 1) << "run from " << first + 1;
    }
    // The DNFs in their row, just below the axis's top.
    EXPECT_GT(chartsOf(window).secondsAxis()->max(),
              points(chartsOf(window).dnfMarks()).front().y());
    // The DNF row sits above the 95 s spike and below the axis's top, so it overlaps no time.
    EXPECT_GT(points(chartsOf(window).dnfMarks()).front().y(), 95.0);
    // The axis must reach below the 1.23 s spike that some run keeps as its low.
    EXPECT_LT(chartsOf(window).secondsAxis()->min(), 1.23);
    // Every run holds a DNF (one in 50 solves, runs of 10: every fifth run).
    EXPECT_EQ(points(chartsOf(window).dnfMarks()).size(), kSolves / 50);
}

// --- Sessions ------------------------------------------------------------------------

TEST_F(PracticeWindowTest, ANewSessionIsCreatedAndShown) {
    // The spy counts sessionChanged emissions caused by the click alone.
    QSignalSpy changes(window.get(), &PracticeWindow::sessionChanged);
    QString proposed;
    // The proposed name is kept for the check below, and a name with blanks on both sides is typed
    // instead.
    answerInTurn({[&proposed](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->textValue();
        dialog->setTextValue(QStringLiteral("  ブラインド "));
        dialog->accept();
    }});
    window->newSessionButton()->click();

    // The offered name ends in 3, one past the two sessions already there.
    EXPECT_EQ(proposed, QStringLiteral("セッション3"));
    // The stored name has its surrounding blanks trimmed.
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"練習A", "練習B", "ブラインド"}));
    const std::int64_t made = store.sessions().value.back().id;
    EXPECT_EQ(window->currentSessionId(), made);
    EXPECT_EQ(window->sessionBox()->currentText(), QStringLiteral("ブラインド"));
    EXPECT_EQ(window->solvesModel()->rowCount(), 0);
    // With no DNF the count shows only the number, without the DNF part seen in the twelve-solve
    // session.
    EXPECT_EQ(stat(Row::Count), QStringLiteral("0"));
    ASSERT_EQ(changes.size(), 1);
    // The signal's argument is the id of the new session.
    EXPECT_EQ(changes[0][0].value<std::int64_t>(), made);
}

TEST_F(PracticeWindowTest, RefusedNamesSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        // A pointer to the getter of the button to press, called on the window inside the loop.
        QPushButton* (PracticeWindow::*button)() const;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {"create with a taken name", &PracticeWindow::newSessionButton, "練習B",
         "「練習B」という名前のセッションはもうあります"},
        {"rename to a taken name", &PracticeWindow::renameSessionButton, "練習B",
         "「練習B」という名前のセッションはもうあります"},
        {"create with blanks only", &PracticeWindow::newSessionButton, "  ", "名前が空です"},
        {"rename to nothing", &PracticeWindow::renameSessionButton, "", "名前が空です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        // Two dialogs in turn: the name prompt, then the message that refuses the name, whose text
        // is kept.
        answerInTurn(
            {typeText(QString::fromUtf8(c.typed)), pressButton(QStringLiteral("OK"), &message)});
        (window.get()->*c.button)()->click();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.said))) << message.toStdString();
        // After each refusal the store, the current session and the session box are unchanged, so
        // the cases do not affect one another.
        EXPECT_EQ(sessionNames(), (std::vector<std::string>{"練習A", "練習B"}));
        EXPECT_EQ(window->currentSessionId(), sessionId);
        EXPECT_EQ(window->sessionBox()->count(), 2);
        EXPECT_EQ(window->sessionBox()->currentText(), QStringLiteral("練習A"));
    }
}

TEST_F(PracticeWindowTest, RenamingReachesTheStoreAndTheList) {
    answerInTurn({typeText(QStringLiteral("ワンハンド"))});
    window->renameSessionButton()->click();
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"ワンハンド", "練習B"}));
    EXPECT_EQ(window->sessionBox()->currentText(), QStringLiteral("ワンハンド"));
    EXPECT_EQ(window->currentSessionId(), sessionId);
    EXPECT_EQ(window->solvesModel()->rowCount(), 12);
}

// The confirmation's default answer keeps the session. Return presses the default button, so
// nothing is deleted.
TEST_F(PracticeWindowTest, DeletingASessionAsksFirstAndNoKeepsIt) {
    // The question's default answer is No: Return keeps the session.
    QString question;
    answerInTurn({[&question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    }});
    window->deleteSessionButton()->click();
    // The question names both the session and its 12 solves.
    EXPECT_TRUE(question.contains(QStringLiteral("練習A"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("12"))) << question.toStdString();
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"練習A", "練習B"}));
    EXPECT_EQ(stored().size(), 12u);

    QSignalSpy changes(window.get(), &PracticeWindow::sessionChanged);
    // The confirming button deletes the session together with all its solves.
    answerInTurn({pressButton(QStringLiteral("はい"))});
    window->deleteSessionButton()->click();
    EXPECT_EQ(sessionNames(), std::vector<std::string>{"練習B"});
    EXPECT_TRUE(stored().empty());
    // The window moves to the remaining session and announces it with one sessionChanged.
    EXPECT_EQ(window->currentSessionId(), otherId);
    EXPECT_EQ(window->sessionBox()->currentText(), QStringLiteral("練習B"));
    EXPECT_EQ(window->solvesModel()->rowCount(), 0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<std::int64_t>(), otherId);

    // Deleting the last session leaves a new one of the default name.
    answerInTurn({pressButton(QStringLiteral("はい"))});
    window->deleteSessionButton()->click();
    EXPECT_EQ(sessionNames(), std::vector<std::string>{practice::kDefaultSessionName});
    EXPECT_EQ(window->sessionBox()->count(), 1);
    // The window moves to that new session.
    EXPECT_EQ(window->currentSessionId(), store.sessions().value.front().id);
}

TEST_F(PracticeWindowTest, SwitchingSessionsShowsTheirSolves) {
    // Solve 12, 14.00, becomes the other session's only solve.
    store.recordSolve(otherId, knownSolve(11));
    QSignalSpy changes(window.get(), &PracticeWindow::sessionChanged);
    // The session is chosen through the popup and Return, as a user would choose it, so the box's
    // own activation path runs.
    QComboBox* box = window->sessionBox();
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(window->currentSessionId(), otherId);
    EXPECT_EQ(window->solvesModel()->solves(), stored(otherId));
    EXPECT_EQ(stat(Row::Single, Column::Best), QStringLiteral("14.00"));
    // One finished solve gives one point, at x = 1.
    EXPECT_EQ(points(charts().singlesLine()), (QList<QPointF>{{1, 14.0}}));
    ASSERT_EQ(changes.size(), 1);
}

// --- Editing solves -------------------------------------------------------------------

TEST_F(PracticeWindowTest, PenaltyTogglesReachTheStoreTheListAndTheStatistics) {
    // Each step acts on a row with a button, then checks the stored penalty, the time shown and
    // three statistics. The steps run in order, each starting from the previous one's result.
    struct Step {
        const char* name;
        int row;
        QPushButton* (PracticeWindow::*button)() const;
        Penalty stored;
        const char* time;
        const char* bestSingle;
        const char* mean;
        const char* ao12;
    };
    // The ao12 drops the DNF and 9.50, so (116.50 + 2) / 10 = 11.85. In step 4, 116.50 + 11.50 =
    // 128 and 128 − 10.00 = 118.00, so 11.80. In step 5, 136 − 8.00 − 14.00 = 114, so 11.40.
    const Step steps[] = {
        // 10.00 becomes 12.00: mean (126 + 2) / 11.
        {"+2 on solve 1", 0, &PracticeWindow::plusTwoButton, Penalty::PlusTwo, "12.00+", "9.50",
         "11.64", "11.85"},
        {"+2 again takes it off", 0, &PracticeWindow::plusTwoButton, Penalty::None, "10.00", "9.50",
         "11.45", "11.65"},
        // The best single becomes a DNF: ten finished, 116.50 / 10; two DNFs spoil the ao12.
        {"DNF on solve 8", 7, &PracticeWindow::dnfButton, Penalty::Dnf, "DNF", "10.00", "11.65",
         "DNF"},
        // 9.50 back as 11.50: 128 / 11; the ao12 leaves out 10.00 and the DNF.
        {"+2 on a DNF makes it a +2", 7, &PracticeWindow::plusTwoButton, Penalty::PlusTwo, "11.50+",
         "10.00", "11.64", "11.80"},
        // Twelve finished, 136 / 12; the ao12 leaves out 8.00 and 14.00.
        {"DNF taken off solve 4", 3, &PracticeWindow::dnfButton, Penalty::None, "8.00", "8.00",
         "11.33", "11.40"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The buttons act on the selected row, so the row is selected before each click.
        window->selectRow(step.row);
        (window.get()->*step.button)()->click();
        EXPECT_EQ(stored()[static_cast<std::size_t>(step.row)].penalty, step.stored);
        const PracticeSolvesModel& model = *window->solvesModel();
        EXPECT_EQ(model.data(model.index(step.row, PracticeSolvesModel::Time)).toString(),
                  QString::fromUtf8(step.time));
        EXPECT_EQ(stat(Row::Single, Column::Best), QString::fromUtf8(step.bestSingle));
        EXPECT_EQ(stat(Row::Mean), QString::fromUtf8(step.mean));
        EXPECT_EQ(stat(Row::Ao12), QString::fromUtf8(step.ao12));
        // The toggle buttons show the selected solve's penalty after each edit.
        EXPECT_EQ(window->plusTwoButton()->isChecked(), step.stored == Penalty::PlusTwo);
        EXPECT_EQ(window->dnfButton()->isChecked(), step.stored == Penalty::Dnf);
        // The window's statistics must equal those recomputed from the store, so the window's
        // update cannot drift from the stored solves.
        EXPECT_EQ(window->statistics(), practice::computeSessionReport(stored()).statistics);
    }
    // After the last step solve 4 is finished and solve 8 is a +2, so no DNF is left to mark.
    QList<qreal> dnfXs;
    for (const QPointF& mark : points(charts().dnfMarks())) dnfXs << mark.x();
    EXPECT_TRUE(dnfXs.isEmpty());
}

// Another copy of the program deleted the solve: the edit says so and the
// list shows what the store holds.
TEST_F(PracticeWindowTest, EditingASolveGoneFromTheStoreSaysSoAndShowsTheStore) {
    // The solve is deleted straight in the store, behind the window's back, while the window still
    // lists it.
    ASSERT_TRUE(practice::changed(store.deleteSolve(stored()[2].id).status));
    window->selectRow(2);
    QString message;
    answerInTurn({pressButton(QStringLiteral("OK"), &message)});
    // Editing the missing solve shows a message and then reloads from the store, leaving 11
    // solves, one of them the DNF.
    window->dnfButton()->click();
    EXPECT_TRUE(message.contains(QStringLiteral("もうありません"))) << message.toStdString();
    EXPECT_EQ(window->solvesModel()->solves(), stored());
    EXPECT_EQ(stat(Row::Count), QStringLiteral("11（DNF 1）"));
    EXPECT_FALSE(window->dnfButton()->isChecked());
}

TEST_F(PracticeWindowTest, CommentReachesTheStoreAndTheList) {
    // Row 3 is the DNF, the only known solve that has a comment.
    window->selectRow(3);
    QString offered;
    answerInTurn({[&offered](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->textValue();
        dialog->setTextValue(QStringLiteral("ロックアップ"));
        dialog->accept();
    }});
    window->commentButton()->click();
    // The comment dialog opens with the solve's current comment.
    EXPECT_EQ(offered, QStringLiteral("指が滑った"));
    EXPECT_EQ(stored()[3].comment, "ロックアップ");
    const PracticeSolvesModel& model = *window->solvesModel();
    EXPECT_EQ(model.data(model.index(3, PracticeSolvesModel::Comment)).toString(),
              QStringLiteral("ロックアップ"));
}

TEST_F(PracticeWindowTest, DeletingASolveAsksFirst) {
    // The first answer refuses; the question names the solve by its time.
    window->selectRow(7);  // 9.50, the best single
    QString question;
    answerInTurn({pressButton(QStringLiteral("いいえ"), &question)});
    window->deleteSolveButton()->click();
    EXPECT_TRUE(question.contains(QStringLiteral("9.50"))) << question.toStdString();
    EXPECT_EQ(stored().size(), 12u);

    // The row is selected again before the second delete.
    window->selectRow(7);
    answerInTurn({pressButton(QStringLiteral("はい"))});
    window->deleteSolveButton()->click();
    ASSERT_EQ(stored().size(), 11u);
    // Later solves move up by one, so index 7 is now the old 12.50.
    EXPECT_EQ(stored()[7].timeMs, 12'500);
    EXPECT_EQ(window->solvesModel()->solves(), stored());
    EXPECT_EQ(stat(Row::Single, Column::Best), QStringLiteral("10.00"));
    EXPECT_EQ(stat(Row::Count), QStringLiteral("11（DNF 1）"));
    // Eleven solves minus the DNF leave ten points. Point 6 is solve 8 because solve 4 has no
    // point: points 0–2 are solves 1–3 and points 3–6 are solves 5–8.
    EXPECT_EQ(points(charts().singlesLine()).size(), 10);
    EXPECT_EQ(points(charts().singlesLine())[6], QPointF(8, 12.50));
}

// --- The solve panel ------------------------------------------------------------------

TEST_F(PracticeWindowTest, ARunningSolveLocksWhatWouldPullTheSessionAway) {
    // Row 2 is the +2 solve; the Delete key check below asks about it.
    window->selectRow(2);
    struct Case {
        const char* name;
        std::function<QWidget*()> widget;
        bool whileRunning;
        bool otherwise;
    };
    PracticeWindow* w = window.get();
    // For each control: enabled while a solve runs, then enabled while idle. Abandon is the only
    // one enabled only while running.
    const std::vector<Case> cases = {
        {"session box", [w] { return w->sessionBox(); }, false, true},
        {"new session", [w] { return w->newSessionButton(); }, false, true},
        {"delete session", [w] { return w->deleteSessionButton(); }, false, true},
        {"import", [w] { return w->importButton(); }, false, true},
        {"delete solve", [w] { return w->deleteSolveButton(); }, false, true},
        {"abandon", [w] { return w->abandonButton(); }, true, false},
        {"scramble", [w] { return w->scrambleButton(); }, true, true},
        {"rename session", [w] { return w->renameSessionButton(); }, true, true},
        {"export", [w] { return w->exportButton(); }, true, true},
        {"+2", [w] { return w->plusTwoButton(); }, true, true},
        {"DNF", [w] { return w->dnfButton(); }, true, true},
        {"comment", [w] { return w->commentButton(); }, true, true},
        {"inspection", [w] { return w->inspectionBox(); }, false, true},
    };
    // Idle, running, then idle again, so a lock must also be lifted when the solve ends.
    for (const bool running : {false, true, false}) {
        window->setSolveRunning(running);
        EXPECT_EQ(window->solveRunning(), running);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (running ? " while running" : " while idle"));
            EXPECT_EQ(c.widget()->isEnabled(), running ? c.whileRunning : c.otherwise);
        }
    }
    // The Delete key asks to delete the solve while idle, and not while running.
    window->show();
    // The window must be active for the key clicks to reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->solvesView()->setFocus();
    QString question;
    answerInTurn({pressButton(QStringLiteral("いいえ"), &question)});
    QTest::keyClick(window->solvesView(), Qt::Key_Delete);
    EXPECT_TRUE(question.contains(QStringLiteral("11.00+"))) << question.toStdString();
    window->setSolveRunning(true);
    bool asked = false;
    // A zero-delay probe: if Delete opened a modal, this timer would fire inside the modal's event
    // loop, note it and close it.
    QTimer::singleShot(0, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    QTest::keyClick(window->solvesView(), Qt::Key_Delete);
    // The probe runs here when no modal was opened.
    QApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_EQ(stored().size(), 12u);
    // The solve is still running, so abandon is enabled; a click on a disabled button would emit
    // nothing.
    QSignalSpy abandons(window.get(), &PracticeWindow::abandonRequested);
    QSignalSpy scrambles(window.get(), &PracticeWindow::scrambleRequested);
    window->abandonButton()->click();
    window->scrambleButton()->click();
    EXPECT_EQ(abandons.size(), 1);
    EXPECT_EQ(scrambles.size(), 1);
}

TEST_F(PracticeWindowTest, SolvePanelShowsWhatTheFlowHandsIt) {
    // Inspection starts on.
    EXPECT_TRUE(window->inspectionEnabled());
    window->setInspectionEnabled(false);
    EXPECT_FALSE(window->inspectionBox()->isChecked());
    // A click on the box turns it back on, and the window's state follows the box.
    window->inspectionBox()->click();
    EXPECT_TRUE(window->inspectionEnabled());

    window->showScramble(QStringLiteral("R+U-F2"), QStringLiteral("R U' F2"));
    window->showClock(QStringLiteral("12.34"));
    window->showVerdict(QStringLiteral("あと 3 手で最短"));
    EXPECT_EQ(window->programScrambleLabel()->text(), QStringLiteral("R+U-F2"));
    EXPECT_EQ(window->wcaScrambleLabel()->text(), QStringLiteral("R U' F2"));
    EXPECT_EQ(window->clockLabel()->text(), QStringLiteral("12.34"));
    EXPECT_EQ(window->verdictLabel()->text(), QStringLiteral("あと 3 手で最短"));
    // An empty verdict clears the label.
    window->showVerdict({});
    EXPECT_TRUE(window->verdictLabel()->text().isEmpty());
}

TEST_F(PracticeWindowTest, PlacementComesBackAndStaysOnTheScreen) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = window->screen()->availableGeometry();
    // The size is at least the window's minimum and at most the screen, so setPlacement can keep
    // it unchanged.
    const QSize size =
        window->minimumSizeHint().expandedTo(QSize(200, 200)).boundedTo(screen.size());
    // Offset from the screen's corner so the placement lies wholly on the screen.
    const QRect wanted(screen.topLeft() + QPoint(10, 20), size);
    window->setPlacement(wanted);
    EXPECT_EQ(window->placement(), wanted);

    // A position far off any screen is pulled back so that its top-left corner lies on the screen.
    window->setPlacement(QRect(QPoint(50'000, 50'000), size));
    EXPECT_TRUE(screen.contains(window->placement().topLeft())) << window->placement().x();
}

// --- Files of other timers ------------------------------------------------------------

// What a file carries of the store's solves (ids, turns, moves, optimal
// length and inspection are never carried).
std::vector<Solve> carried(std::vector<Solve> solves) {
    // Taken by value, so the caller's solves are left untouched.
    for (Solve& solve : solves) {
        solve.id = 0;
        solve.faceTurns.reset();
        solve.moves.clear();
        solve.optimalLength.reset();
        solve.inspectionMs.reset();
    }
    return solves;
}

// Adds a temporary folder, removed with its files when the test ends, for the files written and
// read.
class PracticeFilesTest : public PracticeWindowTest {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    std::string read(const QString& file) const {
        QFile f(file);
        // EXPECT rather than ASSERT, since googletest's ASSERT can be used only in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }
    void write(const QString& file, const std::string& content) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.data(), static_cast<qint64>(content.size()));
    }
    QTemporaryDir folder;
};

TEST_F(PracticeFilesTest, BackupsReadBackAsTheStoreHoldsThem) {
    // Solve 6 (10.50) goes into the other session, so both sessions have solves and there are 13
    // in all.
    store.recordSolve(otherId, knownSolve(5));
    struct Case {
        const char* name;
        PracticeWindow::ExportFormat format;
        practice::TimerFileFormat readAs;
    };
    const Case cases[] = {
        {"csTimer.txt", PracticeWindow::ExportFormat::CsTimerJson,
         practice::TimerFileFormat::CsTimerJson},
        {"twisty.csv", PracticeWindow::ExportFormat::TwistyTimerCsv,
         practice::TimerFileFormat::TwistyTimerCsv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A backup carries every session, not only the one shown, in the store's order.
        ASSERT_TRUE(window->exportTo(path(c.name), c.format));
        // No format is given when reading, so the check on file.format also checks that the format
        // is recognised from the content.
        const practice::TimerFileResult back = practice::importTimerFile(read(path(c.name)));
        ASSERT_TRUE(std::holds_alternative<practice::ImportedFile>(back));
        const auto& file = std::get<practice::ImportedFile>(back);
        EXPECT_EQ(file.format, c.readAs);
        ASSERT_EQ(file.sessions.size(), 2u);
        EXPECT_EQ(file.sessions[0].session.name, "練習A");
        EXPECT_EQ(file.sessions[0].solves, carried(stored(sessionId)));
        EXPECT_EQ(file.sessions[1].session.name, "練習B");
        EXPECT_EQ(file.sessions[1].solves, carried(stored(otherId)));
        // The status line reports 13, the solves of both sessions.
        EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("13"))) << c.name;
    }
}

// The session CSV carries only the session shown.
TEST_F(PracticeFilesTest, SessionCsvHoldsTheSessionShown) {
    ASSERT_TRUE(
        window->exportTo(path("session.csv"), PracticeWindow::ExportFormat::CsTimerSessionCsv));
    const QStringList lines = QString::fromStdString(read(path("session.csv")))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header line plus twelve solves; empty lines are skipped, so a trailing newline adds none.
    ASSERT_EQ(lines.size(), 13);
    // Fields are separated by ';'. A +2 shows its counted time with a '+'.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("3;11.00+;"))) << lines[3].toStdString();
    // A DNF shows its raw time in brackets, followed by the solve's comment.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("4;DNF(8.00);指が滑った;")))
        << lines[4].toStdString();
}

TEST_F(PracticeFilesTest, AnExportThatCannotBeWrittenSaysSoAndReportsNoSuccess) {
    QString message;
    answerInTurn({pressButton(QStringLiteral("OK"), &message)});
    // The folders in the path do not exist, so the file cannot be opened for writing.
    const QString target = folder.filePath(QStringLiteral("missing/folder/backup.txt"));
    EXPECT_FALSE(window->exportTo(target, PracticeWindow::ExportFormat::CsTimerJson));
    // The message names the target in the platform's native separators.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
    EXPECT_TRUE(window->statusLabel()->text().isEmpty())
        << window->statusLabel()->text().toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PracticeFilesTest, ExportThroughTheFileDialog) {
    const QString target = path("chosen.csv");
    // The save dialog offers three formats; the second is chosen, and the read-back must show it
    // was the one written.
    answerInTurn({[&target](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected the file dialog";
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        const QStringList filters = dialog->nameFilters();
        ASSERT_EQ(filters.size(), 3);
        dialog->selectNameFilter(filters[1]);  // Twisty Timer's backup
        dialog->selectFile(target);
        // accept is called through the meta-object as a queued slot call by name rather than
        // directly.
        QMetaObject::invokeMethod(dialog, "accept");
    }});
    window->exportButton()->click();
    const practice::TimerFileResult back = practice::importTimerFile(read(target));
    ASSERT_TRUE(std::holds_alternative<practice::ImportedFile>(back));
    EXPECT_EQ(std::get<practice::ImportedFile>(back).format,
              practice::TimerFileFormat::TwistyTimerCsv);
    EXPECT_EQ(std::get<practice::ImportedFile>(back).sessions[0].solves, carried(stored()));
}

// Each bad file must be refused with its message naming the place of the problem, and nothing may
// reach the store.
TEST_F(PracticeFilesTest, AMalformedFileIsRefusedWithItsPlaceAndAddsNothing) {
    struct Case {
        const char* name;
        std::string content;
        const char* place;
    };
    // The header line uses commas while the rows use semicolons, as in the import test below that
    // succeeds.
    const std::string header =
        "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n";
    // The place is the third line (counting the header) for the six-field row; a JSON path to the
    // "x" in the second entry's first array; a byte position for the cut JSON; and a note that the
    // file is empty.
    const std::vector<Case> cases = {
        {"a Twisty Timer row of six fields",
         header + "\"222\";\"新\";\"14120\";\"1700000000000\";\"R U\";\"0\";\"\"\n"
                  "\"222\";\"新\";\"14120\";\"1700000000000\";\"R U\";\"0\"\n",
         "3 行目"},
        {"a csTimer time that is text",
         R"({"session1": [[[0, 12000], "R U", "", 1700000000], [[0, "x"], "R", "", 1700000001]]})",
         "$.session1[1][0][1]"},
        {"broken JSON", R"({"session1": [[[0, 12000], "R U", "", 1700000000])", "バイト目"},
        {"an empty file", "", "ファイルが空です"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("bad.txt"), c.content);
        QString message;
        answerInTurn({pressButton(QStringLiteral("OK"), &message)});
        EXPECT_FALSE(window->importFrom(path("bad.txt")));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.place))) << message.toStdString();
        // Every refusal also says that nothing was added.
        EXPECT_TRUE(message.contains(QStringLiteral("何も加えていません")))
            << message.toStdString();
        EXPECT_EQ(sessionNames(), (std::vector<std::string>{"練習A", "練習B"}));
        EXPECT_EQ(stored().size(), 12u);
        // The other session stays empty even though files like these name sessions.
        EXPECT_TRUE(stored(otherId).empty());
        EXPECT_EQ(window->sessionBox()->count(), 2);
    }
}

// A named pipe chosen in "読み込み…" is refused at once: opened without
// waiting and looked at first, so the window never waits for a writer.
TEST_F(PracticeFilesTest, ANamedPipeIsRefusedAtOnce) {
    // Opening a FIFO for reading blocks until a writer appears, so a plain open would hang here.
    ASSERT_EQ(::mkfifo(path("pipe").toLocal8Bit().constData(), 0600), 0);
    QString message;
    answerInTurn({pressButton(QStringLiteral("OK"), &message)});
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(window->importFrom(path("pipe")));
    // Five seconds is a generous bound; a blocking open would never return at all.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_TRUE(message.contains(QStringLiteral("not a regular file"))) << message.toStdString();
    EXPECT_EQ(stored().size(), 12u);
}

// Two rows go into 練習B, one row of another puzzle is skipped, and one row creates a new session.
TEST_F(PracticeFilesTest, ImportAddsWhatIsNewAndSaysWhatItSkipped) {
    const std::string content =
        "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment\n"
        "\"222\";\"練習B\";\"14120\";\"1700000000000\";\"R U\";\"1\";\"\"\n"
        "\"222\";\"練習B\";\"9870\";\"1700000060000\";\"F2 R\";\"0\";\"速い\"\n"
        "\"333\";\"3x3\";\"30000\";\"1700000090000\";\"R U F\";\"0\";\"\"\n"
        "\"222\";\"新しい\";\"9000\";\"1700000120000\";\"U2\";\"2\";\"\"\n";
    write(path("twisty.csv"), content);
    QString report;
    answerInTurn({pressButton(QStringLiteral("OK"), &report)});
    ASSERT_TRUE(window->importFrom(path("twisty.csv")));
    EXPECT_TRUE(report.contains(QStringLiteral("記録 3 件を加えました（新しいセッション 1 個）")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("2×2×2 でないパズルの 1 件")))
        << report.toStdString();
    EXPECT_EQ(sessionNames(), (std::vector<std::string>{"練習A", "練習B", "新しい"}));
    ASSERT_EQ(stored(otherId).size(), 2u);
    // The first row's penalty field is "1" and its time 14'120; the store keeps 12'120 with a
    // PlusTwo, so the file's time already includes the two seconds.
    EXPECT_EQ(stored(otherId)[0].timeMs, 12'120);  // the file's time holds the +2
    EXPECT_EQ(stored(otherId)[0].penalty, Penalty::PlusTwo);
    EXPECT_EQ(window->sessionBox()->count(), 3);
    // Importing does not change the session shown.
    EXPECT_EQ(window->currentSessionId(), sessionId);

    // Again: everything is there already.
    answerInTurn({pressButton(QStringLiteral("OK"), &report)});
    // The same file a second time adds nothing and reports the three rows it already has.
    ASSERT_TRUE(window->importFrom(path("twisty.csv")));
    EXPECT_TRUE(report.contains(QStringLiteral("記録 0 件を加えました"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("同じ 3 件"))) << report.toStdString();
    EXPECT_EQ(stored(otherId).size(), 2u);

    // Imported solves know no turns: the session shows no turn figures.
    QComboBox* box = window->sessionBox();
    // Switching to 練習B by the popup, as the session test does.
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    // Two solves and no DNF, so the count shows only the number.
    EXPECT_EQ(stat(Row::Count), QStringLiteral("2"));
    // Imported solves carry no turns, so the rows built from turns are hidden.
    EXPECT_TRUE(window->statisticsTable()->isRowHidden(Row::FaceTurns));
    EXPECT_TRUE(window->statisticsTable()->isRowHidden(Row::Efficiency));
}

TEST_F(PracticeFilesTest, ImportIntoTheSessionShownAddsToItsList) {
    // One group named like the shown session, holding solve 1 changed to 7.00 and dated an hour
    // later, so that it matches no stored solve.
    std::vector<practice::SessionSolves> groups(1);
    groups[0].session.name = "練習A";
    groups[0].solves.push_back(knownSolve(0));
    groups[0].solves[0].timeMs = 7'000;
    groups[0].solves[0].dateMs = kFirstDateMs + 3'600'000;
    write(path("more.txt"), practice::exportCsTimerJson(groups));
    answerInTurn({pressButton(QStringLiteral("OK"))});
    ASSERT_TRUE(window->importFrom(path("more.txt")));
    // The import goes into the shown session, so its list grows from 12 to 13 without switching
    // sessions.
    EXPECT_EQ(window->solvesModel()->rowCount(), 13);
    EXPECT_EQ(stat(Row::Single, Column::Best), QStringLiteral("7.00"));
}

// The program loads the charts from their module, built beside it; without
// the module the window shows why in their place.
TEST(PracticeChartsModule, IsFoundInTheFirstFolderThatHoldsIt) {
    // An empty folder is searched first and the build's charts folder second, so the module must
    // be found past a folder without it.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const LoadedChartsModule module =
        loadPracticeChartsModule({empty.path(), QStringLiteral(TEKORA_TEST_CHARTS_DIR)});
    // On failure, the loader's problem text explains why no maker was found.
    ASSERT_NE(module.maker, nullptr) << module.problem.toStdString();
    // The maker's result is owned here and deleted at the end of the test.
    std::unique_ptr<PracticeChartsView> charts(module.maker(nullptr));
    EXPECT_STREQ(charts->metaObject()->className(), "tekora::PracticeCharts");
    // Two pages: the times chart and the histogram.
    EXPECT_EQ(charts->count(), 2) << "the times and the spread";
    // Drawing an empty session must work on a module-made view too.
    charts->showSession({}, {});

    // Searching only the empty folder gives no maker and a problem that says not found.
    const LoadedChartsModule missing = loadPracticeChartsModule({empty.path()});
    EXPECT_EQ(missing.maker, nullptr);
    EXPECT_TRUE(missing.problem.contains(QStringLiteral("not found")))
        << missing.problem.toStdString();
}

}  // namespace
}  // namespace tekora
