// The turn animation, read back from the rendered frames.
#include "display/turn_animation.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/animation_frames.h"
#include "display/geometry.h"
#include "display/pixel_probe.h"
#include "display/shared_frames.h"
#include "model/cube_fixture.h"
#include "model/formula_interpreter.h"

namespace tekora {
namespace {

using testing::colorAtPixel;
using testing::colorAtTwips;
using testing::hex;

constexpr int kCanvasWidthPx = 773;
// The cube's inside, seen in the cut while a layer turns: dark grey &H404040.
constexpr ColorCode kInsideGrey = 0x404040;
constexpr int kCanvasHeightPx = 503;

// Slots named as the cube's faces name them: "F1" -> 4.
int slotNamed(const std::string& name) {
    // Takes the face letter from the first character and the digit from the second, so `name` must
    // hold at least two characters; anything after them is ignored.
    return slotIndex(name[0], name[1]);
}

// Splits `names` on whitespace. A one-letter word stands for the whole face and adds its slots '1'
// to '4'. An empty string gives an empty set, which is how whole-cube turns show "no resting
// stickers". Repeated names collapse in the set.
std::set<int> slotsNamed(const std::string& names) {
    std::set<int> named;
    std::istringstream words(names);
    for (std::string word; words >> word;) {
        if (word.size() == 1) {  // a whole face
            for (char i = '1'; i <= '4'; ++i) named.insert(slotIndex(word[0], i));
        } else {
            named.insert(slotNamed(word));
        }
    }
    return named;
}

// Every slot its own colour, none of them grey, black or the background.
Stickers distinctColoursNoGrey() {
    // Value-initialised, so every slot starts at zero before the loop gives it its colour.
    Stickers stickers{};
    // The colour-to-slot map in the first test relies on these values being distinct, so a colour
    // read back from the picture names exactly one slot.
    for (int slot = 0; slot < kSlotCount; ++slot) stickers[slot] = 0x1020A0 + 0x050903 * slot;
    return stickers;
}

// One snapshot per pause: the picture at that moment, the sticker fill points the drawing held
// then, and the animation's interior points for the cut.
struct CapturedFrame {
    QImage image;
    std::array<QPoint, kSlotCount> stickerPoints;
    std::vector<QPoint> interiorPoints;
};

// A cube drawn on a surface, animated with a pause that records each frame.
struct AnimationStage {
    // Members are built in declaration order. The surface and model must exist before `drawing`
    // takes references to them, and `frames` and `pauses` before `animation`, whose callback fills
    // them.
    DrawingSurface surface{kCanvasWidthPx, kCanvasHeightPx};
    CubeModel cube;
    CubeDrawing drawing{surface, cube};
    AppFlags flags;
    std::vector<CapturedFrame> frames;
    std::vector<int> pauses;
    // The pause callback records the requested delay and a copy of the picture, so each frame
    // survives the drawing of the next.
    TurnAnimation animation{drawing, surface, flags, testing::sharedFrames(), [this](int ms) {
                                pauses.push_back(ms);
                                frames.push_back({surface.image().copy(), drawing.stickerPoints,
                                                  animation.interiorPoints});
                            }};

    // The stickers are set before redrawReset so the starting picture (the `before` image in the
    // tests) shows them at rest.
    explicit AnimationStage(const Stickers& stickers) {
        cube.live.stickers = stickers;
        drawing.redrawReset();
    }
};

// Looks for black (colour code 0) in the square of side 2 x distance + 1 centred on `pixel`,
// skipping points outside the image. With distance 0 only the pixel itself is checked.
bool nearBlack(const QImage& image, QPoint pixel, int distance) {
    for (int dy = -distance; dy <= distance; ++dy) {
        for (int dx = -distance; dx <= distance; ++dx) {
            const QPoint p = pixel + QPoint(dx, dy);
            if (image.rect().contains(p) && colorAtPixel(image, p) == 0) return true;
        }
    }
    return false;
}

// What the frames show: the stickers of the turning part in frames 1-3, and
// the resting part's stickers, filled in every frame at their standard points.
struct ShownRow {
    const char* move;
    std::array<const char*, 3> turning;
    const char* resting;
};
// Per move: the turning part's stickers in frames 1, 2 and 3, and the resting stickers. An empty
// `resting` marks a whole-cube turn (X, Y, Z); the first test reads that as "no face turn".
const ShownRow kShown[] = {
    {"U+", {"U F1 F3 R1 R3", "U R1 R3", "U R1 R3 B1 B3"}, "F2 F4 R2 R4"},
    {"U-", {"U F1 F3 R1 R3", "U F1 F3", "U F1 F3 L1 L3"}, "F2 F4 R2 R4"},
    {"D+", {"F2 F4 R2 R4", "F2 F4", "F2 F4 L2 L4"}, "U F1 F3 R1 R3"},
    {"D-", {"F2 F4 R2 R4", "R2 R4", "R2 R4 B2 B4"}, "U F1 F3 R1 R3"},
    {"F+", {"F U3 U4 R3 R4", "F U3 U4", "F U3 U4 L1 L2"}, "U1 U2 R1 R2"},
    {"F-", {"F U3 U4 R3 R4", "F R3 R4", "F R3 R4 D3 D4"}, "U1 U2 R1 R2"},
    {"B+", {"U1 U2 R1 R2", "R1 R2", "R1 R2 D1 D2"}, "U3 U4 F R3 R4"},
    {"B-", {"U1 U2 R1 R2", "U1 U2", "U1 U2 L3 L4"}, "U3 U4 F R3 R4"},
    {"R+", {"R U2 U4 F1 F2", "R F1 F2", "R F1 F2 D1 D3"}, "U1 U3 F3 F4"},
    {"R-", {"R U2 U4 F1 F2", "R U2 U4", "R U2 U4 B3 B4"}, "U1 U3 F3 F4"},
    {"L+", {"U1 U3 F3 F4", "U1 U3", "U1 U3 B1 B2"}, "U2 U4 R F1 F2"},
    {"L-", {"U1 U3 F3 F4", "F3 F4", "F3 F4 D2 D4"}, "U2 U4 R F1 F2"},
    {"X+", {"U F R", "U R", "U R B"}, ""},
    {"X-", {"U F R", "U F", "U F L"}, ""},
    {"Y+", {"U F R", "F U", "F U L"}, ""},
    {"Y-", {"U F R", "F R", "F R D"}, ""},
    {"Z+", {"U F R", "R F", "R F D"}, ""},
    {"Z-", {"U F R", "R U", "R U B"}, ""},
};

// The area each letter clears before a frame, offsets from mainOrigin.
QRect erasedPixels(char letter) {
    // Offsets are in twips; pixelOf divides by 15 and rounds. The extra 200 twips on some sides is
    // about 13 pixels. at() throws for a letter that is not in the map.
    const std::map<char, std::pair<QPoint, QPoint>> rectangles{
        {'U', {{-1300, -100}, {1300, 2800}}}, {'D', {{-1500, -100}, {1300, 2800}}},
        {'F', {{-1500, -100}, {1300, 2800}}}, {'B', {{-1300, -100}, {1500, 2800}}},
        {'R', {{-1300, -100}, {1500, 2800}}}, {'L', {{-1500, -100}, {1300, 2800}}},
        {'X', {{-1300, -100}, {1300, 2800}}}, {'Y', {{-1500, -100}, {1500, 2800}}},
        {'Z', {{-1500, -100}, {1500, 2800}}}};
    const auto& [from, to] = rectangles.at(letter);
    // QRect built from two corners includes both, so the loops below run from left()..right() and
    // top()..bottom() inclusive.
    return QRect(testing::pixelOf(mainOrigin + from), testing::pixelOf(mainOrigin + to));
}

TEST(TurnAnimation, EveryFrameShowsThePreMoveColoursOfItsStickers) {
    const Stickers stickers = distinctColoursNoGrey();
    std::map<ColorCode, int> slotOfColor;
    for (int slot = 0; slot < kSlotCount; ++slot) slotOfColor[stickers[slot]] = slot;

    for (const ShownRow& row : kShown) {
        // A '+' row is also checked as a half turn ("U+" adds "U2"), since the two are expected to
        // show the same frames. A '-' row leaves the second entry empty, and that entry is skipped
        // below.
        const std::string moves[] = {
            row.move, row.move[1] == '+' ? std::string{row.move[0], '2'} : std::string{}};
        for (const std::string& move : moves) {
            if (move.empty()) continue;
            SCOPED_TRACE(move);
            AnimationStage stage(stickers);
            const QImage before = stage.surface.image().copy();
            stage.animation.animateMove(move.substr(0, 1), move.substr(1, 1));
            ASSERT_EQ(stage.frames.size(), 3U);
            // Each frame pauses 100 ms with the stage's default flags; the delay test below sets
            // its own delay instead.
            EXPECT_EQ(stage.pauses, std::vector<int>(3, 100));
            const QRect erased = erasedPixels(move[0]);
            // Only a row with resting stickers is a face turn; a face turn is the only kind that
            // shows the grey cut.
            const bool faceTurn = row.resting[0] != '\0';

            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE("frame " + std::to_string(k + 1));
                const CapturedFrame& frame = stage.frames[k];
                const QImage& image = frame.image;
                std::set<int> expected = slotsNamed(row.turning[k]);
                const std::set<int> resting = slotsNamed(row.resting);
                expected.insert(resting.begin(), resting.end());

                // Each shown sticker in its own colour at its point; the resting
                // ones at their standard points.
                for (const int slot : expected) {
                    SCOPED_TRACE("slot " + std::to_string(slot));
                    // Comparing hex strings makes a failure print both colours as readable &H
                    // codes.
                    EXPECT_EQ(hex(colorAtTwips(image, frame.stickerPoints[slot])),
                              hex(stickers[slot]));
                    // A resting sticker keeps its standard point unless the turning
                    // part's outline runs right past it.
                    const QPoint standard = kStandardStickerPlaces[slot].point();
                    // A resting sticker may only be drawn away from its standard point when an
                    // outline lies within 2 pixels of that point, where a fill started there could
                    // hit the line.
                    if (resting.count(slot) != 0 && frame.stickerPoints[slot] != standard) {
                        EXPECT_TRUE(nearBlack(image, testing::pixelOf(standard), 2))
                            << "moved from a clear standard point";
                    }
                }
                // The cut is dark grey wherever it is seen, and only for face turns.
                for (const QPoint& point : frame.interiorPoints) {
                    EXPECT_EQ(hex(colorAtTwips(image, point)), hex(kInsideGrey))
                        << point.x() << "," << point.y();
                }
                // Interior points exist exactly for face turns: none for whole-cube turns, at
                // least one for each face-turn frame.
                EXPECT_EQ(frame.interiorPoints.empty(), !faceTurn);

                // Inside the cleared area: only the shown stickers' colours, grey
                // for face turns, black and the background.
                std::set<int> seen;
                bool grey = false;
                for (int y = erased.top(); y <= erased.bottom(); ++y) {
                    for (int x = erased.left(); x <= erased.right(); ++x) {
                        const ColorCode color = colorAtPixel(image, {x, y});
                        // Black outlines and background are allowed anywhere in the cleared area.
                        if (color == 0 || color == kBackgroundColor) continue;
                        if (color == kInsideGrey) {
                            grey = true;
                            continue;
                        }
                        // ASSERT stops the test at the first unknown colour, so one bad fill does
                        // not report every pixel it covers.
                        ASSERT_EQ(slotOfColor.count(color), 1U)
                            << "stray colour " << hex(color) << " at " << x << "," << y;
                        seen.insert(slotOfColor[color]);
                    }
                }
                // Every expected sticker must appear somewhere and no other sticker may appear, so
                // hidden stickers drawn too early also fail.
                EXPECT_EQ(seen, expected);
                EXPECT_EQ(grey, faceTurn);

                // Outside it the picture before the move stays: the side views too.
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (erased.contains(x, y)) continue;
                        // ASSERT again stops at the first changed pixel outside the cleared
                        // rectangle.
                        ASSERT_EQ(image.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                    }
                }
                // Nothing leaked into the background, and no region was left unpainted.
                for (const QPoint corner : {erased.topLeft(), erased.topRight(),
                                            erased.bottomLeft(), erased.bottomRight()}) {
                    // The corners of the cleared rectangle stay background, which shows the
                    // drawing stays inside the rectangle rather than spreading to its edge.
                    EXPECT_EQ(colorAtPixel(image, corner), kBackgroundColor);
                }
                // Where two outlines meet at a sharp angle a speck of a few pixels
                // may stay unpainted; nothing bigger.
                const auto holes = testing::enclosedBackground(image, erased);
                // gtest builds the streamed message only when the check fails, so front() is only
                // reached when there are more than four holes and the vector is not empty.
                EXPECT_LE(holes.size(), 4U) << "unpainted pixels, first at " << holes.front().x()
                                            << "," << holes.front().y();
            }
        }
    }
}

// Black pixels of an outline drawn alone.
QImage outlineAlone(const std::vector<FramePolyline>& outline) {
    // A fresh surface with a default model that is never reset or redrawn; only the outline is
    // drawn onto it, so its black pixels can be compared without stickers.
    DrawingSurface surface(kCanvasWidthPx, kCanvasHeightPx);
    CubeModel none;
    CubeDrawing drawing(surface, none);
    drawFrameOutline(drawing, outline);
    return surface.image().copy();
}

std::vector<QPoint> blackPixels(const QImage& image) {
    // Collected row by row; the alpha byte is masked off by colorAtPixel before the test for zero.
    std::vector<QPoint> black;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (colorAtPixel(image, {x, y}) == 0) black.push_back({x, y});
        }
    }
    return black;
}

// The largest distance (pixels, the larger of dx and dy) from a black pixel of
// one picture to the nearest black pixel of the other, both ways.
int outlineDistance(const QImage& a, const QImage& b, int giveUpAt = 12) {
    // For each black pixel, d grows from 0 until nearBlack finds black in the other picture,
    // measuring distance by the larger of dx and dy. A pixel with no match within giveUpAt counts
    // as giveUpAt + 1 (13 by default). Two pictures with no black give 0.
    int worst = 0;
    // Measures both ways, so a line present in only one picture is caught.
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (const QPoint& p : blackPixels(*from)) {
            int d = 0;
            while (d <= giveUpAt && !nearBlack(*to, p, d)) ++d;
            worst = std::max(worst, d);
        }
    }
    return worst;
}

double distanceToOutline(QPointF p, const std::vector<FramePolyline>& outline) {
    // Starts far above any real distance, so an outline with no segment of two points gives 1e9
    // and fails any bound.
    double best = 1e9;
    for (const FramePolyline& polyline : outline) {
        for (std::size_t i = 1; i < polyline.size(); ++i) {
            // Each segment runs from a to a + d; a polyline of one point adds no segment.
            const QPointF a = polyline[i - 1], d = polyline[i] - a;
            const double length2 = QPointF::dotProduct(d, d);
            const double t =
                length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0;
            const QPointF q = a + d * t;
            best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
        }
    }
    return best;
}

// The frames built from the geometry agree with the up and down layer tables:
// the same stickers, every point of either outline within 100 twips of the
// other, and each table fill point inside the built picture of its sticker.
TEST(AnimationFrames, TheGeometryReproducesTheUpAndDownTables) {
    const Stickers stickers = distinctColoursNoGrey();
    for (const char letter : {'U', 'D'}) {
        for (const int direction : {+1, -1}) {
            // The table comes from the shared cache; `built` is computed fresh from the geometry,
            // so the two are made independently.
            const FrameSet& table = *testing::sharedFrames().frames(letter, direction);
            const FrameSet built = buildFrames(letter, direction);
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE((std::string{letter, direction > 0 ? '+' : '-'} + " frame " +
                              std::to_string(k + 1)));
                // Checks every polyline point of each outline against the other outline, in both
                // directions.
                for (const auto& [from, to] :
                     {std::pair{&table[k], &built[k]}, std::pair{&built[k], &table[k]}}) {
                    for (const FramePolyline& polyline : from->outline) {
                        for (const QPointF& point : polyline) {
                            EXPECT_LE(distanceToOutline(point, to->outline), 100)
                                << point.x() << "," << point.y();
                        }
                    }
                }
                // The same bound in pixels: 100 / 15 is integer division, so it is 6 pixels (100
                // twips is about 6.7 pixels).
                EXPECT_LE(
                    outlineDistance(outlineAlone(table[k].outline), outlineAlone(built[k].outline)),
                    100 / 15);

                std::set<int> tableSlots, builtSlots;
                for (const FrameSticker& s : table[k].stickers) tableSlots.insert(s.slot);
                for (const FrameSticker& s : built[k].stickers) builtSlots.insert(s.slot);
                EXPECT_EQ(tableSlots, builtSlots);

                // The built frame drawn; the table's points must land in the right regions.
                AnimationStage stage(stickers);
                // Draws the built frame on a stage reset with distinct colours, then reads each
                // table fill point, which is an offset from mainOrigin, to check it lands in its
                // own sticker's region.
                stage.animation.drawFrame(letter, built[k]);
                for (const FrameSticker& s : table[k].stickers) {
                    EXPECT_EQ(hex(colorAtTwips(stage.surface.image(), mainOrigin + s.offset)),
                              hex(stickers[s.slot]))
                        << "slot " << s.slot;
                }
            }
        }
    }
}

// For a plus/minus pair the outlines run in reverse order. Index 3 - k pairs minus frame 1 with
// plus frame 3, frame 2 with frame 2, and frame 3 with plus frame 1. One pixel is allowed for
// rounding.
TEST(AnimationFrames, FrameKOfMinusHasTheOutlineOfFrameFourMinusKOfPlus) {
    for (const char letter : {'U', 'D', 'F', 'B', 'R', 'L', 'X', 'Y', 'Z'}) {
        const FrameSet& plus = *testing::sharedFrames().frames(letter, +1);
        const FrameSet& minus = *testing::sharedFrames().frames(letter, -1);
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(std::string{letter} + " frame " + std::to_string(k));
            EXPECT_LE(outlineDistance(outlineAlone(minus[k - 1].outline),
                                      outlineAlone(plus[3 - k].outline)),
                      1);
        }
    }
}

// The mirror x -> -x about mainOrigin exchanges X and Z, and with them these
// stickers; U1, U4, D2 and D3 stay.
Stickers mirroredStickers(const Stickers& stickers) {
    // Each pair is swapped once on a copy, so applying the mirror twice gives back the original
    // stickers.
    const std::pair<const char*, const char*> swaps[] = {
        {"F1", "R3"}, {"F2", "R4"}, {"F3", "R1"}, {"F4", "R2"}, {"B1", "L3"},
        {"B2", "L4"}, {"B3", "L1"}, {"B4", "L2"}, {"U2", "U3"}, {"D1", "D4"}};
    Stickers result = stickers;
    for (const auto& [a, b] : swaps) {
        std::swap(result[slotNamed(a)], result[slotNamed(b)]);
    }
    return result;
}

TEST(AnimationFrames, MirrorPairsShowMirroredPictures) {
    const std::pair<const char*, const char*> pairs[] = {{"U+", "U-"}, {"D+", "D-"}, {"X+", "X-"},
                                                         {"F-", "R+"}, {"F+", "R-"}, {"B-", "L+"},
                                                         {"B+", "L-"}, {"Y-", "Z+"}, {"Y+", "Z-"}};
    const Stickers stickers = distinctColoursNoGrey();
    // Integer division truncates. Were mainOrigin.x() 3000 twips, mirrorSum would be 401, so pixel
    // 200 and pixel 201 swap places.
    const int mirrorSum = 2 * mainOrigin.x() / 15 + 1;  // pixel x -> mirrorSum - x
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        AnimationStage first(stickers);
        first.animation.animateMove(std::string_view(a, 1), std::string_view(a + 1, 1));
        AnimationStage second(mirroredStickers(stickers));
        second.animation.animateMove(std::string_view(b, 1), std::string_view(b + 1, 1));
        ASSERT_EQ(first.frames.size(), 3U);
        ASSERT_EQ(second.frames.size(), 3U);
        // Only the area both moves clear is compared; outside it each picture keeps its own side
        // views.
        const QRect area = erasedPixels(a[0]) & erasedPixels(b[0]);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k + 1));
            const QImage& left = first.frames[k].image;
            const QImage& right = second.frames[k].image;
            QImage flipped = left.copy();
            for (int y = 0; y < left.height(); ++y) {
                for (int x = 0; x < left.width(); ++x) {
                    const int mx = mirrorSum - x;
                    // Source pixels that fall off the image are treated as background.
                    flipped.setPixel(x, y,
                                     mx >= 0 && mx < left.width() ? left.pixel(mx, y)
                                                                  : toQRgb(kBackgroundColor));
                }
            }
            int differing = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QPoint p(x, y);
                    // Pixels within 2 of black in either picture are skipped, because a mirrored
                    // outline may land a pixel to one side. Fill colours are compared everywhere
                    // else.
                    if (nearBlack(flipped, p, 2) || nearBlack(right, p, 2)) continue;
                    if (flipped.pixel(p) != right.pixel(p)) ++differing;
                }
            }
            EXPECT_EQ(differing, 0);
            // The area is copied onto background canvases so outlineDistance compares only the
            // outlines inside it.
            QImage flippedArea(right.size(), QImage::Format_RGB32);
            flippedArea.fill(toQRgb(kBackgroundColor));
            QImage rightArea = flippedArea.copy();
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    flippedArea.setPixel(x, y, flipped.pixel(x, y));
                    rightArea.setPixel(x, y, right.pixel(x, y));
                }
            }
            EXPECT_LE(outlineDistance(flippedArea, rightArea), 1);
        }
    }
}

TEST(TurnAnimation, NothingIsDrawnForQuietModeOrMovesOutsideTheNotation) {
    struct Case {
        const char* name;
        std::string letter, modifier;
        bool quiet;
    };
    // Quiet mode draws nothing for any move. In the other cases the letter or modifier is lower
    // case, unknown, empty or longer than one character, and nothing is drawn for them either.
    const Case cases[] = {
        {"quiet U+", "U", "+", true},      {"quiet X2", "X", "2", true},
        {"lower case", "u", "+", false},   {"unknown letter", "M", "+", false},
        {"empty letter", "", "+", false},  {"empty modifier", "R", "", false},
        {"modifier 3", "R", "3", false},   {"modifier blank", "F", " ", false},
        {"two letters", "UD", "+", false}, {"two modifiers", "U", "++", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, so one case's drawing cannot hide another's.
        AnimationStage stage(solvedCube().stickers);
        stage.flags.quietMode = c.quiet;
        const QImage before = stage.surface.image().copy();
        stage.animation.animateMove(c.letter, c.modifier);
        EXPECT_TRUE(stage.pauses.empty());
        // Comparing the whole image also catches drawing that recorded no pause.
        EXPECT_EQ(stage.surface.image(), before);
    }
    // Each routine draws only its own letters.
    AnimationStage stage(solvedCube().stickers);
    const QImage before = stage.surface.image().copy();
    // Each call gets a letter from another routine's family, so each of the four routines must
    // return without drawing or pausing.
    stage.animation.animateUD("F", "+");
    stage.animation.animateFB("R", "+");
    stage.animation.animateRL("X", "-");
    stage.animation.animateXYZ("U", "2");
    EXPECT_TRUE(stage.pauses.empty());
    EXPECT_EQ(stage.surface.image(), before);
}

TEST(TurnAnimation, ATwoIsDrawnLikeAPlusAndPausesForTheChosenDelay) {
    for (const char letter : {'U', 'D', 'F', 'B', 'R', 'L', 'X', 'Y', 'Z'}) {
        SCOPED_TRACE(letter);
        // A scrambled state, so the stickers are not grouped by face colour and a wrong mapping
        // would show.
        const Stickers state = testing::stateAfter("R+U-F+").stickers;
        AnimationStage plus(state), two(state);
        // The same non-default delay on both stages; the pauses must follow the flag rather than a
        // fixed value.
        plus.flags.animDelayMs = 25;
        two.flags.animDelayMs = 25;
        plus.animation.animateMove(std::string{letter}, "+");
        two.animation.animateMove(std::string{letter}, "2");
        ASSERT_EQ(two.frames.size(), 3U);
        EXPECT_EQ(two.pauses, std::vector<int>(3, 25));
        // A "2" must draw pixel for pixel the same three frames as a "+".
        for (int k = 0; k < 3; ++k) EXPECT_EQ(two.frames[k].image, plus.frames[k].image);
    }
}

// Points of the solved cube's frames that the pictures are known by.
TEST(TurnAnimation, TheSolvedCubeFramesLookAsDescribed) {
    // Frames are counted from 1; the probe reads frames[frame - 1].
    struct Probe {
        const char* move;
        int frame;
        QPoint offset;  // from mainOrigin
        ColorCode color;
        const char* what;
    };
    const Probe probes[] = {
        {"U+", 2, {-425, 385}, colorW, "white rectangle, upper row"},
        {"U+", 2, {425, 385}, colorW, "white rectangle, upper row"},
        {"U+", 2, {-425, 815}, colorW, "white rectangle, lower row"},
        {"U+", 2, {425, 815}, colorW, "white rectangle, lower row"},
        {"U+", 2, {-425, 1380}, colorB, "blue band"},
        {"U+", 2, {425, 1380}, colorB, "blue band"},
        {"U+", 2, {-700, 2000}, colorR, "lower block, front"},
        {"U+", 2, {700, 2000}, colorB, "lower block, right"},
        {"U+", 2, {-1050, 1300}, kInsideGrey, "left grey corner"},
        {"U+", 2, {1050, 1300}, kInsideGrey, "right grey corner"},
        {"U+", 2, {0, 1820}, kInsideGrey, "front grey corner"},
        {"U+", 2, {-1300, 1300}, kBackgroundColor, "beside the cube"},
        {"U+", 2, {-1000, 600}, kBackgroundColor, "beside the layer"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::string(probe.move) + " frame " + std::to_string(probe.frame) + ": " +
                     probe.what);
        AnimationStage stage(solvedCube().stickers);
        stage.animation.animateMove(std::string_view(probe.move, 1),
                                    std::string_view(probe.move + 1, 1));
        EXPECT_EQ(hex(colorAtTwips(stage.frames[probe.frame - 1].image, mainOrigin + probe.offset)),
                  hex(probe.color));
    }

    // Hidden stickers that come into view in the last frame, and the side of
    // the turning layer they show on: right of or above its other stickers.
    struct Arrival {
        const char* move;
        const char* stickers;
        const char* others;
        // Image y grows downward, so "on top" means a smaller y than every other turning sticker.
        bool right;  // else on top
    };
    const Arrival arrivals[] = {
        {"U+", "B1 B3", "U R1 R3", true},
        {"D-", "B2 B4", "R2 R4", true},
        {"L+", "B1 B2", "U1 U3", false},
    };
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.move);
        AnimationStage stage(solvedCube().stickers);
        const QImage before = stage.surface.image().copy();
        stage.animation.animateMove(std::string_view(arrival.move, 1),
                                    std::string_view(arrival.move + 1, 1));
        const CapturedFrame& last = stage.frames.at(2);
        for (const int slot : slotsNamed(arrival.stickers)) {
            const QPoint point = last.stickerPoints[slot];
            // In the solved cube each arriving sticker must show colorO in the last frame.
            EXPECT_EQ(hex(colorAtTwips(last.image, point)), hex(colorO));
            for (const int other : slotsNamed(arrival.others)) {
                const QPoint otherPoint = last.stickerPoints[other];
                if (arrival.right) {
                    EXPECT_GT(point.x(), otherPoint.x()) << slot << " / " << other;
                } else {
                    EXPECT_LT(point.y(), otherPoint.y()) << slot << " / " << other;
                }
            }
        }
        // The side views keep green, orange and yellow in every frame.
        for (const CapturedFrame& frame : stage.frames) {
            for (const char* name :
                 {"L1", "L2", "L3", "L4", "B1", "B2", "B3", "B4", "D1", "D2", "D3", "D4"}) {
                // Side-view standard points must keep the colour they had before the move, in
                // every frame.
                const QPoint standard = kStandardStickerPlaces[slotNamed(name)].point();
                EXPECT_EQ(colorAtTwips(frame.image, standard), colorAtTwips(before, standard))
                    << name;
            }
        }
    }
}

// The main window's part in a move: animate, turn, redraw, pause.
class DrawingEffects : public InterpreterEffects {
  public:
    // Holds references only; the drawing, animation and surface must outlive it.
    DrawingEffects(CubeDrawing& drawing, TurnAnimation& animation, DrawingSurface& surface)
        : drawing_(drawing), animation_(animation), surface_(surface) {}
    void animateMove(std::string_view letter, std::string_view modifier) override {
        animation_.animateMove(letter, modifier);
    }
    void redraw() override { drawing_.redrawAfterMove(); }
    // The delay is ignored; each wait records the picture shown at that moment.
    void waitMs(int) override { shots.push_back(surface_.image().copy()); }

    std::vector<QImage> shots;

  private:
    CubeDrawing& drawing_;
    TurnAnimation& animation_;
    DrawingSurface& surface_;
};

QImage stillPicture(const Stickers& stickers) {
    AnimationStage stage(stickers);
    return stage.surface.image().copy();
}

std::vector<QImage> framesOf(const Stickers& stickers, const char* move) {
    AnimationStage stage(stickers);
    stage.animation.animateMove(std::string_view(move, 1), std::string_view(move + 1, 1));
    std::vector<QImage> images;
    for (const CapturedFrame& frame : stage.frames) images.push_back(frame.image);
    return images;
}

TEST(TurnAnimation, AHalfTurnShowsTwoQuarterTurnsThroughTheInterpreter) {
    const Stickers start = distinctColoursNoGrey();
    DrawingSurface surface(kCanvasWidthPx, kCanvasHeightPx);
    CubeModel cube;
    cube.live.stickers = start;
    CubeDrawing drawing(surface, cube);
    drawing.redrawReset();
    AppFlags flags;
    TurnRecord record;
    std::vector<QImage> shots;
    // The animation must exist before `effects`, which holds a reference to it. Its pause callback
    // therefore reaches `effects` through this pointer, set once `effects` exists.
    DrawingEffects* effectsRef = nullptr;
    TurnAnimation animation(drawing, surface, flags, testing::sharedFrames(), [&](int) {
        if (effectsRef != nullptr) effectsRef->shots.push_back(surface.image().copy());
    });
    DrawingEffects effects(drawing, animation, surface);
    effectsRef = &effects;
    // The interpreter drives the whole move: animation pauses and waitMs calls both add to
    // effects.shots.
    FormulaInterpreter(cube, flags, record, effects).runFormula("U2");

    CubeState begin;
    begin.stickers = start;
    const Stickers halfway = testing::stateAfter("U+", begin).stickers;
    const Stickers end = testing::stateAfter("U2", begin).stickers;
    // The expected sequence: three U+ frames from the start, the still halfway picture, three U+
    // frames from halfway, then the still final picture, eight pictures in all.
    std::vector<QImage> expected = framesOf(start, "U+");
    expected.push_back(stillPicture(halfway));
    for (const QImage& image : framesOf(halfway, "U+")) expected.push_back(image);
    expected.push_back(stillPicture(end));

    ASSERT_EQ(effects.shots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(effects.shots[i], expected[i]) << "picture " << i + 1;
    }
    // Pictures 1 and 5 are the first frames of the two quarter turns; they must differ because the
    // second starts from the turned colours.
    EXPECT_NE(effects.shots[0], effects.shots[4]) << "the second turn shows the moved colours";
    EXPECT_EQ(cube.live.stickers, end);
}

}  // namespace
}  // namespace tekora
