#include "cases/case_sets.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "cases/case_algorithms.h"
#include "solver/random_state_scramble.h"

namespace tekora::cases {
namespace {

// The orientation shapes in the order a set lists them.
constexpr std::array<std::string_view, 8> kShapes{"H", "Pi", "Sune", "Antisune",
                                                  "L", "T",  "U",    "O"};

// The twists of the top corners, in kUpLayer order.
using Twists = std::array<int, 4>;
// The pieces of a layer as 0..3 in its turning order.
using Layer = std::array<int, 4>;
using LayerCorners = std::array<Corner, 4>;

Twists topTwists(const PieceCube& s) {
    Twists t{};
    for (int i = 0; i < 4; ++i) t[i] = s.twistAt(kUpLayer[i]);
    return t;
}

// Each layer's corners are numbered one after the other in turning order.
Layer layerPieces(const PieceCube& s, const LayerCorners& layer) {
    Layer l{};
    for (int i = 0; i < 4; ++i) l[i] = cornerIndex(s.pieceAt(layer[i])) - cornerIndex(layer[0]);
    return l;
}

// The usual name of a top's orientation, the twists read round the layer.
// Two twisted neighbours are U when their top stickers face the same side
// (UFL twisted 2 next to UFR twisted 1, both on the front), T when they face
// away from each other.
std::string_view shapeOf(const Twists& t) {
    const int oriented = static_cast<int>(std::count(t.begin(), t.end(), 0));
    switch (oriented) {
        case 4:
            return "O";
        case 0:
            return t[0] == t[2] ? "H" : "Pi";
        case 1:
            return std::count(t.begin(), t.end(), 1) == 3 ? "Sune" : "Antisune";
        default:
            break;
    }
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        if (t[i] != 0 && t[next] != 0) return t[i] == 2 ? "U" : "T";
    }
    return "L";
}

std::string digits(const std::array<int, 4>& values) {
    std::string text;
    for (const int v : values) text += static_cast<char>('0' + v);
    return text;
}

// A layer's pieces up to turning that layer before and after: 0 solved,
// 1 an adjacent swap, 2 a diagonal swap, by how many neighbours still follow
// each other (4, 1 or 0; a layer of four pieces has no other arrangement).
int swapOf(const Layer& l) {
    int following = 0;
    for (int i = 0; i < 4; ++i) following += (l[(i + 1) % 4] - l[i] + 4) % 4 == 1 ? 1 : 0;
    return following == 4 ? 0 : following == 1 ? 1 : 2;
}

// The least reading of a layer over turning it before and after.
Layer canonicalLayer(const Layer& l) {
    Layer best{9, 9, 9, 9};
    for (int r = 0; r < 4; ++r) {
        for (int s = 0; s < 4; ++s) {
            Layer c{};
            for (int i = 0; i < 4; ++i) c[i] = (l[(i + r) % 4] + s) % 4;
            best = std::min(best, c);
        }
    }
    return best;
}

// A state with the top layer's and the bottom layer's pieces placed.
PieceCube withLayers(const Layer& top, const Layer& bottom) {
    PieceCube s;
    for (std::size_t i = 0; i < 4; ++i) {
        s.setPiece(kUpLayer[i], kUpLayer[static_cast<std::size_t>(top[i])]);
        s.setPiece(kDownLayer[i], kDownLayer[static_cast<std::size_t>(bottom[i])]);
    }
    return s;
}

// The first layers as the sets hold them (DBL stays at home): solved, the
// right-hand pair swapped, DBR and DFL swapped.
constexpr std::array<Layer, 3> kFirstLayers{{{0, 1, 2, 3}, {1, 0, 2, 3}, {0, 3, 2, 1}}};

int firstLayerSwap(CaseSet set) {
    return set == CaseSet::Eg1 ? 1 : set == CaseSet::Eg2 ? 2 : 0;
}

// A last layer's reading: twists first, then pieces; the least over the
// top-layer turns before and after is the canonical form.
struct LastLayer {
    Twists twists{};
    Layer pieces{};
    friend auto operator<=>(const LastLayer&, const LastLayer&) = default;
};

LastLayer lastLayerOf(const PieceCube& s) {
    return {topTwists(s), layerPieces(s, kUpLayer)};
}

// The canonical form and the state showing it.
std::pair<LastLayer, PieceCube> canonicalLastLayer(const PieceCube& s, bool piecesCount) {
    std::pair<LastLayer, PieceCube> best{lastLayerOf(s), s};
    if (!piecesCount) best.first.pieces = {};
    for (int before = 0; before < 4; ++before) {
        for (int after = 0; after < 4; ++after) {
            const PieceCube m = upTurn(before).then(s).then(upTurn(after));
            LastLayer l = lastLayerOf(m);
            if (!piecesCount) l.pieces = {};
            if (l < best.first) best = {l, m};
        }
    }
    return best;
}

std::string idOf(CaseSet set, const LastLayer& l, const Layer& bottom) {
    const std::string name(caseSetName(set));
    if (set == CaseSet::OrtegaOll) return name + "-" + digits(l.twists);
    if (set == CaseSet::Pbl) return name + "-" + digits(l.pieces) + "-" + digits(bottom);
    return name + "-" + digits(l.twists) + "-" + digits(l.pieces);
}

// A case found: its identifier, shape and a state showing it.
struct Found {
    std::string id;
    std::string shape;
    std::string name;  // set for PBL, whose names are not numbered
    PieceCube state;
};

std::vector<Found> findOrtegaOll() {
    std::map<std::string, Found> found;
    for (int code = 0; code < 81; ++code) {
        PieceCube s;
        int sum = 0;
        for (int i = 0, c = code; i < 4; ++i, c /= 3) {
            s.setTwist(kUpLayer[static_cast<std::size_t>(3 - i)], c % 3);
            sum += c % 3;
        }
        if (sum % 3 != 0 || code == 0) continue;
        auto [canonical, shown] = canonicalLastLayer(s, false);
        // Only the twists count; the pieces stay home.
        for (const Corner place : kCorners) shown.setPiece(place, place);
        const std::string id = idOf(CaseSet::OrtegaOll, canonical, {});
        found.try_emplace(id, Found{id, std::string(shapeOf(canonical.twists)), "", shown});
    }
    std::vector<Found> list;
    for (auto& [id, f] : found) list.push_back(f);
    return list;
}

std::vector<Found> findPbl() {
    constexpr std::array<std::string_view, 3> kLayerNames{"Solved", "Adjacent", "Diagonal"};
    std::map<std::string, Found> found;
    Layer top{0, 1, 2, 3};
    do {
        Layer bottom{0, 1, 2, 3};
        do {
            if (bottom[2] != 2) continue;  // DBL is held still
            int worse = swapOf(top);
            int better = swapOf(bottom);
            if (worse < better) std::swap(worse, better);
            if (worse == 0) continue;
            // Shown with the worse layer on top, as the set holds it.
            const PieceCube shown =
                withLayers(worse == swapOf(top) ? top : bottom, kFirstLayers[better]);
            const Layer topForm = canonicalLayer(layerPieces(shown, kUpLayer));
            const Layer bottomForm = canonicalLayer(kFirstLayers[better]);
            const std::string id = idOf(CaseSet::Pbl, {{}, topForm}, bottomForm);
            const std::string name = better == 0 ? std::string(kLayerNames[worse])
                                                 : std::string(kLayerNames[worse]) + "/" +
                                                       std::string(kLayerNames[better]);
            found.try_emplace(id, Found{id, "PBL", name, shown});
        } while (std::next_permutation(bottom.begin(), bottom.end()));
    } while (std::next_permutation(top.begin(), top.end()));
    std::vector<Found> list;
    for (auto& [id, f] : found) list.push_back(f);
    return list;
}

// CLL, EG-1 and EG-2: every last layer over the set's first layer, but the
// one that is solved up to a top-layer turn.
std::vector<Found> findLastLayers(CaseSet set) {
    std::map<std::string, Found> found;
    Layer pieces{0, 1, 2, 3};
    do {
        for (int code = 0; code < 81; ++code) {
            PieceCube s = withLayers(pieces, kFirstLayers[firstLayerSwap(set)]);
            int sum = 0;
            for (int i = 0, c = code; i < 4; ++i, c /= 3) {
                s.setTwist(kUpLayer[static_cast<std::size_t>(3 - i)], c % 3);
                sum += c % 3;
            }
            if (sum % 3 != 0) continue;
            const auto [canonical, shown] = canonicalLastLayer(s, true);
            if (canonical == LastLayer{{}, {0, 1, 2, 3}}) continue;
            const std::string id = idOf(set, canonical, {});
            found.try_emplace(id, Found{id, std::string(shapeOf(canonical.twists)), "", shown});
        }
    } while (std::next_permutation(pieces.begin(), pieces.end()));
    std::vector<Found> list;
    for (auto& [id, f] : found) list.push_back(f);
    return list;
}

// The case at the angle its algorithms are shortest and easiest from (the
// first of the top-layer turns from the canonical form on a tie), turned so
// the easiest one needs no final top-layer turn.
Case shownCase(CaseSet set, const Found& f) {
    Case best;
    std::optional<EaseKey> bestKey;
    for (int angle = 0; angle < 4; ++angle) {
        const PieceCube s = f.state.then(upTurn(angle));
        RankedAlgorithms found = shortestAlgorithms(set, s);
        const EaseKey key = easeOf(found.algorithms.front());
        if (bestKey &&
            (found.length > best.length || (found.length == best.length && !(key < *bestKey)))) {
            continue;
        }
        bestKey = key;
        best.state = s;
        best.length = found.length;
        best.algorithms = std::move(found.algorithms);
    }
    if (set != CaseSet::OrtegaOll) {
        const PieceCube easiest = *piecesAfter(best.algorithms.front());
        for (int b = 0; b < 4; ++b) {
            const PieceCube shifted = upTurn(b).then(best.state);
            if (heldStill(shifted.then(easiest)) == PieceCube{}) {
                best.state = shifted;
                break;
            }
        }
    }
    best.set = set;
    best.id = f.id;
    best.shape = f.shape;
    best.name = f.name;
    best.stickers = stickersOf(best.state);
    best.setup = scrambleOf(positionOf(best.state)).formula;
    return best;
}

}  // namespace

std::string_view caseSetName(CaseSet set) {
    switch (set) {
        case CaseSet::OrtegaOll:
            return "ortega-oll";
        case CaseSet::Pbl:
            return "pbl";
        case CaseSet::Cll:
            return "cll";
        case CaseSet::Eg1:
            return "eg1";
        case CaseSet::Eg2:
            return "eg2";
    }
    return "";
}

std::optional<CaseSet> caseSetNamed(std::string_view name) {
    for (const CaseSet set : kCaseSets) {
        if (caseSetName(set) == name) return set;
    }
    return std::nullopt;
}

std::vector<Case> buildCases(CaseSet set) {
    const std::vector<Found> found = set == CaseSet::OrtegaOll ? findOrtegaOll()
                                     : set == CaseSet::Pbl     ? findPbl()
                                                               : findLastLayers(set);
    std::vector<Case> list;
    for (const Found& f : found) list.push_back(shownCase(set, f));
    // By shape, then by identifier; numbered within the shape.
    const auto shapeRank = [](const Case& c) {
        return std::find(kShapes.begin(), kShapes.end(), c.shape) - kShapes.begin();
    };
    std::stable_sort(list.begin(), list.end(), [&](const Case& a, const Case& b) {
        return std::pair(shapeRank(a), a.id) < std::pair(shapeRank(b), b.id);
    });
    std::map<std::string, int> numbers;
    for (Case& c : list) {
        c.number = ++numbers[c.shape];
        if (c.name.empty()) {
            c.name = set == CaseSet::OrtegaOll ? c.shape : c.shape + " " + std::to_string(c.number);
        }
    }
    return list;
}

const std::vector<Case>& casesOf(CaseSet set) {
    static std::array<std::vector<Case>, kCaseSets.size()> built;
    static std::array<std::once_flag, kCaseSets.size()> once;
    const auto i = static_cast<std::size_t>(set);
    std::call_once(once[i], [&] { built[i] = buildCases(set); });
    return built[i];
}

std::optional<std::size_t> caseIndexOf(CaseSet set, const Stickers& stickers) {
    const std::optional<PositionIndex> position = ::tekora::positionOf(stickers);
    if (!position) return std::nullopt;
    const PieceCube s = piecesOfPosition(*position);
    for (const Corner q : kDownLayer) {
        if (!inDownLayer(s.pieceAt(q)) || s.twistAt(q) != 0) return std::nullopt;
    }
    const Layer bottom = layerPieces(s, kDownLayer);
    std::string id;
    if (set == CaseSet::OrtegaOll) {
        id = idOf(set, canonicalLastLayer(s, false).first, {});
    } else if (set == CaseSet::Pbl) {
        if (topTwists(s) != Twists{}) return std::nullopt;
        Layer top = layerPieces(s, kUpLayer);
        Layer low = bottom;
        if (swapOf(top) < swapOf(low)) std::swap(top, low);
        id = idOf(set, {{}, canonicalLayer(top)}, canonicalLayer(low));
    } else {
        if (swapOf(bottom) != firstLayerSwap(set)) return std::nullopt;
        id = idOf(set, canonicalLastLayer(s, true).first, {});
    }
    const std::vector<Case>& list = casesOf(set);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return i;
    }
    return std::nullopt;
}

bool reachedGoal(CaseSet set, const Stickers& stickers) {
    if (set != CaseSet::OrtegaOll) return isSolvedAnyOrientation(stickers);
    // The first layer's face and the last layer's, each one colour, wherever
    // they are: the learner may hold the cube any way (the trainer can pose it
    // held at random). Oriented faces on another axis are not the goal.
    static const CubeState solved = solvedCube();
    const ColorCode first = solved.stickers[slotIndex(Face::D, 1)];
    const ColorCode last = solved.stickers[slotIndex(Face::U, 1)];
    const auto allOf = [&](Face face, ColorCode colour) {
        for (int i = 1; i <= 4; ++i) {
            if (stickers[slotIndex(face, i)] != colour) return false;
        }
        return true;
    };
    constexpr std::array<std::pair<Face, Face>, 6> kOpposites{{{Face::U, Face::D},
                                                               {Face::D, Face::U},
                                                               {Face::F, Face::B},
                                                               {Face::B, Face::F},
                                                               {Face::R, Face::L},
                                                               {Face::L, Face::R}}};
    for (const auto& [one, other] : kOpposites) {
        if (allOf(one, first) && allOf(other, last)) return true;
    }
    return false;
}

const PieceCube& upTurn(int quarters) {
    static const auto turns = [] {
        std::array<PieceCube, 4> t{};
        for (std::size_t q = 1; q < 4; ++q) t[q] = t[q - 1].then(Move::UPlus);
        return t;
    }();
    return turns[static_cast<std::size_t>(((quarters % 4) + 4) % 4)];
}

TopView topView(const Stickers& stickers) {
    const auto at = [&](Face face, int index) { return stickers[slotIndex(face, index)]; };
    TopView view;
    view.top = {at(Face::U, 1), at(Face::U, 2), at(Face::U, 3), at(Face::U, 4)};
    view.front = {at(Face::F, 3), at(Face::F, 1)};
    view.right = {at(Face::R, 3), at(Face::R, 1)};
    view.back = {at(Face::B, 3), at(Face::B, 1)};
    view.left = {at(Face::L, 3), at(Face::L, 1)};
    return view;
}

}  // namespace tekora::cases
