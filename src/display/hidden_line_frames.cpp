/*
 * Builds one frame of a turn animation by modelling the cube as one or two axis-aligned boxes,
 * rotating the turning one and projecting every face into the main view. facesOf splits each box
 * into faces, grid lines and sticker cells, and shownFaces keeps the faces that look towards the
 * viewer. buildFrame clips the far box's lines against the screen quads of the near box's faces
 * with addClipped. It then rounds, de-duplicates and joins the surviving segments into the frame's
 * outline with chain. The same line set is the obstacle when choosing each sticker's fill point
 * and the sample points of the cut. The only shared state is the slot-centre table that slotAt
 * builds on its first call.
 */
#include "display/hidden_line_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "display/geometry.h"
#include "model/cube_state.h"

namespace tekora {
namespace {

using axis::X;
using axis::Y;
using axis::Z;

// ---------------------------------------------------------------------------
// Frames from the geometry.

constexpr Vec3 kView = kViewDirection;

// Returns an offset from mainOrigin, not an absolute point; every quad, segment, sticker point and
// cut sample below is in these offsets, as FrameGeometry expects.
QPointF project(const Vec3& p) {
    return projectOffset(p);
}

// The centre of each sticker slot on the solid cube.
std::array<Vec3, kSlotCount> slotCentres() {
    // Face letter, then the corner the sticker belongs to (see cube_state.h).
    constexpr std::array<const char*, kSlotCount> kCorners{
        "UBL", "UBR", "UFL", "UFR", "UFR", "DFR", "UFL", "DFL", "UBR", "DBR", "UFR", "DFR",
        "UFL", "DFL", "UBL", "DBL", "UBL", "DBL", "UBR", "DBR", "DBR", "DBL", "DFR", "DFL"};
    // Slots come four per face in the order U F R L B D, so slot / 4 picks the face letter; e.g.
    // slot 9 gives 9 / 4 = 2, the letter R, and is R2.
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
    std::array<Vec3, kSlotCount> centres{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const char face = kFaceLetters[slot / 4];
        for (const char* c = kCorners[slot]; *c != '\0'; ++c) {
            const auto [axis, sign] = axisOf(*c);
            // The face's own letter puts the centre on that face's plane, and the other two move
            // it half way towards the sticker's corner: slot 0, U1 on UBL, gives (X, Y, Z) =
            // (-0.5, 1, -0.5).
            centres[slot][axis] = *c == face ? sign : 0.5 * sign;
        }
    }
    return centres;
}

int slotAt(const Vec3& centre) {
    // Built on the first call only. The match uses the sum of absolute differences, so a cell
    // centre from facesOf must land exactly on these half-unit values; a point that is no slot
    // centre gives -1.
    static const std::array<Vec3, kSlotCount> centres = slotCentres();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Vec3& c = centres[slot];
        if (std::abs(c[0] - centre[0]) + std::abs(c[1] - centre[1]) + std::abs(c[2] - centre[2]) <
            1e-9) {
            return slot;
        }
    }
    return -1;
}

// Turns a vector in the plane of the axes from and to, from towards to for a positive angle, and
// leaves the third coordinate alone. The default members make it the identity, which Rotation{}
// relies on for resting parts.
struct Rotation {
    int from = X, to = Z;
    double c = 1, s = 0;  // cosine and sine of the angle

    static Rotation by(int from, int to, double angle) {
        return {from, to, std::cos(angle), std::sin(angle)};
    }

    Vec3 operator()(Vec3 v) const {
        // Both old coordinates are read before either is written, since each new value needs both
        // of them.
        const double a = v[from], b = v[to];
        v[from] = a * c - b * s;
        v[to] = a * s + b * c;
        return v;
    }
};

// One sticker of a box face: its slot from slotAt, and its quad and centre on the unrotated solid,
// placed into the frame only when projected.
struct Cell {
    int slot;
    std::array<Vec3, 4> corners;  // unrotated
    Vec3 centre;
};

// side selects the part's lo or hi bound along axis as the face's plane; a face whose plane is 0
// is the cut and gets only its corners.
struct BoxFace {
    int axis;
    int side;                                      // +1 / -1
    std::array<Vec3, 4> corners;                   // unrotated, in order round the face
    std::vector<std::pair<Vec3, Vec3>> gridLines;  // unrotated
    std::vector<Cell> cells;                       // empty for a cut through the cube
};

// An axis-aligned box of the solid, by default the whole cube. buildFrame sets one bound to 0 to
// make a half, and turning tells whether the frame's rotation applies to it.
struct Part {
    std::array<double, 3> lo{-1, -1, -1}, hi{1, 1, 1};
    bool turning = false;
};

std::vector<BoxFace> facesOf(const Part& part) {
    std::vector<BoxFace> faces;
    for (int axis = 0; axis < 3; ++axis) {
        // j and k are the other two axes in cyclic order, so point(a, b) puts a on axis j and b on
        // axis k.
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (const int side : {-1, +1}) {
            BoxFace face{axis, side, {}, {}, {}};
            const double plane = side > 0 ? part.hi[axis] : part.lo[axis];
            auto point = [&](double a, double b) {
                Vec3 v{};
                v[axis] = plane;
                v[j] = a;
                v[k] = b;
                return v;
            };
            const double lj = part.lo[j], hj = part.hi[j], lk = part.lo[k], hk = part.hi[k];
            face.corners = {point(lj, lk), point(hj, lk), point(hj, hk), point(lj, hk)};
            // Bounds are only 0 or ±1, so this picks the face where a half meets the other half;
            // it gets neither grid lines nor stickers.
            if (std::abs(plane) < 1) {  // the cut between the layer and the rest
                faces.push_back(face);
                continue;
            }
            // A face that spans 0 along j or k is split there into two spans with a grid line
            // between them. This gives the 2x2 stickers of a whole-cube face, or the row of two
            // stickers on a half's side face.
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
                    // The centre falls on ±0.5 along each split direction and on ±1 on the face
                    // plane, which are the values slotAt matches.
                    const Vec3 centre = point((aj + bj) / 2, (ak + bk) / 2);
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

Vec3 normalOf(const BoxFace& face) {
    Vec3 n{};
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
        // Starting at 0 means a side face looking away from the viewer is never picked; best stays
        // null when no side face faces the viewer.
        double bestDot = 0;
        for (const BoxFace& face : faces) {
            if (face.axis == axis) {
                // Only the side is tested here: the positive side faces kView, whose components
                // are all positive.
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
        // A resting part is tested unrotated; at rest the dot products are 1, 6/7 and 1 for the R,
        // U and F normals and negative for the rest, and the threshold drops faces seen edge-on.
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
    // Twice the signed shoelace area; reversing when it is negative makes depth positive on the
    // inside whatever order the corners came in.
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
    // A zero-length edge returns 1, so it never marks a point as outside.
    if (length < 1e-9) return 1;
    // cross / length is the perpendicular distance, positive on the inner side of a positive quad.
    // Subtracting the margin keeps the near part's own border lines, and far lines running along
    // them, drawn.
    return cross(edge, p - quad[i]) / length - kMargin;
}

// The parameter interval (t0, t1) of the segment a-b inside a convex quad;
// t0 >= t1 when none of it is.
std::pair<double, double> insideInterval(const QPointF& a, const QPointF& b, const Quad& covered) {
    const Quad quad = positive(covered);
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        const double fa = depth(quad, i, a), fb = depth(quad, i, b);
        // Both ends outside one edge puts the whole segment outside the convex quad.
        if (fa <= 0 && fb <= 0) return {1, 0};
        if (fa > 0 && fb > 0) continue;
        // depth is affine along the segment, so t is where it crosses zero. E.g. fa = 30 and fb =
        // -10 give t = 0.75; with a inside that edge, only the part up to 0.75 can be inside.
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
    // Parameter intervals of a-b still visible. Each cover's inside interval is cut out of every
    // piece it overlaps; e.g. {0, 1} less (0.3, 0.6) leaves {0, 0.3} and {0.6, 1}.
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
        // Pieces shorter than 2 twips on screen are dropped.
        if ((s1 - s0) * length < 2) continue;
        out.push_back({a + (b - a) * s0, a + (b - a) * s1});
    }
}

double distanceToSegment(const QPointF& p, const Segment2& s) {
    const QPointF d = s.b - s.a;
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    // A zero-length segment is measured from its single point.
    double t = lengthSquared > 0 ? QPointF::dotProduct(p - s.a, d) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = s.a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double clearance(const QPointF& p, const std::vector<Segment2>& segments) {
    // With no segments every point gets clearance 1e9 and so passes every threshold.
    double best = 1e9;
    for (const Segment2& s : segments) best = std::min(best, distanceToSegment(p, s));
    return best;
}

QPointF rounded(const QPointF& p) {
    return {std::round(p.x()), std::round(p.y())};
}

// Joins segments that meet end to end into polylines.
std::vector<FramePolyline> chain(std::vector<Segment2> segments) {
    // On the rounded segments buildFrame passes in, this holds only for equal points.
    auto same = [](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5;
    };
    std::vector<FramePolyline> polylines;
    std::vector<bool> used(segments.size(), false);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        FramePolyline polyline{segments[i].a, segments[i].b};
        // Passes repeat until one adds nothing. A polyline grows only at its last point, so a path
        // whose first segment lies in its middle comes out as two polylines.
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

}  // namespace

FrameGeometry buildFrame(const TurnGeometry& turn, int direction, int frame) {
    // E.g. direction -1 and frame 3 turn the part by -67.5 degrees; frame 0 would give the
    // identity.
    const Rotation rotation =
        Rotation::by(turn.from, turn.to,
                     direction * frame * std::numbers::pi / 8);  // k x 22.5 degrees

    // The part on the viewer's side of the cut hides the other where they overlap.
    std::vector<Part> parts;
    // layerSide 0 turns the whole cube as one box. Otherwise the cube is cut at 0 along turn.axis
    // into the positive half, listed first because it is the viewer's side, and the negative half;
    // the half on layerSide turns.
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
        // The near part's face quads on screen as they stood when this part began: empty for the
        // near part, all of them for the far part.
        std::vector<Quad> hiddenBy;
        // Resting faces keep their standard fill points instead of searching.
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
        // Copied before the face loop, so a part's faces never hide each other and the near part
        // is clipped by nothing.
        const std::vector<Quad> hiddenBy = covers;
        for (const BoxFace* face : shownFaces(partFaces[p], part, rotation, turn.axis, frame)) {
            std::vector<std::pair<Vec3, Vec3>> lines;
            for (int i = 0; i < 4; ++i) {
                lines.push_back({face->corners[i], face->corners[(i + 1) % 4]});
            }
            lines.insert(lines.end(), face->gridLines.begin(), face->gridLines.end());
            for (const auto& [a, b] : lines) {
                // Edges and grid lines are rotated, projected and then clipped against the near
                // faces' quads.
                addClipped(project(place(a)), project(place(b)), hiddenBy, segments);
            }
            placed.push_back({face, place, hiddenBy, !part.turning});
            // Only the near part hides anything; its faces project to convex quads, which
            // insideInterval needs.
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
        // Rounding to whole twips makes the edge two neighbouring faces share compare equal, in
        // either direction.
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
    auto pointOn = [](const std::array<Vec3, 4>& c, double u, double v) {
        // Bilinear: u runs from c[0] to c[1] and v from c[0] to c[3], so (0.5, 0.5) is the quad's
        // centre.
        Vec3 point{};
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = (1 - u) * (1 - v) * c[0][axis] + u * (1 - v) * c[1][axis] +
                          u * v * c[2][axis] + (1 - u) * v * c[3][axis];
        }
        return point;
    };
    constexpr double kComfortable = 45;  // twips from the nearest line
    constexpr double kLeast = 20;
    // A preferred point needs 45 twips of clearance and a searched one more than 20. The search
    // tries the 23 by 23 interior points of each cell's grid.
    constexpr int kSteps = 24;
    for (const Placed& shown : placed) {
        if (shown.face->cells.empty()) {  // the cut: where it is seen
            constexpr int kCutSteps = 96;
            // The 95 by 95 interior grid points of a shown cut face that are seen and at least 12
            // twips from every line become cutSamples for placeInterior.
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
            // A resting face is shown only with normal +X, +Y or +Z, so it is U, R or F. Their
            // standard places are all offsets from mainOrigin, like the projected ones.
            if (visible(preferred, shown.hiddenBy) &&
                clearance(preferred, unique) >= kComfortable) {
                result.frame.stickers.push_back({cell.slot, rounded(preferred).toPoint()});
                continue;
            }
            QPointF best;
            double bestClearance = kLeast;
            // Tries every interior grid point of the cell and keeps the seen one farthest from any
            // line.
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
            // If no grid point is clearer than 20 twips, the sticker is left out of the frame and
            // is not filled.
            if (bestClearance > kLeast) {
                result.frame.stickers.push_back({cell.slot, rounded(best).toPoint()});
            }
        }
    }
    return result;
}

}  // namespace tekora
