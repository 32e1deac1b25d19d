#include "cases/case_drill.h"

#include <algorithm>
#include <limits>

#include "cases/case_algorithms.h"
#include "model/formula_text.h"
#include "solver/guided_solve.h"
#include "solver/random_state_scramble.h"

namespace tekora::cases {
namespace {

// A uniform number 0..n-1 from whole 64-bit draws (the few that would favour
// low numbers are drawn again), the same on every standard library.
std::size_t uniformBelow(std::mt19937_64& random, std::size_t n) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t incomplete = (kMax % n + 1) % n;
    std::uint64_t draw = random();
    while (draw > kMax - incomplete) draw = random();
    return static_cast<std::size_t>(draw % n);
}

template <typename T, std::size_t N>
void shuffle(std::array<T, N>& values, std::mt19937_64& random) {
    for (std::size_t i = N; i > 1; --i) std::swap(values[i - 1], values[uniformBelow(random, i)]);
}

// A random cube of the case, at the case's own angle.
PieceCube randomMember(const Case& c, std::mt19937_64& random) {
    if (c.set != CaseSet::OrtegaOll)
        return upTurn(static_cast<int>(uniformBelow(random, 4))).then(c.state);
    // Both layers' pieces anywhere in their layers, DBL held at home.
    std::array<Corner, 4> top = kUpLayer;
    std::array<Corner, 3> bottom{Corner::DFR, Corner::DBR, Corner::DFL};
    shuffle(top, random);
    shuffle(bottom, random);
    PieceCube s = c.state;
    for (std::size_t i = 0; i < 4; ++i) s.setPiece(kUpLayer[i], top[i]);
    s.setPiece(Corner::DFR, bottom[0]);
    s.setPiece(Corner::DBR, bottom[1]);
    s.setPiece(Corner::DFL, bottom[2]);
    return s;
}

// kShortestTurns runs "+", "-", "2" for each face: the turn undoing turn t.
int inverseTurn(int turn) {
    constexpr std::array<int, 3> kUndo{1, 0, 2};
    return turn / 3 * 3 + kUndo[static_cast<std::size_t>(turn % 3)];
}

// A formula from solved to `position`, drawn among all shortest ones:
// walking towards solved, each step takes one of the turns that come nearer.
// With `detour` the first step, when it can, takes a turn that stays as far
// from solved instead, so the formula is one turn longer.
std::string randomScramble(PositionIndex position, bool detour, std::mt19937_64& random) {
    const DistanceTable& table = DistanceTable::instance();
    std::vector<int> solution;
    const auto step = [&](int wanted) {
        std::array<int, 9> found{};
        std::size_t count = 0;
        for (int turn = 0; turn < 9; ++turn) {
            if (table.distance(turnPosition(position, turn)) == wanted) found[count++] = turn;
        }
        if (count == 0) return;
        const int turn = found[uniformBelow(random, count)];
        solution.push_back(turn);
        position = turnPosition(position, turn);
    };
    if (detour) step(table.distance(position));
    while (table.distance(position) > 0) step(table.distance(position) - 1);
    std::string scramble;
    for (auto it = solution.rbegin(); it != solution.rend(); ++it) {
        scramble += moveText(kShortestTurns[static_cast<std::size_t>(inverseTurn(*it))]);
    }
    return scramble;
}

// The formula without the top-layer turns at its ends.
std::string_view withoutEndTurns(std::string_view formula) {
    while (formula.size() >= 2 && formula[0] == 'U') formula.remove_prefix(2);
    while (formula.size() >= 2 && formula[formula.size() - 2] == 'U') formula.remove_suffix(2);
    return formula;
}

// The shown algorithm is the easiest one. The others may well be undone by
// a scramble: R2 F2 R2 and F2 R2 F2 are the only shortest scrambles of the
// double diagonal swap, and both are offered.
bool undoesTheShownAlgorithm(const std::string& scramble, const Case& c) {
    return withoutEndTurns(scramble) == withoutEndTurns(invertFormula(c.algorithms.front()));
}

std::int64_t roundedMean(std::int64_t sum, std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    return (sum + n / 2) / n;
}

}  // namespace

PosedCase CaseDrill::pose(std::size_t caseIndex) {
    const Case& c = casesOf(set_)[caseIndex];
    PosedCase posed;
    posed.caseIndex = caseIndex;
    posed.topLayerTurn = static_cast<int>(uniformBelow(random_, 4));
    // Another cube of the case, or another scramble, when the one drawn
    // undoes the algorithm. A few cases can be scrambled in the fewest turns
    // only so (their one shortest formula is the algorithm): they take a
    // scramble one turn longer.
    constexpr int kDraws = 16;
    for (int draw = 0; draw < 2 * kDraws; ++draw) {
        const PieceCube cube = randomMember(c, random_).then(upTurn(posed.topLayerTurn));
        posed.stickers = stickersOf(cube);
        posed.scramble = randomScramble(positionOf(cube), draw >= kDraws, random_);
        if (!undoesTheShownAlgorithm(posed.scramble, c)) break;
    }
    posed.notation = usualNotation(posed.scramble);
    return posed;
}

PosedCase CaseDrill::poseWeighted(const std::vector<double>& weights) {
    const std::size_t count = casesOf(set_).size();
    if (weights.size() != count) return pose(uniformBelow(random_, count));
    return pose(drawWeighted(weights, random_));
}

CaseStatistics caseStatistics(const std::vector<CaseAttempt>& attempts, const std::string& caseId) {
    CaseStatistics stats;
    std::int64_t sum = 0;
    std::int64_t recognition = 0;
    std::vector<std::int64_t> times;
    for (const CaseAttempt& a : attempts) {
        if (a.caseId != caseId) continue;
        ++stats.attempts;
        sum += a.timeMs;
        recognition += a.recognitionMs;
        times.push_back(a.timeMs);
        stats.bestMs = std::min(stats.bestMs.value_or(a.timeMs), a.timeMs);
    }
    if (times.empty()) return stats;
    stats.meanMs = roundedMean(sum, times.size());
    stats.meanRecognitionMs = roundedMean(recognition, times.size());
    const std::size_t recent = std::min<std::size_t>(5, times.size());
    stats.lastFiveMs.assign(times.end() - static_cast<std::ptrdiff_t>(recent), times.end());
    std::int64_t recentSum = 0;
    for (const std::int64_t t : stats.lastFiveMs) recentSum += t;
    stats.recentMeanMs = roundedMean(recentSum, recent);
    return stats;
}

std::vector<double> weakCaseWeights(const std::vector<std::string>& caseIds,
                                    const std::vector<CaseAttempt>& attempts) {
    std::vector<double> weights;
    double slowest = 0;
    for (const std::string& id : caseIds) {
        const std::optional<std::int64_t> recent = caseStatistics(attempts, id).recentMeanMs;
        weights.push_back(recent ? static_cast<double>(*recent) : -1.0);
        slowest = std::max(slowest, weights.back());
    }
    for (double& w : weights) {
        if (w < 0) w = slowest > 0 ? slowest : 1.0;
    }
    return weights;
}

std::size_t drawWeighted(const std::vector<double>& weights, std::mt19937_64& random) {
    if (weights.empty()) return 0;
    double total = 0;
    for (const double w : weights) total += std::max(w, 0.0);
    if (total <= 0) return uniformBelow(random, weights.size());
    // 53 random bits make a number in [0, total), the same on every library.
    const double point = static_cast<double>(random() >> 11) * 0x1.0p-53 * total;
    double reached = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        reached += std::max(weights[i], 0.0);
        if (point < reached) return i;
    }
    return weights.size() - 1;
}

}  // namespace tekora::cases
