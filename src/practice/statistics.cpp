#include "practice/statistics.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace tekora::practice {
namespace {

// Results are counted in centiseconds, a DNF as a value above every time so
// that sorting puts it at the worse end.
constexpr std::int64_t kDnfCentis = std::numeric_limits<std::int64_t>::max();
// Times are held below about 317 years, so that 100,000 of them add up
// without overflow whatever a file imported from elsewhere says.
constexpr std::int64_t kLongestCentis = 1'000'000'000'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The single as a result: truncated to 0.01 s.
std::int64_t centisOf(const Solve& solve) {
    const std::optional<std::int64_t> ms = countedMs(solve);
    if (!ms) return kDnfCentis;
    return std::clamp<std::int64_t>(floorDiv(*ms, 10), 0, kLongestCentis);
}

StatValue valueOfCentis(std::int64_t centis) {
    return centis == kDnfCentis ? StatValue::dnf() : StatValue::time(centis * 10);
}

// sum / count to the nearest centisecond, half up.
StatValue roundedMean(std::int64_t sum, std::int64_t count) {
    return StatValue::time(floorDiv(2 * sum + count, 2 * count) * 10);
}

// The average of a full window, sorted best first.
StatValue trimmedMean(std::span<const std::int64_t> sorted, int trim) {
    const std::size_t kept = sorted.size() - 2 * static_cast<std::size_t>(trim);
    if (sorted[sorted.size() - 1 - static_cast<std::size_t>(trim)] == kDnfCentis) {
        return StatValue::dnf();
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < kept; ++i) sum += sorted[static_cast<std::size_t>(trim) + i];
    return roundedMean(sum, static_cast<std::int64_t>(kept));
}

// The better of two values: any time beats a DNF, anything beats nothing.
StatValue better(const StatValue& a, const StatValue& b) {
    if (a.isNone() || a.isDnf()) return b.isNone() ? a : b;
    if (b.isNone() || b.isDnf()) return a;
    return a.ms <= b.ms ? a : b;
}

}  // namespace

// Not private to this file: the counter of statistics.h holds them.
namespace windows {
// The last n results kept in the order done and sorted, for one average per
// solve along a whole session: each step takes one result out and puts one
// in, a few hundred bytes moved at most.
class SlidingWindow {
  public:
    explicit SlidingWindow(Average average)
        : size_(static_cast<std::size_t>(windowSize(average))),
          trim_(trimmedEachEnd(average)),
          inOrder_(size_) {
        sorted_.reserve(size_);
    }

    StatValue push(std::int64_t centis) {
        if (sorted_.size() == size_) {
            sorted_.erase(std::lower_bound(sorted_.begin(), sorted_.end(), inOrder_[oldest_]));
        }
        inOrder_[oldest_] = centis;
        oldest_ = (oldest_ + 1) % size_;
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), centis), centis);
        return sorted_.size() == size_ ? trimmedMean(sorted_, trim_) : StatValue::none();
    }

  private:
    std::size_t size_;
    int trim_;
    std::vector<std::int64_t> inOrder_;  // a ring; oldest_ is the next to leave
    std::size_t oldest_ = 0;
    std::vector<std::int64_t> sorted_;
};

}  // namespace windows

namespace {

using windows::SlidingWindow;

// Walks one average along the session: its current and best values, and
// every value when `series` is given.
AverageStats walk(std::span<const std::int64_t> centis, Average average, Series* series) {
    SlidingWindow window(average);
    AverageStats stats;
    for (const std::int64_t c : centis) {
        stats.current = window.push(c);
        stats.best = better(stats.best, stats.current);
        if (series != nullptr) series->push_back(stats.current);
    }
    return stats;
}

std::vector<std::int64_t> centisOfAll(std::span<const Solve> solves) {
    std::vector<std::int64_t> centis;
    centis.reserve(solves.size());
    for (const Solve& solve : solves) centis.push_back(centisOf(solve));
    return centis;
}

}  // namespace

std::string formatValue(const StatValue& value) {
    switch (value.kind) {
        case StatValue::Kind::None:
            return "-";
        case StatValue::Kind::Dnf:
            return "DNF";
        case StatValue::Kind::Time:
            break;
    }
    const bool negative = value.ms < 0;
    const std::uint64_t centis = (negative ? 0 - static_cast<std::uint64_t>(value.ms)
                                           : static_cast<std::uint64_t>(value.ms)) /
                                 10;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(centis / 100),
                  static_cast<unsigned long long>(centis % 100));
    return text;
}

int windowSize(Average average) {
    switch (average) {
        case Average::Mo3:
            return 3;
        case Average::Ao5:
            return 5;
        case Average::Ao12:
            return 12;
        case Average::Ao50:
            return 50;
        case Average::Ao100:
            return 100;
    }
    return 0;
}

int trimmedEachEnd(Average average) {
    if (average == Average::Mo3) return 0;
    // ceil(n × 5 %)
    return (windowSize(average) * 5 + 99) / 100;
}

const char* averageName(Average average) {
    switch (average) {
        case Average::Mo3:
            return "mo3";
        case Average::Ao5:
            return "ao5";
        case Average::Ao12:
            return "ao12";
        case Average::Ao50:
            return "ao50";
        case Average::Ao100:
            return "ao100";
    }
    return "";
}

namespace detail {

void SessionTotals::add(const Solve& solve) {
    ++count;
    const std::int64_t centis = centisOf(solve);
    if (centis == kDnfCentis) {
        ++dnfs;
        return;
    }
    bestCentis = finished == 0 ? centis : std::min(bestCentis, centis);
    worstCentis = finished == 0 ? centis : std::max(worstCentis, centis);
    ++finished;
    finishedCentis += centis;
    if (solve.faceTurns) {
        faceTurns += *solve.faceTurns;
        ++withFaceTurns;
        if (solve.optimalLength && *solve.faceTurns > 0) {
            efficiency += static_cast<double>(*solve.optimalLength) / *solve.faceTurns;
            ++withEfficiency;
        }
    }
}

void SessionTotals::fill(SessionStatistics& statistics) const {
    statistics.count = count;
    statistics.dnfs = dnfs;
    if (count == 0) {
        statistics.bestSingle = statistics.worstSingle = statistics.mean = StatValue::none();
    } else if (finished == 0) {
        statistics.bestSingle = statistics.worstSingle = statistics.mean = StatValue::dnf();
    } else {
        statistics.bestSingle = valueOfCentis(bestCentis);
        statistics.worstSingle = valueOfCentis(worstCentis);
        statistics.mean = roundedMean(finishedCentis, finished);
    }
    statistics.meanFaceTurns = withFaceTurns > 0
                                   ? std::optional(static_cast<double>(faceTurns) / withFaceTurns)
                                   : std::nullopt;
    statistics.meanEfficiency =
        withEfficiency > 0 ? std::optional(efficiency / withEfficiency) : std::nullopt;
}

}  // namespace detail

SessionReport computeSessionReport(std::span<const Solve> solves) {
    SessionReport report;
    detail::SessionTotals totals;
    for (const Solve& solve : solves) totals.add(solve);
    totals.fill(report.statistics);

    const std::vector<std::int64_t> centis = centisOfAll(solves);
    for (const Average average : kAverages) {
        Series* series = average == Average::Ao5    ? &report.series.ao5
                         : average == Average::Ao12 ? &report.series.ao12
                                                    : nullptr;
        report.statistics.averages[static_cast<std::size_t>(average)] =
            walk(centis, average, series);
    }
    return report;
}

Series rollingAverages(std::span<const Solve> solves, Average average) {
    Series series;
    walk(centisOfAll(solves), average, &series);
    return series;
}

struct StatisticsCounter::Windows {
    std::vector<windows::SlidingWindow> windows;
    std::array<AverageStats, kAverages.size()> stats{};
};

StatisticsCounter::StatisticsCounter() : windows_(std::make_unique<Windows>()) {
    for (const Average average : kAverages) windows_->windows.emplace_back(average);
}

StatisticsCounter::~StatisticsCounter() = default;

void StatisticsCounter::add(const Solve& solve) {
    totals_.add(solve);
    const std::int64_t centis = centisOf(solve);
    for (std::size_t i = 0; i < kAverages.size(); ++i) {
        AverageStats& stats = windows_->stats[i];
        stats.current = windows_->windows[i].push(centis);
        stats.best = better(stats.best, stats.current);
    }
}

SessionStatistics StatisticsCounter::statistics() const {
    SessionStatistics statistics;
    totals_.fill(statistics);
    statistics.averages = windows_->stats;
    return statistics;
}

StatisticsTracker::StatisticsTracker(std::span<const Solve> solves)
    : report_(computeSessionReport(solves)) {
    for (const Solve& solve : solves) {
        totals_.add(solve);
        recent_[added_++ % kLargestWindow] = centisOf(solve);
    }
}

// The tracker sorts a copy of the last n results for each average: a
// different road from the whole computation's sliding windows, which the
// tests compare it with.
void StatisticsTracker::add(const Solve& solve) {
    totals_.add(solve);
    totals_.fill(report_.statistics);
    recent_[added_++ % kLargestWindow] = centisOf(solve);

    std::array<std::int64_t, kLargestWindow> window{};
    for (const Average average : kAverages) {
        const std::size_t n = static_cast<std::size_t>(windowSize(average));
        StatValue value;
        if (added_ >= n) {
            for (std::size_t i = 0; i < n; ++i) {
                window[i] = recent_[(added_ - 1 - i) % kLargestWindow];
            }
            std::sort(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(n));
            value = trimmedMean(std::span(window.data(), n), trimmedEachEnd(average));
        }
        AverageStats& stats = report_.statistics.averages[static_cast<std::size_t>(average)];
        stats.current = value;
        stats.best = better(stats.best, value);
        if (average == Average::Ao5) report_.series.ao5.push_back(value);
        if (average == Average::Ao12) report_.series.ao12.push_back(value);
    }
}

}  // namespace tekora::practice
