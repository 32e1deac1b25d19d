#include "ui/pictures/move_picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "display/vec3.h"

namespace tekora::pictures {
namespace {

// The picture's own model of the cube: the solid -1..1 on each axis, X towards
// R, Y towards U, Z towards F, seen from front-right-above in the same oblique
// projection as the main window's drawing (edge 2 across, slants half as high,
// verticals 7/6 as long).
QPointF project(Vec3 p) {
    return {p.x - p.z, 0.5 * (p.x + p.z) - 7.0 / 6.0 * p.y};
}

// Towards the viewer: a face whose outward normal has a positive product with
// this is seen.
constexpr Vec3 kViewer{1.0, 6.0 / 7.0, 1.0};

const QColor kBackground(0xC0, 0xFF, 0xC0);  // the main window's pale green
const QColor kInterior(0x40, 0x40, 0x40);    // the cut through the cube
// Start colours of the three faces seen in the picture.
const QColor kUpColour(0xFF, 0xFF, 0xFF);
const QColor kFrontColour(0xE0, 0x00, 0x00);
const QColor kRightColour(0x00, 0x00, 0xFF);

constexpr double kLift = 0.5;          // how far the turning layer is lifted out
constexpr double kLayerRadius = 1.65;  // arrow round one layer
constexpr double kCubeRadius = 1.75;   // arrow round the whole cube
constexpr double kArcHalfAngle = 66.0 * std::numbers::pi / 180.0;

// A block of cubies: unshifted bounds (to tell outer stickers from the cut)
// and the offset at which it is drawn.
struct Block {
    Vec3 lo, hi;
    Vec3 offset;
};

struct Move {
    char letter = 0;
    char modifier = 0;
    int axis = 0;  // 0 X, 1 Y, 2 Z
    int side = 1;  // +1 the layer on the positive side (U, F, R), -1 (D, B, L)
    bool wholeCube = false;
};

std::optional<Move> parseMove(std::string_view move) {
    if (move.size() != 2) return std::nullopt;
    Move m;
    m.letter = move[0];
    m.modifier = move[1];
    if (m.modifier != '+' && m.modifier != '-' && m.modifier != '2') return std::nullopt;
    // Whole-cube rotations turn in the sense of U, F and R.
    struct Turning {
        char letter;
        int axis;
        int side;
        bool wholeCube;
    };
    constexpr Turning kTurnings[] = {
        {'U', 1, 1, false},  {'D', 1, -1, false}, {'F', 2, 1, false},
        {'B', 2, -1, false}, {'R', 0, 1, false},  {'L', 0, -1, false},
        {'X', 1, 1, true},   {'Y', 2, 1, true},   {'Z', 0, 1, true},
    };
    const auto* turning = std::find_if(std::begin(kTurnings), std::end(kTurnings),
                                       [&](const Turning& t) { return t.letter == m.letter; });
    if (turning == std::end(kTurnings)) return std::nullopt;
    m.axis = turning->axis;
    m.side = turning->side;
    m.wholeCube = turning->wholeCube;
    return m;
}

// Blocks in drawing order: the one farther from the viewer first.
std::vector<Block> blocksOf(const Move& m) {
    const Vec3 lo{-1, -1, -1};
    const Vec3 hi{1, 1, 1};
    if (m.wholeCube) return {Block{lo, hi, {}}};
    Block negative{lo, hi, {}};
    Block positive{lo, hi, {}};
    negative.hi[m.axis] = 0;
    positive.lo[m.axis] = 0;
    Vec3 lift;
    lift[m.axis] = kLift * m.side;
    (m.side > 0 ? positive : negative).offset = lift;
    return {negative, positive};
}

// One face of a block as its grid of unit cells, each a projected quadrilateral.
struct Cell {
    QPolygonF polygon;
    QColor colour;
};

std::vector<Cell> visibleCells(const Block& b) {
    std::vector<Cell> cells;
    // The three faces turned to the viewer: +X (R), +Y (U), +Z (F).
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const bool outer = b.hi[axis] == 1.0;
        const QColor colour = !outer      ? kInterior
                              : axis == 0 ? kRightColour
                              : axis == 1 ? kUpColour
                                          : kFrontColour;
        for (double a = b.lo[u]; a < b.hi[u]; a += 1.0) {
            for (double c = b.lo[v]; c < b.hi[v]; c += 1.0) {
                QPolygonF poly;
                const std::array<std::array<double, 2>, 4> corners{
                    {{a, c}, {a + 1, c}, {a + 1, c + 1}, {a, c + 1}}};
                for (const auto& [du, dv] : corners) {
                    Vec3 p;
                    p[axis] = b.hi[axis];
                    p[u] = du;
                    p[v] = dv;
                    poly << project(p + b.offset);
                }
                cells.push_back({poly, colour});
            }
        }
    }
    return cells;
}

// The arrow: an arc round the turning axis on the side facing the viewer,
// running the way the stickers move, ending in a head.
struct Arrow {
    std::vector<QPointF> arc;
    QPointF tip;
    QPointF tangent;  // unit direction at the tip, projected
};

Arrow arrowOf(const Move& m) {
    Vec3 n;
    n[m.axis] = m.side;  // outward normal of the turning face
    Vec3 centre;
    double radius = kCubeRadius;
    if (!m.wholeCube) {
        centre[m.axis] = m.side * (0.5 + kLift);
        radius = kLayerRadius;
    }
    const Vec3 toward = normalized(kViewer - dot(kViewer, n) * n);
    // "+" is clockwise seen facing the face: a negative turn about the outward
    // normal, so a point at `toward` moves along toward x n.
    Vec3 along = cross(toward, n);
    if (m.modifier == '-') along = -1.0 * along;

    Arrow arrow;
    constexpr int kSteps = 28;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = -kArcHalfAngle + 2 * kArcHalfAngle * i / kSteps;
        arrow.arc.push_back(
            project(centre + radius * (std::cos(t) * toward) + radius * (std::sin(t) * along)));
    }
    arrow.tip = arrow.arc.back();
    const Vec3 tangent3 = -std::sin(kArcHalfAngle) * toward + std::cos(kArcHalfAngle) * along;
    const QPointF tangent = project(tangent3);
    const double length = std::hypot(tangent.x(), tangent.y());
    arrow.tangent = tangent / length;
    return arrow;
}

QFont labelFont(double pixelHeight) {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixelHeight))));
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawStandIn(QPainter& p, QSize size, std::string_view move) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    p.setFont(labelFont(size.height() * 0.22));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
               QString::fromUtf8(move.data(), static_cast<qsizetype>(move.size())));
}

}  // namespace

QImage renderMovePicture(std::string_view move, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    if (size.isEmpty()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const std::optional<Move> parsed = parseMove(move);
    if (!parsed) {
        drawStandIn(p, size, move);
        return image;
    }
    const Move& m = *parsed;
    const double w = size.width();
    const double h = size.height();

    // Name on top; half turns also say how far, below the cube.
    const double textHeight = std::round(h * 0.21);
    const bool half = m.modifier == '2';
    p.setPen(Qt::black);
    p.setFont(labelFont(textHeight * 0.92));
    p.drawText(QRectF(0, 0, w, textHeight), Qt::AlignHCenter | Qt::AlignVCenter,
               QString::fromLatin1(move.data(), 2));
    double bottom = h;
    if (half) {
        const double degreesHeight = std::round(h * 0.19);
        p.setFont(labelFont(degreesHeight * 0.85));
        p.drawText(QRectF(0, h - degreesHeight, w, degreesHeight),
                   Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("180°"));
        bottom = h - degreesHeight;
    }

    const std::vector<Block> blocks = blocksOf(m);
    std::vector<std::vector<Cell>> cellsByBlock;
    QRectF bounds;
    for (const Block& b : blocks) {
        cellsByBlock.push_back(visibleCells(b));
        for (const Cell& c : cellsByBlock.back()) bounds |= c.polygon.boundingRect();
    }
    const Arrow arrow = arrowOf(m);
    for (const QPointF& q : arrow.arc) bounds |= QRectF(q, QSizeF(0.001, 0.001));
    bounds.adjust(-0.55, -0.55, 0.55, 0.55);  // room for the arrow's head and pen

    const QRectF area(1.0, textHeight, w - 2.0, bottom - textHeight - 1.0);
    const double scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    QTransform toDevice;
    toDevice.translate(area.center().x(), area.center().y());
    toDevice.scale(scale, scale);
    toDevice.translate(-bounds.center().x(), -bounds.center().y());

    QPen edge(Qt::black);
    edge.setWidthF(std::max(1.0, w / 48.0));
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(edge);
    for (const auto& cells : cellsByBlock) {
        for (const Cell& c : cells) {
            p.setBrush(c.colour);
            p.drawPolygon(toDevice.map(c.polygon));
        }
    }

    // The arrow in black, with a thin light rim so that it stands out on the
    // dark cut and on the coloured stickers alike.
    QPainterPath path;
    path.moveTo(toDevice.map(arrow.arc.front()));
    for (std::size_t i = 1; i < arrow.arc.size(); ++i) path.lineTo(toDevice.map(arrow.arc[i]));
    const double arrowWidth = std::max(1.6, w / 17.0);
    const double headLength = arrowWidth * 2.6;
    const QPointF tip = toDevice.map(arrow.tip);
    const QPointF dir = arrow.tangent;
    const QPointF normal(-dir.y(), dir.x());
    // Shorten the shaft so it ends inside the head.
    const QPointF tipOut = tip + dir * (headLength * 0.55);
    QPolygonF head;
    head << tipOut << tip - dir * (headLength * 0.45) + normal * (headLength * 0.55)
         << tip - dir * (headLength * 0.45) - normal * (headLength * 0.55);

    QPen rim(Qt::white, arrowWidth + 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(rim);
    p.drawPath(path);
    p.setBrush(Qt::white);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, arrowWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    return image;
}

bool saveMovePicture(std::string_view move, QSize size, const QString& path) {
    return renderMovePicture(move, size).save(path);
}

}  // namespace tekora::pictures
