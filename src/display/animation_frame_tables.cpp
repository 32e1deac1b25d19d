/*
 * Builds the three-frame animation of a turn of the up or down layer from hand-placed points, and
 * looks up the dark grey interior points shown in each letter's frames. Each frame joins an
 * outline of polylines, moving stickers at listed positions, resting stickers at their standard
 * offsets, and its interior points. A negative direction reuses the positive outlines in reverse
 * order, with the quarter-way outline mirrored across x = 0. The namespace-scope tables are built
 * in the order they are defined, so kRestingUpLayer and kOutlineC must stay above the tables built
 * from them.
 */
#include "display/animation_frame_tables.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "display/geometry.h"
#include "model/cube_state.h"

namespace tekora {
namespace {

// ---------------------------------------------------------------------------
// The up and down layer frames, point by point.

FramePolyline mirrored(const FramePolyline& polyline) {
    // Flips each point across the vertical axis and leaves y alone, so {470, 50} becomes {-470,
    // 50}; point order is kept.
    FramePolyline result;
    for (const QPointF& p : polyline) result.push_back({-p.x(), p.y()});
    return result;
}

// Mirrors each polyline in turn and keeps their order, so the numbering in the outline comments
// still applies to the result.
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

// The seven resting up layer polylines come first, so the down layer's own polylines start at
// index kRestingUpLayer.size(); the mirrored outline below relies on that split.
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

// Takes only the down layer part of kOutlineC (everything after the resting polylines), mirrors
// it, and puts the unmirrored resting up layer back in front. Mirroring all of kOutlineC would
// flip the resting layer too.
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

// Pairs each listed slot with the offset of its standard place, so a resting sticker is drawn
// where it sits when no turn is running; the order of the list is kept.
std::vector<FrameSticker> standardOffsets(std::initializer_list<int> slotList) {
    std::vector<FrameSticker> result;
    for (const int slot : slotList) {
        result.push_back({slot, kStandardStickerPlaces[slot].offset});
    }
    return result;
}

// The braces fill AnimationFrame's members in declaration order: outline, stickers, interior.
// Resting stickers are appended after the moving ones.
AnimationFrame tableFrame(const std::vector<FramePolyline>& outline,
                          std::vector<FrameSticker> moving,
                          const std::vector<FrameSticker>& resting, std::vector<QPoint> interior) {
    AnimationFrame frame{outline, std::move(moving), std::move(interior)};
    frame.stickers.insert(frame.stickers.end(), resting.begin(), resting.end());
    return frame;
}

// Slot numbers for index 1 to 4 of each face, used as sticker keys in the frame tables below.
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
    // Matched together with direction in interiorPointsOf.
    char letter;
    int direction;
    // Points of frames 1, 2 and 3 at array indices 0, 1 and 2.
    std::array<std::vector<QPoint>, 3> frames;
};

// These three cut points are reused unchanged for every frame of U, F and R in both directions.
const std::vector<QPoint> kUpCut{{1150, 1300}, {-1150, 1300}, {0, 1850}};
const std::vector<QPoint> kFrontCut{{-570, 370}, {550, 950}, {560, 2240}};
const std::vector<QPoint> kRightCut{{570, 370}, {-550, 950}, {-560, 2240}};

// For D, B and L the -1 row lists the +1 frames in reverse order, so ('D', -1) frame 1 equals
// ('D', +1) frame 3. The search is linear and stops at the first row that matches.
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

}  // namespace

// F2, F4, R2 and R4 stay still in every frame. Any direction that is not positive, including 0,
// gets the negative set below. The positive frames use kOutlineA, kOutlineB and then mirrored
// kOutlineA, and each moving sticker has its own position per frame.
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
    // Same outlines in reverse order. In the last frame L1 and L3 show on the left, where the
    // positive third frame shows B1 and B3.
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

// The whole visible up layer and F1, F3, R1, R3 stay still. Unlike upFrames, the interior points
// come from the table, and they change from frame to frame.
FrameSet downFrames(int direction) {
    const auto resting = standardOffsets({U1, U2, U3, U4, F1, F3, R1, R3});
    // Looks up row 'D' with this direction. A direction other than +1 or -1, such as 0, matches no
    // row, so its frames get the negative outlines but no interior points.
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
    // Negative direction: mirrored quarter outline, then the half outline, then kOutlineC. In the
    // last frame B2 and B4 come into view.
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

// Returns a copy of the points from the first row whose letter and direction match exactly.
// Letters are stored upper case only, so 'd' finds nothing. For example, ('D', -1, 1) gives {-450,
// 1750} and {1000, 1500}.
std::vector<QPoint> interiorPointsOf(char letter, int direction, int frame) {
    for (const InteriorRow& row : kInteriorRows) {
        // The frame check sits inside the loop, so a frame outside 1 to 3 skips every row and
        // returns an empty list.
        if (row.letter == letter && row.direction == direction && frame >= 1 && frame <= 3) {
            // Turns frame 1 to 3 into array index 0 to 2; the range check above keeps the index in
            // bounds.
            return row.frames[frame - 1];
        }
    }
    return {};
}

}  // namespace tekora
