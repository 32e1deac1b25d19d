// The drawing at the screen's resolution. At scale 1 every pixel stays as it
// was (pinned by checksums of the pictures and of every animation frame); at
// 1.25, 1.5 and 2 the picture has the same geometry in twips, drawn with that
// many more pixels: each image pixel shows what the scale-1 picture shows at
// the same place, wherever that is not within two pixels of a change of
// colour, and every black pixel lies on a scale-1 outline.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/cube_drawing.h"
#include "display/drawing_surface.h"
#include "display/geometry.h"
#include "display/pixel_probe.h"
#include "display/shared_frames.h"
#include "display/turn_animation.h"
#include "model/cube_state.h"

namespace tekora {
namespace {

using testing::hex;
using testing::PixelRows;

// The main window's drawing area in pixels.
constexpr int kAreaWidthPx = 765;
constexpr int kAreaHeightPx = 465;

// Every slot its own colour, none of them grey, black or the background.
Stickers distinctScaledColours() {
    Stickers stickers{};
    for (int slot = 0; slot < kSlotCount; ++slot) stickers[slot] = 0x1020A0 + 0x050903 * slot;
    return stickers;
}

std::uint64_t checksum(const QImage& image) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            hash ^= row[x] & 0xFFFFFF;
            hash *= 1099511628211ULL;
        }
    }
    return hash;
}

// A cube drawn on a surface, animated with a pause that keeps each frame.
struct ScaledStage {
    explicit ScaledStage(double scale = 1.0) : surface(makeSurface(scale)) {
        cube.live.stickers = distinctScaledColours();
        drawing.redrawReset();
    }
    static DrawingSurface makeSurface(double scale) {
        if (scale == 1.0) return DrawingSurface(kAreaWidthPx, kAreaHeightPx);
        return DrawingSurface(kAreaWidthPx, kAreaHeightPx, scale);
    }
    // The three frames of a quarter turn, then the picture after it.
    std::vector<QImage> animate(const std::string& move) {
        frames.clear();
        animation.animateMove(move.substr(0, 1), move.substr(1, 1));
        drawing.redrawAfterMove();
        frames.push_back(surface.image().copy());
        return frames;
    }

    DrawingSurface surface;
    CubeModel cube;
    CubeDrawing drawing{surface, cube};
    AppFlags flags;
    std::vector<QImage> frames;
    TurnAnimation animation{drawing, surface, flags, testing::sharedFrames(),
                            [this](int) { frames.push_back(surface.image().copy()); }};
};

const char* const kMoves[] = {"U+", "U-", "D+", "D-", "F+", "F-", "B+", "B-", "R+",
                              "R-", "L+", "L-", "X+", "X-", "Y+", "Y-", "Z+", "Z-"};

// Checksums of the pictures at scale 1, taken before the drawing learnt to
// scale: the reset picture, then for each move its three frames and the
// picture after it (the stickers keep their colours, so that picture is the
// reset picture again).
struct Pinned {
    const char* move;
    std::uint64_t frames[3];
};

constexpr std::uint64_t kResetPicture = 0xaadc4f494533f8e5ULL;
constexpr Pinned kPinned[] = {
    {"U+", {0x49a7ded9a981ad8fULL, 0xb3c82e5069481951ULL, 0x60a730ca46640407ULL}},
    {"U-", {0xdedfee7ee5519727ULL, 0xeb5305a58162c5f5ULL, 0x10bfa253d261025bULL}},
    {"D+", {0x9463d4b3be1242f9ULL, 0xcf2e1306cb7a6237ULL, 0xa0f733f6de74177aULL}},
    {"D-", {0x5f9c557db603e9eaULL, 0x4c29d45b1c6f4e07ULL, 0x51e88db02f3f7da1ULL}},
    {"F+", {0xb85e52e5871f8ce6ULL, 0xce7b07181b9d9d48ULL, 0x1f11c05997bb9008ULL}},
    {"F-", {0x27923230a2544ff8ULL, 0x1d4014969e1a575eULL, 0xf188d397a66b0fe5ULL}},
    {"B+", {0xafc1fef1d0bbb27eULL, 0x5175c974894afa0fULL, 0x23da8817b018fa8fULL}},
    {"B-", {0xb66c989a201e974bULL, 0x6bfac2c7e440a8c7ULL, 0xb7498cb62c2243b1ULL}},
    {"R+", {0xfff46a3f55f9f8b2ULL, 0xeb3dfa0b29734602ULL, 0x4bf4f971b2ffd258ULL}},
    {"R-", {0xbf1fe83c45cc72b4ULL, 0x7302401230d70fdbULL, 0x157d7d23d1c47e4dULL}},
    {"L+", {0xfa59767904feaa13ULL, 0x53ebd22361404bb1ULL, 0x0d904d5de8b605e3ULL}},
    {"L-", {0xf57549901b153217ULL, 0xba8c6a7c14a9887eULL, 0x9a10a9cdd37010e6ULL}},
    {"X+", {0x4a384c53329ec489ULL, 0xa5e11affb482ae53ULL, 0x0df5fa24e0e29d6bULL}},
    {"X-", {0x45f6e1bd64df4bfaULL, 0xb657683033fda3afULL, 0x678616995a812244ULL}},
    {"Y+", {0xf39cc630b7302dddULL, 0xf96bd4ea6709ed42ULL, 0x76b1c802db5be324ULL}},
    {"Y-", {0x69d876d0d05ef1c6ULL, 0xd8b33759bb80a5fcULL, 0x45e062eddfc4e266ULL}},
    {"Z+", {0xe2e2649095eb8972ULL, 0xf93b32f1ce65866eULL, 0x4e58d35b5f3e7320ULL}},
    {"Z-", {0xa1424e598803efa1ULL, 0x7c5e921367ab3c73ULL, 0xdaf3011b439cb1b2ULL}},
};

TEST(SurfaceScale, AtScaleOneEveryPixelStaysAsItWas) {
    ScaledStage stage;
    EXPECT_EQ(checksum(stage.surface.image()), kResetPicture);
    for (const Pinned& pinned : kPinned) {
        SCOPED_TRACE(pinned.move);
        const std::vector<QImage> frames = stage.animate(pinned.move);
        ASSERT_EQ(frames.size(), 4U);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(checksum(frames[i]), pinned.frames[i]) << "frame " << i;
        EXPECT_EQ(checksum(frames[3]), kResetPicture);
    }
}

// For each pixel of the scale-1 picture: its colour when the square of side
// 2r + 1 around it has that colour throughout (else none), and whether that
// square holds a black pixel.
// (Plain loops over raw rows: under the sanitizers, at -O1, a helper call per
// pixel made this the slowest test of the build.)
struct Neighbourhood {
    Neighbourhood(const PixelRows& image, int r) : width(image.width()), height(image.height()) {
        const std::size_t n = static_cast<std::size_t>(width) * height;
        std::vector<char> rowUniform(n, 0), rowBlack(n, 0);
        uniform.assign(n, 0);
        black.assign(n, 0);
        const QRgb outline = toQRgb(kOutlineColor);
        // A neighbour past the edge is the edge pixel, already inside the span.
        for (int y = 0; y < height; ++y) {
            const QRgb* row = image.row(y);
            char* uniformOut = rowUniform.data() + index(0, y);
            char* blackOut = rowBlack.data() + index(0, y);
            for (int x = 0; x < width; ++x) {
                const int from = x - r < 0 ? 0 : x - r;
                const int to = x + r > width - 1 ? width - 1 : x + r;
                bool same = true, dark = false;
                for (int xx = from; xx <= to; ++xx) {
                    same = same && row[xx] == row[x];
                    dark = dark || row[xx] == outline;
                }
                uniformOut[x] = same;
                blackOut[x] = dark;
            }
        }
        for (int y = 0; y < height; ++y) {
            const int from = y - r < 0 ? 0 : y - r;
            const int to = y + r > height - 1 ? height - 1 : y + r;
            const QRgb* row = image.row(y);
            for (int x = 0; x < width; ++x) {
                bool same = true, dark = false;
                for (int yy = from; yy <= to; ++yy) {
                    same = same && rowUniform.data()[index(x, yy)] && image.row(yy)[x] == row[x];
                    dark = dark || rowBlack.data()[index(x, yy)];
                }
                uniform.data()[index(x, y)] = same;
                black.data()[index(x, y)] = dark;
            }
        }
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    int width, height;
    std::vector<char> uniform, black;
};

// Compares a picture drawn at `scale` with the same picture at scale 1;
// returns how many image pixels differ.
int differences(const QImage& scaled, const QImage& plain, double scale, const std::string& what) {
    const PixelRows seenPixels(scaled);
    const PixelRows plainPixels(plain);
    const Neighbourhood near(plainPixels, 2);
    const QRgb outline = toQRgb(kOutlineColor);
    const char* uniform = near.uniform.data();
    const char* black = near.black.data();
    int wrong = 0;
    for (int y = 0; y < scaled.height(); ++y) {
        const int py = std::min(near.height - 1, static_cast<int>((y + 0.5) / scale));
        const QRgb* seenRow = seenPixels.row(y);
        const QRgb* plainRow = plainPixels.row(py);
        for (int x = 0; x < scaled.width(); ++x) {
            const int fromScaled = static_cast<int>((x + 0.5) / scale);
            const int px = fromScaled > near.width - 1 ? near.width - 1 : fromScaled;
            const QRgb seen = seenRow[x];
            const std::size_t at = near.index(px, py);
            const bool sameAsPlain = !uniform[at] || seen == plainRow[px];
            const bool blackOnOutline = seen != outline || black[at];
            if (sameAsPlain && blackOnOutline) continue;
            if (++wrong <= 3) {
                ADD_FAILURE() << what << ": image pixel (" << x << ", " << y << ") shows "
                              << hex(toColorCode(seen)) << ", the plain picture "
                              << hex(toColorCode(plainRow[px])) << " at (" << px << ", " << py
                              << ")";
            }
        }
    }
    return wrong;
}

class ScaledSurface : public ::testing::TestWithParam<double> {};

TEST_P(ScaledSurface, SameGeometryAtTheScreensResolution) {
    const double scale = GetParam();
    ScaledStage plain;
    ScaledStage scaled(scale);
    const QImage& image = scaled.surface.image();
    ASSERT_EQ(image.width(), static_cast<int>(std::ceil(kAreaWidthPx * scale)));
    ASSERT_EQ(image.height(), static_cast<int>(std::ceil(kAreaHeightPx * scale)));
    EXPECT_EQ(scaled.surface.logicalSize(), QSize(kAreaWidthPx, kAreaHeightPx));

    // Every sticker's fill point shows its colour, and the corners of the
    // main view are black.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QPoint p = scaled.drawing.stickerPoints[slot];
        const QPoint pixel(scaled.surface.toImagePixel(p.x()), scaled.surface.toImagePixel(p.y()));
        EXPECT_EQ(toColorCode(image.pixel(pixel)), distinctScaledColours()[slot])
            << "slot " << slot;
    }
    for (const Vec3 corner : {Vec3{-1, 1, -1}, Vec3{1, 1, 1}, Vec3{-1, -1, 1}, Vec3{1, -1, 1}}) {
        const QPointF p = QPointF(mainOrigin) + projectOffset(corner);
        const QPoint pixel(scaled.surface.toImagePixel(p.x()), scaled.surface.toImagePixel(p.y()));
        EXPECT_EQ(toColorCode(image.pixel(pixel)), kOutlineColor);
    }
    // Lines are 2 window pixels wide: 2 x scale image pixels (at least 2).
    {
        const int x = scaled.surface.toImagePixel(mainOrigin.x() - 1200);  // F's left edge
        const int y = scaled.surface.toImagePixel(mainOrigin.y() + 1300);
        int width = 0;
        for (int dx = -6; dx <= 6; ++dx) width += image.pixel(x + dx, y) == toQRgb(kOutlineColor);
        EXPECT_EQ(width, std::max(2, static_cast<int>(std::lround(2 * scale))));
    }

    EXPECT_EQ(differences(image, plain.surface.image(), scale, "reset picture"), 0);
    for (const char* move : kMoves) {
        const std::vector<QImage> plainFrames = plain.animate(move);
        const std::vector<QImage> scaledFrames = scaled.animate(move);
        ASSERT_EQ(plainFrames.size(), scaledFrames.size());
        for (std::size_t i = 0; i < plainFrames.size(); ++i) {
            const std::string what = std::string(move) + " frame " + std::to_string(i);
            EXPECT_EQ(differences(scaledFrames[i], plainFrames[i], scale, what), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledSurface, ::testing::Values(1.25, 1.5, 2.0),
                         [](const auto& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
}  // namespace tekora
