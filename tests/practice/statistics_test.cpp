// Session statistics: the counting rules on sessions written out by hand, then
// the whole computation against a brute force over every window and the
// tracker against the whole computation on long random sessions.

#include "practice/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace tekora::practice {

// Values in failure messages as the windows show them.
void PrintTo(const StatValue& value, std::ostream* out) {
    *out << formatValue(value);
}

void PrintTo(const SessionStatistics& s, std::ostream* out) {
    *out << s.count << " solves, " << s.dnfs << " DNF, best " << formatValue(s.bestSingle)
         << ", worst " << formatValue(s.worstSingle) << ", mean " << formatValue(s.mean);
    for (const Average average : kAverages) {
        *out << ", " << averageName(average) << " " << formatValue(s.of(average).current) << "/"
             << formatValue(s.of(average).best);
    }
    *out << ", turns " << s.meanFaceTurns.value_or(-1) << ", efficiency "
         << s.meanEfficiency.value_or(-1);
}

namespace {

// One solve written as "12.345" (seconds, to the millisecond), "12.345+" (a
// +2) or "DNF", optionally followed by "/face turns" and "/optimal length".
Solve parseSolve(std::string_view text) {
    Solve solve;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    auto number = [](std::string_view digits) {
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    };
    std::string_view time = parts[0];
    if (time == "DNF") {
        solve.penalty = Penalty::Dnf;
        solve.timeMs = 9'870;
    } else {
        if (time.ends_with('+')) {
            solve.penalty = Penalty::PlusTwo;
            time.remove_suffix(1);
        }
        const std::size_t dot = time.find('.');
        std::string fraction(time.substr(dot + 1));
        fraction.resize(3, '0');
        solve.timeMs = std::int64_t{number(time.substr(0, dot))} * 1000 + number(fraction);
    }
    if (parts.size() > 1) solve.faceTurns = number(parts[1]);
    if (parts.size() > 2) solve.optimalLength = number(parts[2]);
    return solve;
}

// Solves separated by blanks; "47*10.00" is 47 solves of 10.00.
std::vector<Solve> session(std::string_view text) {
    std::vector<Solve> solves;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(start, end - start);
        int repeat = 1;
        if (const std::size_t star = token.find('*'); star != std::string_view::npos) {
            std::from_chars(token.data(), token.data() + star, repeat);
            token.remove_prefix(star + 1);
        }
        for (int i = 0; i < repeat; ++i) solves.push_back(parseSolve(token));
        start = end + 1;
    }
    return solves;
}

std::string twoDecimals(const std::optional<double>& value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *value);
    return text;
}

// A figure of the statistics by the name the table uses: "count", "dnfs",
// "best", "worst", "mean", "turns", "efficiency", "ao5" (current), "best ao5".
std::string figure(const SessionStatistics& statistics, std::string_view name) {
    if (name == "count") return std::to_string(statistics.count);
    if (name == "dnfs") return std::to_string(statistics.dnfs);
    if (name == "best") return formatValue(statistics.bestSingle);
    if (name == "worst") return formatValue(statistics.worstSingle);
    if (name == "mean") return formatValue(statistics.mean);
    if (name == "turns") return twoDecimals(statistics.meanFaceTurns);
    if (name == "efficiency") return twoDecimals(statistics.meanEfficiency);
    for (const Average average : kAverages) {
        if (name == averageName(average)) return formatValue(statistics.of(average).current);
        if (name == std::string("best ") + averageName(average)) {
            return formatValue(statistics.of(average).best);
        }
    }
    ADD_FAILURE() << "no figure named " << name;
    return {};
}

struct RuleCase {
    const char* name;
    const char* solves;
    std::vector<std::pair<const char*, const char*>> figures;
};

const RuleCase kRules[] = {
    {"Empty",
     "",
     {{"count", "0"},
      {"best", "-"},
      {"worst", "-"},
      {"mean", "-"},
      {"mo3", "-"},
      {"best ao5", "-"},
      {"turns", "-"},
      {"efficiency", "-"}}},
    // Singles are truncated, never rounded.
    {"SingleTruncated", "12.349", {{"best", "12.34"}, {"worst", "12.34"}, {"mean", "12.34"}}},
    {"SingleTruncatedAtHalf", "12.345", {{"best", "12.34"}}},
    {"PlusTwoAddsTwoSeconds", "10.005+", {{"best", "12.00"}, {"count", "1"}}},
    {"MinuteStaysInSeconds", "83.456", {{"best", "83.45"}}},
    {"AllDnf", "DNF DNF", {{"dnfs", "2"}, {"best", "DNF"}, {"worst", "DNF"}, {"mean", "DNF"}}},
    // The session's mean leaves DNFs out; so does the worst single, as
    // csTimer (the worst below its DNFs) and Twisty Timer show it.
    {"DnfInTheMiddle",
     "10.00 DNF 9.00",
     {{"count", "3"}, {"dnfs", "1"}, {"best", "9.00"}, {"worst", "10.00"}, {"mean", "9.50"}}},
    // A DNF first: the singles start from the first finished solve.
    {"DnfFirst",
     "DNF 12.00 9.00 15.00",
     {{"best", "9.00"}, {"worst", "15.00"}, {"mean", "12.00"}, {"mo3", "12.00"}}},
    {"DnfFirstThenOne", "DNF 12.00", {{"best", "12.00"}, {"worst", "12.00"}}},
    {"WorstIsAPlusTwo", "11.00 9.50+ DNF", {{"best", "11.00"}, {"worst", "11.50"}}},
    {"MeanRoundsHalfUp", "10.00 10.01", {{"mean", "10.01"}}},
    {"MeanOfTruncatedSingles", "10.009 10.009", {{"mean", "10.00"}}},
    // mo3: a plain mean of exactly three; one DNF spoils it.
    {"TwoSolvesHaveNoMo3", "10.00 11.00", {{"mo3", "-"}, {"best mo3", "-"}}},
    {"Mo3OfExactlyThree", "10.00 11.00 12.01", {{"mo3", "11.00"}, {"best mo3", "11.00"}}},
    {"Mo3RoundsToNearest", "10.00 10.00 10.02", {{"mo3", "10.01"}}},
    {"Mo3OfTruncatedSingles", "12.345 12.349 12.349", {{"mo3", "12.34"}}},
    {"Mo3WithPlusTwo", "10.00 10.00 8.00+", {{"mo3", "10.00"}}},
    {"Mo3WithOneDnf", "10.00 DNF 9.00", {{"mo3", "DNF"}, {"best mo3", "DNF"}}},
    // ao5: one trimmed at each end.
    {"FourSolvesHaveNoAo5", "10.00 12.00 11.00 9.00", {{"ao5", "-"}, {"best ao5", "-"}}},
    {"Ao5OfExactlyFive", "10.00 12.00 11.00 9.00 13.00", {{"ao5", "11.00"}}},
    {"Ao5PlusTwoMakesTheWorst", "10.00 9.00+ 12.00 10.50 11.00", {{"ao5", "10.83"}}},
    {"Ao5RoundsToNearest", "10.00 10.00 10.02 9.00 11.00", {{"ao5", "10.01"}}},
    {"Ao5OfTruncatedSingles", "10.009 10.009 10.009 1.00 20.00", {{"ao5", "10.00"}}},
    {"Ao5OneDnfIsTrimmed", "10.00 DNF 11.00 9.00 12.00", {{"ao5", "11.00"}}},
    {"Ao5TwoDnfs", "10.00 DNF 11.00 DNF 12.00", {{"ao5", "DNF"}, {"best ao5", "DNF"}}},
    {"Ao5CurrentIsTheLastFive",
     "9.00 9.00 9.00 9.00 9.00 20.00 20.00 20.00",
     {{"ao5", "16.33"}, {"best ao5", "9.00"}, {"mo3", "20.00"}, {"best mo3", "9.00"}}},
    {"BestAo5PassesOverDnfWindows",
     "DNF DNF 10.00 10.00 10.00 10.00 DNF DNF",
     {{"ao5", "DNF"}, {"best ao5", "10.00"}}},
    {"BestAo5OfOnlyDnfWindows", "DNF DNF 1.00 DNF DNF 2.00", {{"best ao5", "DNF"}}},
    // ao12: one trimmed at each end; ten counted, so a half centisecond occurs.
    {"ElevenSolvesHaveNoAo12", "11*10.00", {{"ao12", "-"}, {"ao5", "10.00"}}},
    {"Ao12RoundsHalfUp", "9*10.00 10.05 5.00 20.00", {{"ao12", "10.01"}}},
    {"Ao12OneDnfIsTrimmed", "11*10.00 DNF", {{"ao12", "10.00"}}},
    {"Ao12TwoDnfs", "10*10.00 DNF DNF", {{"ao12", "DNF"}}},
    // ao50: three trimmed at each end (ceil of 2.5).
    {"FortyNineSolvesHaveNoAo50", "49*10.00", {{"ao50", "-"}}},
    {"Ao50TrimsThreeAtEachEnd", "3*1.00 44*10.00 3*30.00", {{"ao50", "10.00"}}},
    {"Ao50ThreeDnfs", "47*10.00 3*DNF", {{"ao50", "10.00"}, {"best ao50", "10.00"}}},
    {"Ao50FourDnfs", "46*10.00 4*DNF", {{"ao50", "DNF"}, {"best ao50", "DNF"}}},
    // ao100: five trimmed at each end.
    {"NinetyNineSolvesHaveNoAo100", "99*10.00", {{"ao100", "-"}, {"ao50", "10.00"}}},
    {"Ao100TrimsFiveAtEachEnd", "5*1.00 90*10.00 5*30.00", {{"ao100", "10.00"}}},
    {"Ao100FiveDnfs", "95*10.00 5*DNF", {{"ao100", "10.00"}}},
    {"Ao100SixDnfs", "94*10.00 6*DNF", {{"ao100", "DNF"}, {"best ao100", "DNF"}}},
    // Face turns and efficiency: finished solves that know them.
    {"TurnsOfFinishedSolves",
     "10.00/10/8 12.00/20/8 DNF/30/8 11.00/5",
     {{"turns", "11.67"}, {"efficiency", "0.60"}}},
    {"NoTurnsKnown", "10.00 11.00", {{"turns", "-"}, {"efficiency", "-"}}},
    {"NoEfficiencyOfNoTurns", "10.00/0/0 10.00/10/5", {{"turns", "5.00"}, {"efficiency", "0.50"}}},
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

// Every road, the whole computation, the tracker and the counter fed solve
// by solve, gives the figures.
TEST_P(Rules, GiveTheFigures) {
    const std::vector<Solve> solves = session(GetParam().solves);
    const SessionStatistics whole = computeSessionReport(solves).statistics;
    StatisticsTracker tracker;
    StatisticsCounter counter;
    for (const Solve& solve : solves) {
        tracker.add(solve);
        counter.add(solve);
    }
    for (const auto& [name, expected] : GetParam().figures) {
        EXPECT_EQ(figure(whole, name), expected) << name << " (whole computation)";
        EXPECT_EQ(figure(tracker.statistics(), name), expected) << name << " (tracker)";
        EXPECT_EQ(figure(counter.statistics(), name), expected) << name << " (counter)";
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Rules, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatValue, WritesSecondsWithTwoDecimals) {
    const std::pair<StatValue, const char*> kCases[] = {
        {StatValue::none(), "-"},           {StatValue::dnf(), "DNF"},
        {StatValue::time(0), "0.00"},       {StatValue::time(10), "0.01"},
        {StatValue::time(9'990), "9.99"},   {StatValue::time(59'990), "59.99"},
        {StatValue::time(60'000), "60.00"}, {StatValue::time(3'600'050), "3600.05"},
    };
    for (const auto& [value, text] : kCases) EXPECT_EQ(formatValue(value), text);
}

TEST(AverageKinds, TrimCeilingOfFivePercent) {
    const std::tuple<Average, int, int> kCases[] = {
        {Average::Mo3, 3, 0},   {Average::Ao5, 5, 1},     {Average::Ao12, 12, 1},
        {Average::Ao50, 50, 3}, {Average::Ao100, 100, 5},
    };
    for (const auto& [average, size, trim] : kCases) {
        EXPECT_EQ(windowSize(average), size) << averageName(average);
        EXPECT_EQ(trimmedEachEnd(average), trim) << averageName(average);
    }
}

// A random session: times of 3 to 40 s to the millisecond, with DNFs and +2s
// at the given rates per thousand, and turn counts on some solves.
std::vector<Solve> randomSession(std::uint32_t seed, int count, int dnfPerMille,
                                 int plusTwoPerMille) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> perMille(0, 999);
    std::vector<Solve> solves(static_cast<std::size_t>(count));
    for (Solve& solve : solves) {
        solve.timeMs = std::uniform_int_distribution<std::int64_t>(3'000, 40'000)(random);
        const int roll = perMille(random);
        solve.penalty = roll < dnfPerMille                     ? Penalty::Dnf
                        : roll < dnfPerMille + plusTwoPerMille ? Penalty::PlusTwo
                                                               : Penalty::None;
        if (perMille(random) < 700) solve.faceTurns = perMille(random) % 60;
        if (perMille(random) < 700) solve.optimalLength = perMille(random) % 12;
    }
    return solves;
}

// The brute force: each window on its own, copied, sorted, trimmed, averaged.
constexpr std::int64_t kBruteDnf = std::numeric_limits<std::int64_t>::max();

StatValue bruteAverage(const std::vector<Solve>& solves, std::size_t end, Average average) {
    const std::size_t n = static_cast<std::size_t>(windowSize(average));
    if (end < n) return StatValue::none();
    std::vector<std::int64_t> centis;
    for (std::size_t i = end - n; i < end; ++i) {
        const std::optional<std::int64_t> ms = countedMs(solves[i]);
        centis.push_back(ms ? *ms / 10 : kBruteDnf);
    }
    std::sort(centis.begin(), centis.end());
    const std::size_t trim = static_cast<std::size_t>(trimmedEachEnd(average));
    const auto dnfs = std::count(centis.begin(), centis.end(), kBruteDnf);
    if (static_cast<std::size_t>(dnfs) > trim) return StatValue::dnf();
    std::int64_t sum = 0;
    for (std::size_t i = trim; i < n - trim; ++i) sum += centis[i];
    const std::int64_t kept = static_cast<std::int64_t>(n - 2 * trim);
    // Half up: the remainder of the mean decides, compared at twice its size.
    std::int64_t centisMean = sum / kept;
    if (2 * (sum % kept) >= kept) ++centisMean;
    return StatValue::time(centisMean * 10);
}

struct SessionShape {
    const char* name;
    int count;
    int dnfPerMille;
    int plusTwoPerMille;
};

// Lengths round the window sizes, and DNF rates from none to so many that most
// windows are DNF.
const SessionShape kShapes[] = {
    {"Short", 4, 100, 100},     {"JustAo12", 12, 100, 100}, {"JustAo100", 100, 50, 100},
    {"Ordinary", 700, 60, 40},  {"NoPenalties", 300, 0, 0}, {"ManyDnfs", 500, 300, 100},
    {"MostlyDnf", 400, 900, 0},
};

class RandomSessions : public ::testing::TestWithParam<SessionShape> {};

TEST_P(RandomSessions, EveryWindowMatchesTheBruteForce) {
    const SessionShape& shape = GetParam();
    const std::vector<Solve> solves =
        randomSession(static_cast<std::uint32_t>(shape.count), shape.count, shape.dnfPerMille,
                      shape.plusTwoPerMille);
    const SessionReport report = computeSessionReport(solves);
    for (const Average average : kAverages) {
        SCOPED_TRACE(averageName(average));
        const Series rolling = rollingAverages(solves, average);
        ASSERT_EQ(rolling.size(), solves.size());
        StatValue best;  // brute force: the lowest time over all windows, else DNF
        for (std::size_t end = 1; end <= solves.size(); ++end) {
            const StatValue brute = bruteAverage(solves, end, average);
            ASSERT_EQ(rolling[end - 1], brute) << "window ending at solve " << end;
            if (brute.isTime() && (!best.isTime() || brute.ms < best.ms)) best = brute;
            if (brute.isDnf() && best.isNone()) best = brute;
        }
        EXPECT_EQ(report.statistics.of(average).best, best);
        EXPECT_EQ(report.statistics.of(average).current,
                  solves.empty() ? StatValue::none() : rolling.back());
    }
    EXPECT_EQ(report.series.ao5, rollingAverages(solves, Average::Ao5));
    EXPECT_EQ(report.series.ao12, rollingAverages(solves, Average::Ao12));
}

// The tracker, fed solve by solve or started from a part of the session, says
// at every step what the whole computation says of the solves so far.
TEST_P(RandomSessions, TrackerAgreesWithTheWholeComputation) {
    const SessionShape& shape = GetParam();
    const std::vector<Solve> solves =
        randomSession(static_cast<std::uint32_t>(shape.count) + 1, shape.count, shape.dnfPerMille,
                      shape.plusTwoPerMille);
    const std::span<const Solve> all(solves);
    StatisticsTracker fed;
    const std::size_t startAt = solves.size() / 3;
    StatisticsTracker started(all.first(startAt));
    EXPECT_EQ(started.statistics(), computeSessionReport(all.first(startAt)).statistics);
    EXPECT_EQ(started.series(), computeSessionReport(all.first(startAt)).series);
    for (std::size_t i = 0; i < solves.size(); ++i) {
        fed.add(solves[i]);
        if (i >= startAt) started.add(solves[i]);
        if (i < 120 || i % 37 == 0 || i + 1 == solves.size()) {
            const SessionReport whole = computeSessionReport(all.first(i + 1));
            ASSERT_EQ(fed.statistics(), whole.statistics) << "after solve " << i + 1;
            ASSERT_EQ(fed.series(), whole.series) << "after solve " << i + 1;
            if (i >= startAt) {
                ASSERT_EQ(started.statistics(), whole.statistics) << "after solve " << i + 1;
                ASSERT_EQ(started.series(), whole.series) << "after solve " << i + 1;
            }
        }
    }
}

// The counter keeps no series: its figures are the whole computation's.
TEST_P(RandomSessions, CounterAgreesWithTheWholeComputation) {
    const SessionShape& shape = GetParam();
    const std::vector<Solve> solves =
        randomSession(static_cast<std::uint32_t>(shape.count) + 2, shape.count, shape.dnfPerMille,
                      shape.plusTwoPerMille);
    StatisticsCounter counter;
    for (const Solve& solve : solves) counter.add(solve);
    EXPECT_EQ(counter.statistics(), computeSessionReport(solves).statistics);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RandomSessions, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tekora::practice
