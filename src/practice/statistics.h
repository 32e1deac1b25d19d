#pragma once
// A session's statistics, counted as competitions and the common cube timers
// count them.
//
// - A +2 adds 2 s; a DNF counts as worse than any time.
// - A single is truncated to 0.01 s. An average is the mean of the singles as
//   truncated, rounded to 0.01 s, half up.
// - An average of n (ao5, ao12, ao50, ao100) leaves out ceil(5 % of n) results
//   at each end: 1, 1, 3 and 5. It is a DNF when more results are DNF than it
//   leaves out at the worse end. The mean of 3 (mo3) leaves out nothing, so a
//   single DNF makes it a DNF.
// - The session's mean is that of the solves that are not DNF; it is a DNF
//   only when every solve is.
// - Face turns and efficiency (the scramble's optimal length ÷ the face turns)
//   are averaged over the finished solves that know them: a DNF's turns
//   solved nothing.
//
// Every value is whole milliseconds, always a multiple of 10 (0.01 s).

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "practice/solve_record.h"

namespace tekora::practice {

// A time, a DNF, or nothing yet (too few solves).
struct StatValue {
    enum class Kind { None, Dnf, Time };
    Kind kind = Kind::None;
    std::int64_t ms = 0;  // for a time: a multiple of 10

    static StatValue none() { return {}; }
    static StatValue dnf() { return {Kind::Dnf, 0}; }
    static StatValue time(std::int64_t ms) { return {Kind::Time, ms}; }

    bool isTime() const { return kind == Kind::Time; }
    bool isDnf() const { return kind == Kind::Dnf; }
    bool isNone() const { return kind == Kind::None; }

    friend bool operator==(const StatValue&, const StatValue&) = default;
};

// "12.34", "DNF", or "-" for nothing. Times of a minute or more stay in
// seconds ("83.45"), so that a column of them reads and sorts alike.
std::string formatValue(const StatValue& value);

// The averages kept, in this order.
enum class Average { Mo3, Ao5, Ao12, Ao50, Ao100 };
inline constexpr std::array<Average, 5> kAverages{Average::Mo3, Average::Ao5, Average::Ao12,
                                                  Average::Ao50, Average::Ao100};

int windowSize(Average average);
// Results left out at each end.
int trimmedEachEnd(Average average);
// "mo3", "ao5", "ao12", "ao50", "ao100".
const char* averageName(Average average);

struct AverageStats {
    StatValue current;  // of the last n solves
    StatValue best;     // the lowest over every n solves in a row

    friend bool operator==(const AverageStats&, const AverageStats&) = default;
};

struct SessionStatistics {
    int count = 0;
    int dnfs = 0;
    StatValue bestSingle;
    // The worst finished single, as csTimer and Twisty Timer show it; a DNF
    // only when every solve is one.
    StatValue worstSingle;
    StatValue mean;
    std::array<AverageStats, kAverages.size()> averages{};
    std::optional<double> meanFaceTurns;
    std::optional<double> meanEfficiency;

    const AverageStats& of(Average average) const {
        return averages[static_cast<std::size_t>(average)];
    }

    friend bool operator==(const SessionStatistics&, const SessionStatistics&) = default;
};

// One value per solve, for charts. A deque grows in small blocks, so adding
// a solve to a long session never copies the whole series: a vector's
// doubling at 100,000 solves moves megabytes at once (about 10 ms).
using Series = std::deque<StatValue>;

// Each solve's average with the solves before it; nothing before the window
// is full.
struct RollingSeries {
    Series ao5;
    Series ao12;

    friend bool operator==(const RollingSeries&, const RollingSeries&) = default;
};

struct SessionReport {
    SessionStatistics statistics;
    RollingSeries series;

    friend bool operator==(const SessionReport&, const SessionReport&) = default;
};

// The whole computation, for a session opened or changed (a penalty toggled,
// a solve deleted).
SessionReport computeSessionReport(std::span<const Solve> solves);

// The average ending at each solve, one value per solve.
Series rollingAverages(std::span<const Solve> solves, Average average);

namespace detail {
// The running sums behind the count, the singles, the mean and the turn
// figures, shared by the whole computation and the tracker.
struct SessionTotals {
    int count = 0;
    int dnfs = 0;
    int finished = 0;
    std::int64_t finishedCentis = 0;
    std::int64_t bestCentis = 0;   // of the finished solves
    std::int64_t worstCentis = 0;  // of the finished solves
    std::int64_t faceTurns = 0;
    int withFaceTurns = 0;
    double efficiency = 0;
    int withEfficiency = 0;

    void add(const Solve& solve);
    void fill(SessionStatistics& statistics) const;
};
}  // namespace detail

// The statistics of a session handed over a solve at a time, without the
// series: a session of millions of solves read from the store as it streams
// by, in a few kilobytes. The same figures as computeSessionReport.
class StatisticsCounter {
  public:
    StatisticsCounter();
    ~StatisticsCounter();
    StatisticsCounter(const StatisticsCounter&) = delete;
    StatisticsCounter& operator=(const StatisticsCounter&) = delete;

    void add(const Solve& solve);
    SessionStatistics statistics() const;

  private:
    struct Windows;  // one sliding window an average (statistics.cpp)
    detail::SessionTotals totals_;
    std::unique_ptr<Windows> windows_;
};

// Follows a session as solves are added, each in well under a millisecond
// however long the session. Changing an earlier solve needs a new tracker.
class StatisticsTracker {
  public:
    StatisticsTracker() = default;
    // Starts from solves already done (by the whole computation).
    explicit StatisticsTracker(std::span<const Solve> solves);

    void add(const Solve& solve);

    const SessionStatistics& statistics() const { return report_.statistics; }
    const RollingSeries& series() const { return report_.series; }
    const SessionReport& report() const { return report_; }

  private:
    static constexpr std::size_t kLargestWindow = 100;

    SessionReport report_;
    detail::SessionTotals totals_;
    // The last results counted (a DNF as the largest value), a ring: the one
    // at recent_[added_ % kLargestWindow] is the next to go.
    std::array<std::int64_t, kLargestWindow> recent_{};
    std::size_t added_ = 0;
};

}  // namespace tekora::practice
