// The cube drawing, read back from the rendered pixels.
#include "display/cube_drawing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <string>

#include "display/cube_canvas.h"
#include "display/pixel_probe.h"
#include "model/cube_fixture.h"
#include "model/turn_tables.h"

namespace tekora {
namespace {

using testing::colorAtPixel;
using testing::colorAtTwips;
using testing::hex;

constexpr int kWidthPx = 773;  // the main window's client area, 11595 x 7545 twips
constexpr int kHeightPx = 503;

// The fill points of the 24 stickers in absolute twips, slot order.
struct FillPoint {
    const char* slot;
    QPoint twips;
};
constexpr FillPoint kFillPoints[kSlotCount] = {
    {"U1", {4800, 1500}}, {"U2", {5400, 1800}}, {"U3", {4200, 1800}}, {"U4", {4800, 2100}},
    {"F1", {4500, 2600}}, {"F2", {4500, 3300}}, {"F3", {3900, 2300}}, {"F4", {3900, 3000}},
    {"R1", {5700, 2300}}, {"R2", {5700, 3000}}, {"R3", {5100, 2600}}, {"R4", {5100, 3300}},
    {"L1", {2100, 1600}}, {"L2", {2100, 2300}}, {"L3", {2700, 1300}}, {"L4", {2700, 2000}},
    {"B1", {6900, 1300}}, {"B2", {6900, 2000}}, {"B3", {7500, 1600}}, {"B4", {7500, 2300}},
    {"D1", {5400, 4800}}, {"D2", {4800, 4500}}, {"D3", {4800, 5100}}, {"D4", {4200, 4800}},
};

// The 36 outline segments, absolute twips.
struct Segment {
    QPoint from, to;
};
constexpr Segment kOutline[] = {
    // U
    {{4800, 1200}, {3600, 1800}},
    {{5400, 1500}, {4200, 2100}},
    {{6000, 1800}, {4800, 2400}},
    {{4800, 1200}, {6000, 1800}},
    {{4200, 1500}, {5400, 2100}},
    {{3600, 1800}, {4800, 2400}},
    // F
    {{3600, 1800}, {3600, 3200}},
    {{4200, 2100}, {4200, 3500}},
    {{4800, 2400}, {4800, 3800}},
    {{3600, 1800}, {4800, 2400}},
    {{3600, 2500}, {4800, 3100}},
    {{3600, 3200}, {4800, 3800}},
    // R
    {{6000, 1800}, {6000, 3200}},
    {{5400, 2100}, {5400, 3500}},
    {{4800, 2400}, {4800, 3800}},
    {{6000, 1800}, {4800, 2400}},
    {{6000, 2500}, {4800, 3100}},
    {{6000, 3200}, {4800, 3800}},
    // left view
    {{3000, 800}, {3000, 2200}},
    {{2400, 1100}, {2400, 2500}},
    {{1800, 1400}, {1800, 2800}},
    {{3000, 800}, {1800, 1400}},
    {{3000, 1500}, {1800, 2100}},
    {{3000, 2200}, {1800, 2800}},
    // back view
    {{6600, 800}, {6600, 2200}},
    {{7200, 1100}, {7200, 2500}},
    {{7800, 1400}, {7800, 2800}},
    {{6600, 800}, {7800, 1400}},
    {{6600, 1500}, {7800, 2100}},
    {{6600, 2200}, {7800, 2800}},
    // down view
    {{4800, 4200}, {3600, 4800}},
    {{5400, 4500}, {4200, 5100}},
    {{6000, 4800}, {4800, 5400}},
    {{4800, 4200}, {6000, 4800}},
    {{4200, 4500}, {5400, 5100}},
    {{3600, 4800}, {4800, 5400}},
};

// Points a quarter, half and three quarters along a segment must be black.
void expectOutlineBlack(const QImage& image) {
    for (const Segment& segment : kOutline) {
        for (const double t : {0.25, 0.5, 0.75}) {
            const QPointF point = QPointF(segment.from) * (1 - t) + QPointF(segment.to) * t;
            EXPECT_EQ(colorAtTwips(image, point), 0)
                << "segment (" << segment.from.x() << "," << segment.from.y() << ")-("
                << segment.to.x() << "," << segment.to.y() << ") at " << t;
        }
    }
}

// Away from the cube: corners of the window, between the views.
constexpr QPoint kBackgroundPoints[] = {{150, 150},   {11000, 7000}, {1000, 4000}, {8500, 1500},
                                        {3300, 1000}, {6300, 1000},  {4800, 900},  {4800, 4000},
                                        {3300, 4800}, {6300, 4800},  {2000, 3200}};

void expectBackground(const QImage& image) {
    for (const QPoint& point : kBackgroundPoints) {
        EXPECT_EQ(colorAtTwips(image, point), kBackgroundColor)
            << "at (" << point.x() << "," << point.y() << ")";
    }
}

// Every slot its own colour, so that two merged regions or a slot painted at
// another's point cannot go unnoticed.
Stickers distinctColors() {
    Stickers stickers{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        stickers[slot] = 0x102030 + 0x070503 * slot;
    }
    return stickers;
}

struct Drawn {
    DrawingSurface surface{kWidthPx, kHeightPx};
    CubeModel cube;
    CubeDrawing drawing{surface, cube};

    Drawn() { resetToSolved(cube); }
};

TEST(CubeDrawing, ResetShowsTheSolvedCubeInItsFourViews) {
    Drawn d;
    d.drawing.redrawReset();
    const QImage& image = d.surface.image();

    // Fill points, their pixels and the colours of the start state, face by face.
    struct Expected {
        const char* slot;
        QPoint pixel;
        ColorCode color;
    };
    const Expected expected[] = {
        {"U1", {320, 100}, colorW}, {"U2", {360, 120}, colorW}, {"U3", {280, 120}, colorW},
        {"U4", {320, 140}, colorW}, {"F1", {300, 173}, colorR}, {"F2", {300, 220}, colorR},
        {"F3", {260, 153}, colorR}, {"F4", {260, 200}, colorR}, {"R1", {380, 153}, colorB},
        {"R2", {380, 200}, colorB}, {"R3", {340, 173}, colorB}, {"R4", {340, 220}, colorB},
        {"L1", {140, 107}, colorG}, {"L2", {140, 153}, colorG}, {"L3", {180, 87}, colorG},
        {"L4", {180, 133}, colorG}, {"B1", {460, 87}, colorO},  {"B2", {460, 133}, colorO},
        {"B3", {500, 107}, colorO}, {"B4", {500, 153}, colorO}, {"D1", {360, 320}, colorY},
        {"D2", {320, 300}, colorY}, {"D3", {320, 340}, colorY}, {"D4", {280, 320}, colorY},
    };
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(expected[slot].slot);
        EXPECT_EQ(testing::pixelOf(kFillPoints[slot].twips), expected[slot].pixel);
        EXPECT_EQ(d.drawing.stickerPoints[slot], kFillPoints[slot].twips);
        EXPECT_EQ(hex(colorAtPixel(image, expected[slot].pixel)), hex(expected[slot].color));
    }
    expectOutlineBlack(image);
    expectBackground(image);

    // Nothing but the background, black and the six colours; no region left unpainted.
    QSet<ColorCode> allowed{kBackgroundColor, 0, colorW, colorR, colorB, colorO, colorG, colorY};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_TRUE(allowed.contains(colorAtPixel(image, {x, y})))
                << "stray colour " << hex(colorAtPixel(image, {x, y})) << " at " << x << "," << y;
        }
    }
    EXPECT_TRUE(testing::enclosedBackground(image, image.rect()).empty());
}

TEST(CubeDrawing, EveryStickerIsItsOwnRegion) {
    Drawn d;
    d.cube.live.stickers = distinctColors();
    d.drawing.redrawReset();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(kFillPoints[slot].slot);
        EXPECT_EQ(hex(colorAtTwips(d.surface.image(), kFillPoints[slot].twips)),
                  hex(d.cube.live.stickers[slot]));
    }
    expectBackground(d.surface.image());
    EXPECT_EQ(d.cube.snapshot, d.cube.live.stickers) << "paintStickers refreshes the snapshot";
}

TEST(CubeDrawing, AfterEachQuarterMoveTheFillPointsShowTheModel) {
    for (const QuarterMove& move : quarterMoves()) {
        const std::string formula{move.letter, move.modifier};
        SCOPED_TRACE(formula);
        Drawn d;
        d.drawing.redrawReset();
        d.cube.live = testing::stateAfter(formula);
        d.drawing.redrawAfterMove();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            SCOPED_TRACE(kFillPoints[slot].slot);
            EXPECT_EQ(hex(colorAtTwips(d.surface.image(), kFillPoints[slot].twips)),
                      hex(d.cube.live.stickers[slot]));
        }
        expectOutlineBlack(d.surface.image());
        expectBackground(d.surface.image());
    }
}

TEST(CubeDrawing, AfterUPlusTheTopRowOfFShowsTheFormerTopRowOfR) {
    Drawn d;
    d.drawing.redrawReset();
    d.cube.live = testing::stateAfter("U+");
    d.drawing.redrawAfterMove();
    const QImage& image = d.surface.image();
    for (const QPoint point : {QPoint(4500, 2600), QPoint(3900, 2300)}) {  // F1, F3
        EXPECT_EQ(hex(colorAtTwips(image, point)), hex(colorB));
    }
    for (const QPoint point : {QPoint(2100, 1600), QPoint(2700, 1300)}) {  // L1, L3
        EXPECT_EQ(hex(colorAtTwips(image, point)), hex(colorR));
    }
}

// The outline first clears (3500, 1100)-(6100, 3900) around the main view,
// where the turn animation draws, and leaves the side views alone.
TEST(CubeDrawing, TheOutlineClearsOnlyTheAreaAroundTheMainView) {
    Drawn d;
    constexpr ColorCode kOld = 0x3366AA;  // whatever was there before
    d.surface.fillRect(0, 0, kWidthPx * 15, kHeightPx * 15, kOld);
    d.drawing.drawOutline();
    const QImage& image = d.surface.image();
    const QRect cleared(testing::pixelOf({3500, 1100}), testing::pixelOf({6100, 3900}));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const ColorCode color = colorAtPixel(image, {x, y});
            if (color == 0) continue;
            ASSERT_EQ(hex(color), hex(cleared.contains(x, y) ? kBackgroundColor : kOld))
                << x << "," << y;
        }
    }
    expectOutlineBlack(image);
}

TEST(CubeDrawing, DrawLineToContinuesFromTheEndOfTheLastSegment) {
    Drawn d;
    d.drawing.drawLine(0, 0, 600, 300);
    d.drawing.drawLineTo(300, 600);
    EXPECT_EQ(d.surface.currentPoint(), QPointF(5100, 1800));
    const QImage& image = d.surface.image();
    struct Probe {
        QPointF twips;
        ColorCode color;
    };
    const Probe probes[] = {
        {{4800, 1200}, 0},
        {{5100, 1350}, 0},
        {{5400, 1500}, 0},
        {{5250, 1650}, 0},
        {{5100, 1800}, 0},
        // the continuation must not start from the origin or from the first start
        {{4899, 1200}, kBackgroundColor},
        {{4950, 1500}, kBackgroundColor},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(hex(colorAtTwips(image, probe.twips)), hex(probe.color))
            << probe.twips.x() << "," << probe.twips.y();
    }
    // Nothing else was drawn: all black pixels lie near the two segments.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (colorAtPixel(image, {x, y}) != 0) continue;
            EXPECT_TRUE(x >= 320 && x <= 361 && y >= 80 && y <= 121) << x << "," << y;
        }
    }
}

TEST(CubeDrawing, RepaintingIsIdempotentAndTheLastFillWins) {
    Drawn d;
    d.cube.live = testing::stateAfter("R+U-F+");
    d.drawing.redrawReset();
    const QImage once = d.surface.image().copy();
    d.drawing.paintStickers();
    EXPECT_EQ(d.surface.image(), once);

    const QPoint u4 = d.drawing.stickerPoints[slotIndex(Face::U, 4)];
    d.drawing.fillAt(u4.x(), u4.y(), 0x123456);
    d.drawing.fillAt(u4.x(), u4.y(), 0x654321);
    EXPECT_EQ(hex(colorAtTwips(d.surface.image(), u4)), hex(0x654321));
    // Only the U4 sticker changed.
    const QImage& image = d.surface.image();
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != once.pixel(x, y)) {
                ++changed;
                EXPECT_EQ(colorAtPixel(image, {x, y}), 0x654321);
            }
        }
    }
    EXPECT_GT(changed, 1000);  // a diamond of 80 x 40 pixels less its outline
    EXPECT_LT(changed, 1600);
}

// The fills keep their bookkeeping between calls; a long session (the 24
// fills of a redraw, hundreds of times over) must keep painting whole stickers.
TEST(CubeDrawing, AThousandRedrawsLaterTheStickersAreStillFilledWhole) {
    Drawn d;
    const CubeState turned = testing::stateAfter("R+U-F+");
    d.cube.live = turned;
    d.drawing.redrawReset();
    const QImage first = d.surface.image().copy();
    for (int redraw = 0; redraw < 1000; ++redraw) {
        // Every other redraw in other colours, so that each fill has to paint.
        d.cube.live.stickers = redraw % 2 == 0 ? distinctColors() : turned.stickers;
        d.drawing.redrawAfterMove();
    }
    EXPECT_EQ(d.surface.image(), first);
}

TEST(CubeDrawing, AFillFromAnOutlinePixelPaintsNothing) {
    Drawn d;
    d.drawing.redrawReset();
    const QImage before = d.surface.image().copy();
    d.drawing.fillAt(4800, 3000, colorO);  // on the front vertical edge
    EXPECT_EQ(d.surface.image(), before);
    d.drawing.fillAt(-100, 30000, colorO);  // off the surface
    EXPECT_EQ(d.surface.image(), before);
}

TEST(CubeDrawing, ColorCodesKeepRedInTheLowByte) {
    DrawingSurface surface(20, 20);
    const ColorCode colors[] = {colorR, colorB, colorO, 0x123456};
    for (const ColorCode color : colors) {
        surface.fillRect(0, 0, 150, 150, color);
        const QColor shown = surface.image().pixelColor(5, 5);
        EXPECT_EQ(shown.red(), color & 0xFF);
        EXPECT_EQ(shown.green(), (color >> 8) & 0xFF);
        EXPECT_EQ(shown.blue(), (color >> 16) & 0xFF);
    }
}

// The surface keeps a colour table of at most 256 colours. A long session
// passes through far more than that (every fill of every colour entry), and
// the table must make room without changing a pixel that is on show.
TEST(DrawingSurface, ThousandsOfColoursOneAfterAnotherKeepEveryPixelRight) {
    DrawingSurface surface(40, 20);
    surface.line(300, -30, 300, 400);  // black, 2 pixels wide at x = 20 and 21
    surface.floodFill(75, 75, 0x0000FF);
    for (int i = 1; i <= 1000; ++i) {
        const ColorCode colour = static_cast<ColorCode>(i * 16411);  // all distinct
        surface.floodFill(450, 150, colour);
        if (i % 97 != 0 && i != 1000) continue;
        const QImage image = surface.image();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const ColorCode expected = x < 20 ? 0x0000FF : x < 22 ? 0x000000 : colour;
                ASSERT_EQ(hex(colorAtPixel(image, {x, y})), hex(expected))
                    << "pixel " << x << "," << y << " after fill " << i;
            }
        }
    }
}

TEST(DrawingSurface, MoreColoursAtOnceThanTheTableHoldsNeverOverwriteOthers) {
    DrawingSurface surface(300, 1);
    for (int x = 0; x < 300; ++x) {
        surface.fillRect(x * 15, 0, x * 15, 0, static_cast<ColorCode>(0x010000 * (x % 200) + x));
    }
    const QImage image = surface.image();
    QSet<ColorCode> drawn;
    for (int x = 0; x < 300; ++x) drawn.insert(static_cast<ColorCode>(0x010000 * (x % 200) + x));
    // The table holds 256 with the background: the first 255 pixels are exact,
    // the rest show the nearest colour drawn (here a neighbour), never one
    // that was not drawn.
    for (int x = 0; x < 300; ++x) {
        const ColorCode shown = colorAtPixel(image, {x, 0});
        if (x < 255) {
            EXPECT_EQ(hex(shown), hex(0x010000 * (x % 200) + x)) << "pixel " << x;
        } else {
            EXPECT_TRUE(drawn.contains(shown)) << "pixel " << x << " shows " << hex(shown);
        }
    }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST(CubeCanvas, ShowsTheSurfaceAndRepaintsAtOnceWhenNotPersistent) {
    Drawn d;
    d.drawing.redrawReset();
    CubeCanvas canvas(d.surface);
    canvas.resize(canvas.sizeHint());
    canvas.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), d.surface.image());

    PaintCounter counter;
    canvas.installEventFilter(&counter);
    d.surface.setPersistent(true);
    d.drawing.drawLine(-1000, 2500, -500, 2700);
    EXPECT_EQ(counter.count, 0) << "a persistent surface shows when events are processed";
    QCoreApplication::processEvents();
    EXPECT_GE(counter.count, 1);

    counter.count = 0;
    d.surface.setPersistent(false);
    d.drawing.drawLine(-1000, 2600, -500, 2800);
    EXPECT_EQ(counter.count, 1) << "each step reaches the screen at once";
    d.drawing.fillAt(4800, 1500, colorY);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), d.surface.image());
}

}  // namespace
}  // namespace tekora
