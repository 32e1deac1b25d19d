#include "display/animation_frames.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "display/cube_drawing.h"
#include "display/geometry.h"
#include "model/cube_state.h"

namespace tekora {
namespace {

constexpr int X = 0, Y = 1, Z = 2;

// Letter, routine, axis, layer, "+" carries +from towards +to, erase rectangle.
constexpr std::array<TurnGeometry, 9> kTurns{{
    {'U', AnimationRoutine::UD, Y, +1, X, Z, {-1300, -100}, {1300, 2800}},  // R towards F
    {'D', AnimationRoutine::UD, Y, -1, Z, X, {-1500, -100}, {1300, 2800}},  // F towards R
    {'F', AnimationRoutine::FB, Z, +1, Y, X, {-1500, -100}, {1300, 2800}},  // U towards R
    {'B', AnimationRoutine::FB, Z, -1, X, Y, {-1300, -100}, {1500, 2800}},  // R towards U
    {'R', AnimationRoutine::RL, X, +1, Z, Y, {-1300, -100}, {1500, 2800}},  // F towards U
    {'L', AnimationRoutine::RL, X, -1, Y, Z, {-1500, -100}, {1300, 2800}},  // U towards F
    {'X', AnimationRoutine::XYZ, Y, 0, X, Z, {-1300, -100}, {1300, 2800}},  // as U
    {'Y', AnimationRoutine::XYZ, Z, 0, Y, X, {-1500, -100}, {1500, 2800}},  // as F
    {'Z', AnimationRoutine::XYZ, X, 0, Z, Y, {-1500, -100}, {1500, 2800}},  // as R
}};

// ---------------------------------------------------------------------------
// The up and down layer frames, point by point.

FramePolyline mirrored(const FramePolyline& polyline) {
    FramePolyline result;
    for (const QPointF& p : polyline) result.push_back({-p.x(), p.y()});
    return result;
}

std::vector<FramePolyline> mirrored(const std::vector<FramePolyline>& outline) {
    std::vector<FramePolyline> result;
    for (const FramePolyline& polyline : outline) result.push_back(mirrored(polyline));
    return result;
}

// The up layer a quarter of the way: polylines 1-7 the turning layer, 8-10 the
// corners of the resting block's top that stick out, 11 the resting block, 12-14
// its column lines.
const std::vector<FramePolyline> kOutlineA{
    {{470, 50}, {1120, 830}, {1120, 1530}},
    {{470, 50}, {-1120, 370}, {-1120, 1070}},
    {{-325, 210}, {325, 990}, {325, 1690}},
    {{795, 440}, {-795, 760}, {-795, 1460}},
    {{-1120, 370}, {-470, 1150}, {-470, 1850}},
    {{1120, 830}, {-470, 1150}, {-470, 1850}},
    {{-1120, 1070}, {-470, 1850}, {1120, 1530}},
    {{-1020, 1200}, {-1200, 1300}, {-720, 1520}},
    {{-200, 1800}, {0, 1900}, {480, 1660}},
    {{1120, 1260}, {1200, 1300}, {1120, 1340}},
    {{-1200, 1300}, {-1200, 2000}, {0, 2600}, {1200, 2000}, {1200, 1300}},
    {{-600, 1700}, {-600, 2300}},
    {{0, 1900}, {0, 2600}},
    {{600, 1630}, {600, 2300}},
};

// The up layer half way: its top and one side face as two rectangles.
const std::vector<FramePolyline> kOutlineB{
    {{850, 170}, {850, 1730}},
    {{850, 170}, {-850, 170}},
    {{0, 170}, {0, 1730}},
    {{850, 600}, {-850, 600}},
    {{-850, 170}, {-850, 1730}},
    {{850, 1030}, {-850, 1030}},
    {{-850, 1730}, {850, 1730}},
    {{-850, 1130}, {-1200, 1300}, {-850, 1470}},
    {{-330, 1730}, {0, 1900}, {330, 1730}},
    {{850, 1130}, {1200, 1300}, {850, 1470}},
    {{-1200, 1300}, {-1200, 2000}, {0, 2600}, {1200, 2000}, {1200, 1300}},
    {{-600, 1730}, {-600, 2300}},
    {{600, 1730}, {600, 2300}},
    {{0, 1900}, {0, 2600}},
};

// The resting up layer, the same in every down layer frame.
const std::vector<FramePolyline> kRestingUpLayer{
    {{0, 0}, {-1200, 600}, {-1200, 1300}},    {{0, 0}, {1200, 600}, {1200, 1300}},
    {{600, 300}, {-600, 900}, {-600, 1600}},  {{-600, 300}, {600, 900}, {600, 1600}},
    {{1200, 600}, {0, 1200}, {0, 1900}},      {{-1200, 600}, {0, 1200}, {0, 1900}},
    {{-1200, 1300}, {0, 1900}, {1200, 1300}},
};

std::vector<FramePolyline> withRestingUpLayer(const std::vector<FramePolyline>& lower) {
    std::vector<FramePolyline> outline = kRestingUpLayer;
    outline.insert(outline.end(), lower.begin(), lower.end());
    return outline;
}

// The down layer a quarter of the way.
const std::vector<FramePolyline> kOutlineC = withRestingUpLayer({
    {{-1000, 1400}, {-1120, 1530}, {-500, 1650}},
    {{200, 1800}, {470, 1850}, {720, 1540}},
    {{-1120, 1530}, {-1120, 2230}, {470, 2550}, {1120, 1770}, {1120, 1340}},
    {{-325, 1740}, {-325, 2390}},
    {{470, 1850}, {470, 2550}},
    {{795, 1510}, {795, 2160}},
});

const std::vector<FramePolyline> kOutlineCMirrored = withRestingUpLayer(mirrored(
    std::vector<FramePolyline>(kOutlineC.begin() + kRestingUpLayer.size(), kOutlineC.end())));

// The down layer half way.
const std::vector<FramePolyline> kOutlineE = withRestingUpLayer({
    {{-850, 1470}, {-850, 2430}, {850, 2430}, {850, 1470}},
    {{0, 1900}, {0, 2430}},
    {{-850, 1730}, {-340, 1730}},
    {{850, 1730}, {340, 1730}},
});

constexpr int slotOf(Face face, int index) {
    return slotIndex(face, index);
}

std::vector<FrameSticker> standardOffsets(std::initializer_list<int> slotList) {
    std::vector<FrameSticker> result;
    for (const int slot : slotList) {
        result.push_back({slot, kStandardStickerPlaces[slot].offset});
    }
    return result;
}

AnimationFrame tableFrame(const std::vector<FramePolyline>& outline,
                          std::vector<FrameSticker> moving,
                          const std::vector<FrameSticker>& resting, std::vector<QPoint> interior) {
    AnimationFrame frame{outline, std::move(moving), std::move(interior)};
    frame.stickers.insert(frame.stickers.end(), resting.begin(), resting.end());
    return frame;
}

const int U1 = slotOf(Face::U, 1), U2 = slotOf(Face::U, 2), U3 = slotOf(Face::U, 3),
          U4 = slotOf(Face::U, 4);
const int F1 = slotOf(Face::F, 1), F2 = slotOf(Face::F, 2), F3 = slotOf(Face::F, 3),
          F4 = slotOf(Face::F, 4);
const int R1 = slotOf(Face::R, 1), R2 = slotOf(Face::R, 2), R3 = slotOf(Face::R, 3),
          R4 = slotOf(Face::R, 4);
const int L1 = slotOf(Face::L, 1), L2 = slotOf(Face::L, 2), L3 = slotOf(Face::L, 3),
          L4 = slotOf(Face::L, 4);
const int B1 = slotOf(Face::B, 1), B2 = slotOf(Face::B, 2), B3 = slotOf(Face::B, 3),
          B4 = slotOf(Face::B, 4);

// ---------------------------------------------------------------------------
// Interior points, per letter, direction and frame.

struct InteriorRow {
    char letter;
    int direction;
    std::array<std::vector<QPoint>, 3> frames;
};

const std::vector<QPoint> kUpCut{{1150, 1300}, {-1150, 1300}, {0, 1850}};
const std::vector<QPoint> kFrontCut{{-570, 370}, {550, 950}, {560, 2240}};
const std::vector<QPoint> kRightCut{{570, 370}, {-550, 950}, {-560, 2240}};

const std::vector<InteriorRow> kInteriorRows{
    {'U', +1, {kUpCut, kUpCut, kUpCut}},
    {'U', -1, {kUpCut, kUpCut, kUpCut}},
    {'D',
     +1,
     {{{{450, 1750}, {-1000, 1500}}, {{750, 1650}, {-750, 1650}}, {{-450, 1750}, {1000, 1500}}}}},
    {'D',
     -1,
     {{{{-450, 1750}, {1000, 1500}}, {{750, 1650}, {-750, 1650}}, {{450, 1750}, {-1000, 1500}}}}},
    {'F', +1, {kFrontCut, kFrontCut, kFrontCut}},
    {'F', -1, {kFrontCut, kFrontCut, kFrontCut}},
    {'R', +1, {kRightCut, kRightCut, kRightCut}},
    {'R', -1, {kRightCut, kRightCut, kRightCut}},
    {'B', +1, {{{{300, 600}, {700, 1950}}, {{100, 500}, {700, 1700}}, {{-300, 360}, {700, 1400}}}}},
    {'B', -1, {{{{-300, 360}, {700, 1400}}, {{100, 500}, {700, 1700}}, {{300, 600}, {700, 1950}}}}},
    {'L',
     +1,
     {{{{300, 360}, {-700, 1400}}, {{-100, 500}, {-700, 1700}}, {{-300, 600}, {-700, 1950}}}}},
    {'L',
     -1,
     {{{{-300, 600}, {-700, 1950}}, {{-100, 500}, {-700, 1700}}, {{300, 360}, {-700, 1400}}}}},
};

FrameSet upFrames(int direction) {
    const auto resting = standardOffsets({F2, F4, R2, R4});
    if (direction > 0) {
        return {{
            tableFrame(kOutlineA,
                       {{U1, {300, 300}},
                        {U2, {600, 700}},
                        {U3, {-600, 400}},
                        {U4, {-300, 800}},
                        {F1, {-650, 1300}},
                        {F3, {-1000, 800}},
                        {R1, {700, 1300}},
                        {R3, {0, 1400}}},
                       resting, kUpCut),
            tableFrame(kOutlineB,
                       {{U1, {400, 400}},
                        {U2, {400, 800}},
                        {U3, {-400, 400}},
                        {U4, {-400, 800}},
                        {R1, {400, 1300}},
                        {R3, {-400, 1300}}},
                       resting, kUpCut),
            tableFrame(mirrored(kOutlineA),
                       {{U1, {600, 400}},
                        {U2, {300, 800}},
                        {U3, {-300, 300}},
                        {U4, {-600, 700}},
                        {R1, {0, 1400}},
                        {R3, {-700, 1300}},
                        {B1, {1000, 800}},
                        {B3, {650, 1300}}},
                       resting, kUpCut),
        }};
    }
    return {{
        tableFrame(mirrored(kOutlineA),
                   {{U1, {-300, 300}},
                    {U2, {600, 400}},
                    {U3, {-600, 700}},
                    {U4, {300, 800}},
                    {F1, {0, 1400}},
                    {F3, {-700, 1300}},
                    {R1, {1000, 800}},
                    {R3, {650, 1300}}},
                   resting, kUpCut),
        tableFrame(kOutlineB,
                   {{U1, {-400, 400}},
                    {U2, {400, 400}},
                    {U3, {-400, 800}},
                    {U4, {400, 800}},
                    {F1, {400, 1300}},
                    {F3, {-400, 1300}}},
                   resting, kUpCut),
        tableFrame(kOutlineA,
                   {{U1, {-600, 400}},
                    {U2, {300, 300}},
                    {U3, {-300, 800}},
                    {U4, {600, 700}},
                    {F1, {700, 1300}},
                    {F3, {0, 1400}},
                    {L1, {-650, 1300}},
                    {L3, {-1000, 800}}},
                   resting, kUpCut),
    }};
}

FrameSet downFrames(int direction) {
    const auto resting = standardOffsets({U1, U2, U3, U4, F1, F3, R1, R3});
    const auto interior = [direction](int frame) {
        return interiorPointsOf('D', direction, frame);
    };
    if (direction > 0) {
        return {{
            tableFrame(
                kOutlineC,
                {{F2, {100, 2100}}, {F4, {-700, 2000}}, {R2, {950, 1700}}, {R4, {650, 2000}}},
                resting, interior(1)),
            tableFrame(kOutlineE, {{F2, {450, 2000}}, {F4, {-450, 2000}}}, resting, interior(2)),
            tableFrame(
                kOutlineCMirrored,
                {{F2, {700, 2000}}, {F4, {-100, 2100}}, {L2, {-650, 2000}}, {L4, {-950, 1700}}},
                resting, interior(3)),
        }};
    }
    return {{
        tableFrame(kOutlineCMirrored,
                   {{F2, {-650, 2000}}, {F4, {-950, 1700}}, {R2, {700, 2000}}, {R4, {-100, 2100}}},
                   resting, interior(1)),
        tableFrame(kOutlineE, {{R2, {450, 2000}}, {R4, {-450, 2000}}}, resting, interior(2)),
        tableFrame(kOutlineC,
                   {{R2, {100, 2100}}, {R4, {-700, 2000}}, {B2, {950, 1700}}, {B4, {650, 2000}}},
                   resting, interior(3)),
    }};
}

// ---------------------------------------------------------------------------
// Frames from the geometry.

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

const Vec kView{kViewDirection.x, kViewDirection.y, kViewDirection.z};

QPointF project(const Vec& p) {
    return projectOffset({p[0], p[1], p[2]});
}

// The centre of each sticker slot on the solid cube.
std::array<Vec, kSlotCount> slotCentres() {
    // Face letter, then the corner the sticker belongs to (see cube_state.h).
    constexpr std::array<const char*, kSlotCount> kCorners{
        "UBL", "UBR", "UFL", "UFR", "UFR", "DFR", "UFL", "DFL", "UBR", "DBR", "UFR", "DFR",
        "UFL", "DFL", "UBL", "DBL", "UBL", "DBL", "UBR", "DBR", "DBR", "DBL", "DFR", "DFL"};
    constexpr char kFaceLetters[] = "UFRLBD";
    auto axisOf = [](char letter) -> std::pair<int, double> {
        switch (letter) {
            case 'R':
                return {X, 1};
            case 'L':
                return {X, -1};
            case 'U':
                return {Y, 1};
            case 'D':
                return {Y, -1};
            case 'F':
                return {Z, 1};
            default:
                return {Z, -1};  // B
        }
    };
    std::array<Vec, kSlotCount> centres{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const char face = kFaceLetters[slot / 4];
        for (const char* c = kCorners[slot]; *c != '\0'; ++c) {
            const auto [axis, sign] = axisOf(*c);
            centres[slot][axis] = *c == face ? sign : 0.5 * sign;
        }
    }
    return centres;
}

int slotAt(const Vec& centre) {
    static const std::array<Vec, kSlotCount> centres = slotCentres();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Vec& c = centres[slot];
        if (std::abs(c[0] - centre[0]) + std::abs(c[1] - centre[1]) + std::abs(c[2] - centre[2]) <
            1e-9) {
            return slot;
        }
    }
    return -1;
}

struct Rotation {
    int from = X, to = Z;
    double c = 1, s = 0;  // cosine and sine of the angle

    static Rotation by(int from, int to, double angle) {
        return {from, to, std::cos(angle), std::sin(angle)};
    }

    Vec operator()(Vec v) const {
        const double a = v[from], b = v[to];
        v[from] = a * c - b * s;
        v[to] = a * s + b * c;
        return v;
    }
};

struct Cell {
    int slot;
    std::array<Vec, 4> corners;  // unrotated
    Vec centre;
};

struct BoxFace {
    int axis;
    int side;                                    // +1 / -1
    std::array<Vec, 4> corners;                  // unrotated, in order round the face
    std::vector<std::pair<Vec, Vec>> gridLines;  // unrotated
    std::vector<Cell> cells;                     // empty for a cut through the cube
};

struct Part {
    std::array<double, 3> lo{-1, -1, -1}, hi{1, 1, 1};
    bool turning = false;
};

std::vector<BoxFace> facesOf(const Part& part) {
    std::vector<BoxFace> faces;
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (const int side : {-1, +1}) {
            BoxFace face{axis, side, {}, {}, {}};
            const double plane = side > 0 ? part.hi[axis] : part.lo[axis];
            auto point = [&](double a, double b) {
                Vec v{};
                v[axis] = plane;
                v[j] = a;
                v[k] = b;
                return v;
            };
            const double lj = part.lo[j], hj = part.hi[j], lk = part.lo[k], hk = part.hi[k];
            face.corners = {point(lj, lk), point(hj, lk), point(hj, hk), point(lj, hk)};
            if (std::abs(plane) < 1) {  // the cut between the layer and the rest
                faces.push_back(face);
                continue;
            }
            std::vector<std::pair<double, double>> spansJ{{lj, hj}}, spansK{{lk, hk}};
            if (lj < 0 && hj > 0) {
                face.gridLines.push_back({point(0, lk), point(0, hk)});
                spansJ = {{lj, 0}, {0, hj}};
            }
            if (lk < 0 && hk > 0) {
                face.gridLines.push_back({point(lj, 0), point(hj, 0)});
                spansK = {{lk, 0}, {0, hk}};
            }
            for (const auto& [aj, bj] : spansJ) {
                for (const auto& [ak, bk] : spansK) {
                    const Vec centre = point((aj + bj) / 2, (ak + bk) / 2);
                    face.cells.push_back(
                        {slotAt(centre),
                         {point(aj, ak), point(bj, ak), point(bj, bk), point(aj, bk)},
                         centre});
                }
            }
            faces.push_back(face);
        }
    }
    return faces;
}

Vec normalOf(const BoxFace& face) {
    Vec n{};
    n[face.axis] = face.side;
    return n;
}

// The faces of a part shown in a frame.
std::vector<const BoxFace*> shownFaces(const std::vector<BoxFace>& faces, const Part& part,
                                       const Rotation& rotation, int axis, int frame) {
    std::vector<const BoxFace*> shown;
    if (part.turning && frame == 2) {
        // Half way: the face across the axis on the viewer's side, and the one
        // side face turned most towards the viewer; the others, one of them
        // almost edge-on, are left out.
        const BoxFace* best = nullptr;
        double bestDot = 0;
        for (const BoxFace& face : faces) {
            if (face.axis == axis) {
                if (face.side > 0) shown.push_back(&face);
                continue;
            }
            const double d = dot(rotation(normalOf(face)), kView);
            if (d > bestDot) {
                bestDot = d;
                best = &face;
            }
        }
        if (best != nullptr) shown.push_back(best);
        return shown;
    }
    for (const BoxFace& face : faces) {
        const Rotation identity{};
        const double d = dot((part.turning ? rotation : identity)(normalOf(face)), kView);
        if (d > 1e-9) shown.push_back(&face);
    }
    return shown;
}

using Quad = std::array<QPointF, 4>;

double cross(const QPointF& a, const QPointF& b) {
    return a.x() * b.y() - a.y() * b.x();
}

// A quad with its corners turning the way that makes the inside positive.
Quad positive(Quad quad) {
    double area = 0;
    for (int i = 0; i < 4; ++i) area += cross(quad[i], quad[(i + 1) % 4]);
    if (area < 0) std::reverse(quad.begin(), quad.end());
    return quad;
}

// Signed distance of p from the edge i of a positive quad, less a margin of
// half a twip, so that lines along the border count as outside.
double depth(const Quad& quad, int i, const QPointF& p) {
    constexpr double kMargin = 0.5;
    const QPointF edge = quad[(i + 1) % 4] - quad[i];
    const double length = std::hypot(edge.x(), edge.y());
    if (length < 1e-9) return 1;
    return cross(edge, p - quad[i]) / length - kMargin;
}

// The parameter interval (t0, t1) of the segment a-b inside a convex quad;
// t0 >= t1 when none of it is.
std::pair<double, double> insideInterval(const QPointF& a, const QPointF& b, const Quad& covered) {
    const Quad quad = positive(covered);
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        const double fa = depth(quad, i, a), fb = depth(quad, i, b);
        if (fa <= 0 && fb <= 0) return {1, 0};
        if (fa > 0 && fb > 0) continue;
        const double t = fa / (fa - fb);
        if (fa > 0) {
            t1 = std::min(t1, t);
        } else {
            t0 = std::max(t0, t);
        }
    }
    return {t0, t1};
}

bool insideQuad(const QPointF& p, const Quad& covered) {
    const Quad quad = positive(covered);
    for (int i = 0; i < 4; ++i) {
        if (depth(quad, i, p) <= 0) return false;
    }
    return true;
}

struct Segment2 {
    QPointF a, b;
};

// Pieces of a-b outside every quad.
void addClipped(const QPointF& a, const QPointF& b, const std::vector<Quad>& covers,
                std::vector<Segment2>& out) {
    std::vector<std::pair<double, double>> visible{{0, 1}};
    for (const Quad& quad : covers) {
        const auto [t0, t1] = insideInterval(a, b, quad);
        if (t0 >= t1) continue;
        std::vector<std::pair<double, double>> next;
        for (const auto& [s0, s1] : visible) {
            if (t1 <= s0 || t0 >= s1) {
                next.push_back({s0, s1});
                continue;
            }
            if (t0 > s0) next.push_back({s0, t0});
            if (t1 < s1) next.push_back({t1, s1});
        }
        visible = std::move(next);
    }
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    for (const auto& [s0, s1] : visible) {
        if ((s1 - s0) * length < 2) continue;
        out.push_back({a + (b - a) * s0, a + (b - a) * s1});
    }
}

double distanceToSegment(const QPointF& p, const Segment2& s) {
    const QPointF d = s.b - s.a;
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    double t = lengthSquared > 0 ? QPointF::dotProduct(p - s.a, d) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = s.a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double clearance(const QPointF& p, const std::vector<Segment2>& segments) {
    double best = 1e9;
    for (const Segment2& s : segments) best = std::min(best, distanceToSegment(p, s));
    return best;
}

QPointF rounded(const QPointF& p) {
    return {std::round(p.x()), std::round(p.y())};
}

// Joins segments that meet end to end into polylines.
std::vector<FramePolyline> chain(std::vector<Segment2> segments) {
    auto same = [](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5;
    };
    std::vector<FramePolyline> polylines;
    std::vector<bool> used(segments.size(), false);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        FramePolyline polyline{segments[i].a, segments[i].b};
        for (bool extended = true; extended;) {
            extended = false;
            for (std::size_t j = 0; j < segments.size(); ++j) {
                if (used[j]) continue;
                if (same(segments[j].a, polyline.back())) {
                    polyline.push_back(segments[j].b);
                } else if (same(segments[j].b, polyline.back())) {
                    polyline.push_back(segments[j].a);
                } else {
                    continue;
                }
                used[j] = true;
                extended = true;
            }
        }
        polylines.push_back(std::move(polyline));
    }
    return polylines;
}

// A frame as the geometry gives it, with the places where the cut is seen.
struct FrameGeometry {
    AnimationFrame frame;
    std::vector<QPointF> cutSamples;  // offsets, clear of every line
};

FrameGeometry buildFrame(const TurnGeometry& turn, int direction, int frame) {
    const Rotation rotation =
        Rotation::by(turn.from, turn.to,
                     direction * frame * std::numbers::pi / 8);  // k x 22.5 degrees

    // The part on the viewer's side of the cut hides the other where they overlap.
    std::vector<Part> parts;
    if (turn.layerSide == 0) {
        parts.push_back(Part{{-1, -1, -1}, {1, 1, 1}, true});
    } else {
        Part nearPart, farPart;
        nearPart.lo[turn.axis] = 0;
        farPart.hi[turn.axis] = 0;
        nearPart.turning = turn.layerSide > 0;
        farPart.turning = turn.layerSide < 0;
        parts = {nearPart, farPart};
    }

    // A face of the picture, on the solid (unrotated) and the part it belongs to.
    struct Placed {
        const BoxFace* face;
        Rotation place;
        std::vector<Quad> hiddenBy;
        bool resting;
    };
    std::vector<std::vector<BoxFace>> partFaces;
    for (const Part& part : parts) partFaces.push_back(facesOf(part));

    std::vector<Segment2> segments;
    std::vector<Quad> covers;  // the faces of the near part, on screen
    std::vector<Placed> placed;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        const Rotation place = part.turning ? rotation : Rotation{};
        const std::vector<Quad> hiddenBy = covers;
        for (const BoxFace* face : shownFaces(partFaces[p], part, rotation, turn.axis, frame)) {
            std::vector<std::pair<Vec, Vec>> lines;
            for (int i = 0; i < 4; ++i) {
                lines.push_back({face->corners[i], face->corners[(i + 1) % 4]});
            }
            lines.insert(lines.end(), face->gridLines.begin(), face->gridLines.end());
            for (const auto& [a, b] : lines) {
                addClipped(project(place(a)), project(place(b)), hiddenBy, segments);
            }
            placed.push_back({face, place, hiddenBy, !part.turning});
            if (p == 0) {
                Quad quad;
                for (int i = 0; i < 4; ++i) quad[i] = project(place(face->corners[i]));
                covers.push_back(quad);
            }
        }
    }

    // The same line drawn for two neighbouring faces once.
    std::vector<Segment2> unique;
    for (const Segment2& s : segments) {
        const Segment2 r{rounded(s.a), rounded(s.b)};
        const bool seen = std::any_of(unique.begin(), unique.end(), [&](const Segment2& u) {
            return (u.a == r.a && u.b == r.b) || (u.a == r.b && u.b == r.a);
        });
        if (!seen) unique.push_back(r);
    }

    FrameGeometry result;
    result.frame.outline = chain(unique);

    auto visible = [](const QPointF& p, const std::vector<Quad>& coveredBy) {
        return std::none_of(coveredBy.begin(), coveredBy.end(),
                            [&](const Quad& q) { return insideQuad(p, q); });
    };
    // Points of a quad of the solid, u and v running 0..1 along its sides.
    auto pointOn = [](const std::array<Vec, 4>& c, double u, double v) {
        Vec point{};
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = (1 - u) * (1 - v) * c[0][axis] + u * (1 - v) * c[1][axis] +
                          u * v * c[2][axis] + (1 - u) * v * c[3][axis];
        }
        return point;
    };
    constexpr double kComfortable = 45;  // twips from the nearest line
    constexpr double kLeast = 20;
    constexpr int kSteps = 24;
    for (const Placed& shown : placed) {
        if (shown.face->cells.empty()) {  // the cut: where it is seen
            constexpr int kCutSteps = 96;
            for (int i = 1; i < kCutSteps; ++i) {
                for (int j = 1; j < kCutSteps; ++j) {
                    const QPointF point = project(shown.place(pointOn(
                        shown.face->corners, double(i) / kCutSteps, double(j) / kCutSteps)));
                    if (visible(point, shown.hiddenBy) && clearance(point, unique) >= 12) {
                        result.cutSamples.push_back(point);
                    }
                }
            }
            continue;
        }
        for (const Cell& cell : shown.face->cells) {
            // The resting part keeps its standard points; a moving sticker is
            // filled at its centre, or where most of it is seen when that is hidden.
            const QPointF preferred = shown.resting
                                          ? QPointF(kStandardStickerPlaces[cell.slot].offset)
                                          : project(shown.place(cell.centre));
            if (visible(preferred, shown.hiddenBy) &&
                clearance(preferred, unique) >= kComfortable) {
                result.frame.stickers.push_back({cell.slot, rounded(preferred).toPoint()});
                continue;
            }
            QPointF best;
            double bestClearance = kLeast;
            for (int i = 1; i < kSteps; ++i) {
                for (int j = 1; j < kSteps; ++j) {
                    const QPointF candidate = project(
                        shown.place(pointOn(cell.corners, double(i) / kSteps, double(j) / kSteps)));
                    if (!visible(candidate, shown.hiddenBy)) continue;
                    const double room = clearance(candidate, unique);
                    if (room > bestClearance) {
                        bestClearance = room;
                        best = candidate;
                    }
                }
            }
            if (bestClearance > kLeast) {
                result.frame.stickers.push_back({cell.slot, rounded(best).toPoint()});
            }
        }
    }
    return result;
}

// The dark grey points of a frame. Every region of the picture where the cut is
// seen gets one: the given point when it lies in that region, else the pixel
// of the region farthest from its outline. A given point that lies on an
// outline or in no such region would paint nothing or the wrong thing, and is
// left out. Regions are found on the outline as drawn, pixel for pixel.
std::vector<QPoint> placeInterior(const AnimationFrame& frame, const std::vector<QPointF>& samples,
                                  const std::vector<QPoint>& given) {
    if (samples.empty()) return {};
    DrawingSurface scratch(mainOrigin.x() * 2 / kTwipsPerPixel,
                           (mainOrigin.y() + 3000) / kTwipsPerPixel);
    CubeModel none;
    CubeDrawing drawing(scratch, none);
    drawFrameOutline(drawing, frame.outline);
    const QImage& image = scratch.image();
    const int width = image.width(), height = image.height();
    const QRgb black = toQRgb(kOutlineColor);

    std::vector<int> label(static_cast<std::size_t>(width) * height, 0);
    std::vector<char> wall(label.size(), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            wall[static_cast<std::size_t>(y) * width + x] = row[x] == black;
    }
    auto index = [width](QPoint p) { return static_cast<std::size_t>(p.y()) * width + p.x(); };
    auto at = [&](QPoint p) -> int& { return label[index(p)]; };
    int labels = 0;
    // Only the main view matters: every frame lies inside this box.
    const QRect box(
        QPoint(twipsToPixel(mainOrigin.x() - 1600), twipsToPixel(mainOrigin.y() - 200)),
        QPoint(twipsToPixel(mainOrigin.x() + 1600), twipsToPixel(mainOrigin.y() + 2900)));
    auto labelOf = [&](QPoint seed) {
        if (!box.contains(seed) || wall[index(seed)]) return 0;
        if (at(seed) != 0) return at(seed);
        const int id = ++labels;
        std::vector<QPoint> stack{seed};
        at(seed) = id;
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (box.contains(q) && at(q) == 0 && !wall[index(q)]) {
                    at(q) = id;
                    stack.push_back(q);
                }
            }
        }
        return id;
    };
    auto pixelOfOffset = [](QPointF offset) {
        return QPoint(twipsToPixel(mainOrigin.x() + offset.x()),
                      twipsToPixel(mainOrigin.y() + offset.y()));
    };

    std::vector<bool> excluded{true};  // label 0: on an outline
    const int outside = labelOf(box.topLeft());
    auto exclude = [&](int id) {
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        excluded[id] = true;
    };
    exclude(outside);
    for (const FrameSticker& sticker : frame.stickers)
        exclude(labelOf(pixelOfOffset(sticker.offset)));

    // The given points that paint some part of the cut stay.
    std::vector<QPoint> points;
    std::vector<int> painted;
    for (const QPoint& point : given) {
        const int id = labelOf(pixelOfOffset(point));
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        if (excluded[id]) continue;
        points.push_back(point);
        painted.push_back(id);
    }
    // Every other region where the cut is seen gets a point of its own.
    std::vector<int> cutRegions;
    for (const QPointF& sample : samples) {
        const int id = labelOf(pixelOfOffset(sample));
        if (static_cast<int>(excluded.size()) <= labels) excluded.resize(labels + 1, false);
        if (excluded[id] || std::find(painted.begin(), painted.end(), id) != painted.end())
            continue;
        if (std::find(cutRegions.begin(), cutRegions.end(), id) == cutRegions.end()) {
            cutRegions.push_back(id);
        }
    }

    for (const int id : cutRegions) {
        // Peel the region from its border inwards; the last pixel peeled is
        // deepest. A peeled pixel's label turns negative.
        auto inRegion = [&](QPoint q) { return box.contains(q) && at(q) == id; };
        std::vector<QPoint> remaining;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (at({x, y}) == id) remaining.push_back({x, y});
            }
        }
        QPoint deepest = remaining.front();
        while (!remaining.empty()) {
            std::vector<QPoint> border, inner;
            for (const QPoint& p : remaining) {
                const bool onBorder = !inRegion(p + QPoint(1, 0)) || !inRegion(p + QPoint(-1, 0)) ||
                                      !inRegion(p + QPoint(0, 1)) || !inRegion(p + QPoint(0, -1));
                (onBorder ? border : inner).push_back(p);
            }
            for (const QPoint& p : border) at(p) = -id;
            deepest = border[border.size() / 2];
            remaining = std::move(inner);
        }
        points.push_back(QPoint(deepest.x() * kTwipsPerPixel - mainOrigin.x(),
                                deepest.y() * kTwipsPerPixel - mainOrigin.y()));
    }
    return points;
}

}  // namespace

void drawFrameOutline(CubeDrawing& drawing, const std::vector<FramePolyline>& outline) {
    for (const FramePolyline& polyline : outline) {
        for (std::size_t i = 1; i < polyline.size(); ++i) {
            const QPointF& end = polyline[i];
            if (i == 1) {
                const QPointF& start = polyline[0];
                drawing.drawLine(static_cast<float>(start.x()), static_cast<float>(start.y()),
                                 static_cast<float>(end.x()), static_cast<float>(end.y()));
            } else {
                drawing.drawLine(99, 0, static_cast<float>(end.x()), static_cast<float>(end.y()));
            }
        }
    }
}

std::optional<TurnGeometry> turnGeometry(char letter) {
    for (const TurnGeometry& turn : kTurns) {
        if (turn.letter == letter) return turn;
    }
    return std::nullopt;
}

int turnDirection(char modifier) {
    if (modifier == '+' || modifier == '2') return +1;
    if (modifier == '-') return -1;
    return 0;
}

std::vector<QPoint> interiorPointsOf(char letter, int direction, int frame) {
    for (const InteriorRow& row : kInteriorRows) {
        if (row.letter == letter && row.direction == direction && frame >= 1 && frame <= 3) {
            return row.frames[frame - 1];
        }
    }
    return {};
}

FrameSet buildFrames(char letter, int direction) {
    FrameSet frames;
    const auto turn = turnGeometry(letter);
    if (!turn || direction == 0) return frames;
    const int sign = direction > 0 ? 1 : -1;
    for (int k = 1; k <= 3; ++k) {
        FrameGeometry geometry = buildFrame(*turn, sign, k);
        geometry.frame.interior =
            placeInterior(geometry.frame, geometry.cutSamples, interiorPointsOf(letter, sign, k));
        frames[k - 1] = std::move(geometry.frame);
    }
    return frames;
}

const FrameSet* animationFrames(char letter, int direction) {
    if (!turnGeometry(letter) || direction == 0) return nullptr;
    static std::map<std::pair<char, int>, FrameSet> cache;
    const std::pair key{letter, direction > 0 ? 1 : -1};
    auto found = cache.find(key);
    if (found == cache.end()) {
        FrameSet frames;
        if (letter == 'U' || letter == 'D') {
            // Drawn from the tables; the places of the cut come from the geometry.
            frames = letter == 'U' ? upFrames(key.second) : downFrames(key.second);
            for (int k = 1; k <= 3; ++k) {
                const FrameGeometry geometry = buildFrame(*turnGeometry(letter), key.second, k);
                AnimationFrame& frame = frames[k - 1];
                frame.interior = placeInterior(frame, geometry.cutSamples, frame.interior);
            }
        } else {
            frames = buildFrames(letter, key.second);
        }
        found = cache.emplace(key, std::move(frames)).first;
    }
    return &found->second;
}

}  // namespace tekora
