#include "cases/case_algorithms.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "model/turn_tables.h"
#include "solver/shortest_solution.h"

namespace tekora::cases {
namespace {

// Faces in Face order (U F R L B D) as the expansion tracks them.
constexpr std::string_view kFaceLetters = "UFRLBD";
constexpr std::array<int, 6> kOpposite{5, 4, 3, 2, 1, 0};
constexpr std::string_view kSenses = "+-2";
// The face of each entry of kShortestTurns ("U", "R", "F" three times each).
constexpr std::array<int, 3> kShortestFaces{0, 2, 1};

using FaceMap = std::array<std::uint8_t, 6>;  // where each face's content is now

// Where a whole-cube rotation takes each face, from its sticker row.
FaceMap faceMapOf(const MoveRow& row) {
    FaceMap map{};
    for (int to = 0; to < 6; ++to) map[row[static_cast<std::size_t>(to * 4)] / 4] = to;
    return map;
}

FaceMap after(const FaceMap& first, const FaceMap& second) {
    FaceMap map{};
    for (int f = 0; f < 6; ++f) map[f] = second[first[f]];
    return map;
}

// The rotation about a face's axis (U, R or F) that turning the opposite face
// adds: the whole cube turned against `sense` ('+' 0, '-' 1, '2' 2).
const FaceMap& oppositeRotation(int face, int sense) {
    static const auto rotations = [] {
        std::array<std::array<FaceMap, 3>, 6> r{};
        // X turns like U, Y like F, Z like R (cube_state.h).
        const std::array<std::pair<int, char>, 3> axes{{{0, 'X'}, {1, 'Y'}, {2, 'Z'}}};
        for (const auto& [f, letter] : axes) {
            const std::string_view name(&letter, 1);
            const FaceMap plus = faceMapOf(*findQuarterMove(name, "+"));
            const FaceMap minus = faceMapOf(*findQuarterMove(name, "-"));
            r[f][0] = minus;
            r[f][1] = plus;
            r[f][2] = after(plus, plus);
        }
        return r;
    }();
    return rotations[face][sense];
}

// The face order of the ranking: R U F L D B.
int rankOfFace(char letter) {
    return static_cast<int>(std::string_view("RUFLDB").find(letter));
}

struct Ranked {
    EaseKey key;
    std::string formula;
};

// The easiest formulas seen so far, at most kOfferedAlgorithms.
class EasiestFew {
  public:
    void offer(const std::string& formula) {
        Ranked r{easeOf(formula), formula};
        if (full() && !(r.key < kept_.back().key)) return;
        for (const Ranked& k : kept_) {
            if (k.formula == formula) return;
        }
        kept_.insert(
            std::upper_bound(kept_.begin(), kept_.end(), r,
                             [](const Ranked& a, const Ranked& b) { return a.key < b.key; }),
            r);
        if (kept_.size() > kOfferedAlgorithms) kept_.pop_back();
    }
    // A formula of more different faces than this cannot be kept.
    int faceBound() const { return full() ? kept_.back().key.faces : 6; }
    const std::vector<Ranked>& kept() const { return kept_; }

  private:
    bool full() const { return kept_.size() >= kOfferedAlgorithms; }
    std::vector<Ranked> kept_;
};

// Every six-face formula standing for `turns` (indices of kShortestTurns),
// the cube ending with the first layer at the bottom, offered to `best`.
void expand(const std::vector<int>& turns, std::size_t k, const FaceMap& held, int faces,
            std::string& formula, EasiestFew& best) {
    if (k == turns.size()) {
        if (held[0] == 0) best.offer(formula);
        return;
    }
    const int face = kShortestFaces[static_cast<std::size_t>(turns[k] / 3)];
    const int sense = turns[k] % 3;
    for (const bool opposite : {false, true}) {
        const int turned = opposite ? held[kOpposite[face]] : held[face];
        const int nowFaces = faces | (1 << turned);
        if (std::popcount(static_cast<unsigned>(nowFaces)) > best.faceBound()) continue;
        const FaceMap nextHeld = opposite ? after(oppositeRotation(face, sense), held) : held;
        formula += kFaceLetters[turned];
        formula += kSenses[sense];
        expand(turns, k + 1, nextHeld, nowFaces, formula, best);
        formula.resize(formula.size() - 2);
    }
}

// Ortega OLL's goal as a number: which places hold bottom pieces, and every
// place's twist. Both faces are oriented exactly at the solved number.
std::uint32_t orientationKey(const PieceCube& s) {
    std::uint32_t mask = 0;
    std::uint32_t twists = 0;
    for (const Corner q : kCorners) {
        if (inDownLayer(s.pieceAt(q))) mask |= 1u << cornerIndex(q);
        twists = twists * 3 + static_cast<std::uint32_t>(s.twistAt(q));
    }
    return mask * 6561 + twists;
}

// Face turns (in U, R and F) from each orientation number to both faces
// oriented; 0xFF where the cube held still never comes.
const std::vector<std::uint8_t>& orientationDistances() {
    static const auto table = [] {
        std::vector<std::uint8_t> distance(256 * 6561, 0xFF);
        std::vector<PieceCube> queue{PieceCube{}};
        distance[orientationKey(PieceCube{})] = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const PieceCube s = queue[head];
            const std::uint8_t next = distance[orientationKey(s)] + 1;
            for (const Move turn : kShortestTurns) {
                const PieceCube n = s.then(turn);
                std::uint8_t& d = distance[orientationKey(n)];
                if (d == 0xFF) {
                    d = next;
                    queue.push_back(n);
                }
            }
        }
        return distance;
    }();
    return table;
}

// Walks every shortest formula in U, R and F out of an exact distance: from
// `at`, `depth` turns from the goal, each turn that comes one nearer.
template <typename State, typename Turn, typename Distance>
void walkShortest(const State& at, int depth, std::vector<int>& turns, const Turn& turn,
                  const Distance& distance, const std::function<void()>& found) {
    if (depth == 0) {
        found();
        return;
    }
    for (int t = 0; t < static_cast<int>(kShortestTurns.size()); ++t) {
        const State next = turn(at, t);
        if (distance(next) != depth - 1) continue;
        turns.push_back(t);
        walkShortest(next, depth - 1, turns, turn, distance, found);
        turns.pop_back();
    }
}

bool isFirstLayerDown(const PieceCube& s) {
    for (const Corner q : kDownLayer) {
        if (!inDownLayer(s.pieceAt(q))) return false;
    }
    return true;
}

int twistedCorners(const PieceCube& s) {
    int n = 0;
    for (const Corner q : kCorners) n += s.twistAt(q) != 0 ? 1 : 0;
    return n;
}

int cornersOutOfPlace(const PieceCube& s) {
    const PieceCube held = heldStill(s);
    int n = 0;
    for (const Corner q : kCorners) n += held.pieceAt(q) != q || held.twistAt(q) != 0 ? 1 : 0;
    return n;
}

std::string turnName(int quarters) {
    constexpr std::array<const char*, 4> kNames{"", "U+", "U2", "U-"};
    return kNames[static_cast<std::size_t>(quarters)];
}

}  // namespace

EaseKey easeOf(std::string_view formula) {
    EaseKey key;
    int faces = 0;
    for (std::size_t i = 0; i + 1 < formula.size(); i += 2) {
        const int rank = rankOfFace(formula[i]);
        faces |= 1 << rank;
        key.otherTurns += rank >= 3 ? 1 : 0;
        key.order +=
            static_cast<char>('a' + rank * 3 + static_cast<int>(kSenses.find(formula[i + 1])));
    }
    key.faces = std::popcount(static_cast<unsigned>(faces));
    key.otherFaces = std::popcount(static_cast<unsigned>(faces >> 3));
    return key;
}

RankedAlgorithms shortestAlgorithms(CaseSet set, const PieceCube& state) {
    EasiestFew best;
    RankedAlgorithms result;
    std::vector<int> turns;
    std::string formula;
    auto expandFound = [&] { expand(turns, 0, FaceMap{0, 1, 2, 3, 4, 5}, 0, formula, best); };
    if (set == CaseSet::OrtegaOll) {
        const auto& table = orientationDistances();
        const auto distance = [&](const PieceCube& s) { return table[orientationKey(s)]; };
        const auto turn = [](const PieceCube& s, int t) {
            return s.then(kShortestTurns[static_cast<std::size_t>(t)]);
        };
        result.length = distance(state);
        walkShortest(state, result.length, turns, turn, distance, expandFound);
    } else {
        // A final top-layer turn is free: the formula may take U^b then the
        // case to solved, for any b.
        const DistanceTable& table = DistanceTable::instance();
        std::array<PositionIndex, 4> starts{};
        result.length = kMostFaceTurns + 1;
        for (int b = 0; b < 4; ++b) {
            starts[b] = positionOf(upTurn(b).then(state));
            result.length = std::min(result.length, table.distance(starts[b]));
        }
        const auto distance = [&](PositionIndex p) { return table.distance(p); };
        for (int b = 0; b < 4; ++b) {
            if (table.distance(starts[b]) != result.length) continue;
            walkShortest(starts[b], result.length, turns, turnPosition, distance, expandFound);
        }
    }
    for (const Ranked& r : best.kept()) result.algorithms.push_back(r.formula);
    return result;
}

FormulaVerdict checkCaseFormula(const Case& c, std::string_view formula) {
    using Refusal = FormulaVerdict::Refusal;
    if (formula.empty()) return {false, "the formula is empty", Refusal::Empty};
    if (const auto bad = firstBadMove(formula)) {
        const std::string pair(formula.substr((*bad - 1) * 2, 2));
        return {false,
                "move " + std::to_string(*bad) + " ('" + pair +
                    "') is no move: a letter U D F B R L X Y Z, then +, - or 2",
                Refusal::NotAMove, static_cast<int>(*bad)};
    }
    if (formula.size() / 2 > kLongestOwnFormulaMoves) {
        return {false,
                "has " + std::to_string(formula.size() / 2) + " moves, more than " +
                    std::to_string(kLongestOwnFormulaMoves),
                Refusal::TooLong,
                0,
                0,
                0};
    }
    const PieceCube turned = *piecesAfter(formula);
    for (int before = 0; before < 4; ++before) {
        const PieceCube end = upTurn(before).then(c.state).then(turned);
        const std::string from = before == 0 ? "from the case as shown"
                                             : "from the case with its top layer turned " +
                                                   turnName(before) + " against the first layer";
        if (!isFirstLayerDown(end)) {
            return {false, "does not keep the first layer at the bottom " + from,
                    Refusal::FirstLayerMoved, 0, before};
        }
        if (c.set == CaseSet::OrtegaOll) {
            if (const int twisted = twistedCorners(end); twisted > 0) {
                return {false,
                        "does not orient both faces " + from + ": it leaves " +
                            std::to_string(twisted) + " corners twisted",
                        Refusal::CornersTwisted,
                        0,
                        before,
                        twisted};
            }
            continue;
        }
        int fewest = kCornerCount;
        for (int last = 0; last < 4; ++last) {
            fewest = std::min(fewest, cornersOutOfPlace(end.then(upTurn(last))));
        }
        if (fewest > 0) {
            return {false,
                    "does not solve the case " + from + ": it leaves " + std::to_string(fewest) +
                        " corners wrong, whatever top-layer turn follows",
                    Refusal::CornersWrong,
                    0,
                    before,
                    fewest};
        }
    }
    return {true, ""};
}

}  // namespace tekora::cases
