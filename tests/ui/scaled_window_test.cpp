// The main window on a screen scaled by 2 (QT_SCALE_FACTOR=2): the cube and
// the pictures are drawn with the screen's pixels, not stretched from a
// picture of half the size. Screenshots go to the folder named by
// TEKORA_SHOT_DIR, when set, for looking at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cmath>

#include "display/cube_canvas.h"
#include "display/drawing_surface.h"
#include "display/geometry.h"
#include "main_window_fixture.h"
#include "model/cube_fixture.h"
#include "ui/click_label.h"

namespace tekora {
namespace {

using testing::hex;
using testing::kFillPoints;
using testing::stateAfter;

constexpr double kScale = 2.0;

QPoint screenPixel(QPointF twips) {
    return {static_cast<int>(std::lround(twips.x() * kScale / 15)),
            static_cast<int>(std::lround(twips.y() * kScale / 15))};
}

// 2 x 2 blocks of screen pixels (aligned to window pixels) whose four pixels
// differ: a picture stretched from window pixels has none.
int mixedBlocks(const QImage& image, const QRect& area) {
    int mixed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p) {
                ++mixed;
            }
        }
    }
    return mixed;
}

void keepShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("TEKORA_SHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + QLatin1String(name));
}

class ScaledWindowTest : public testing::MainWindowFixture {};

TEST_F(ScaledWindowTest, CubeIsDrawnWithTheScreensPixels) {
    ASSERT_EQ(window().canvas().devicePixelRatioF(), kScale) << "QT_SCALE_FACTOR not in effect";
    EXPECT_EQ(window().surface().scale(), kScale);
    window().runFormula(std::string("R+U-"));
    const QImage shot = picture();
    keepShot(window().grab().toImage(), "scale2-main-window.png");
    ASSERT_EQ(shot.size(), QSize(765, 465) * 2);

    // Fill points: the colours the moves leave, at their places in twips.
    const Stickers expected = stateAfter("R+U-").stickers;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QPoint p = screenPixel(kFillPoints[slot].twips);
        EXPECT_EQ(hex(toColorCode(shot.pixel(p)) & 0xFFFFFF), hex(expected[slot]))
            << kFillPoints[slot].slot;
    }
    // Outline: black at the corners of the main view, two window pixels
    // (four screen pixels) wide on the front face's left edge, with the
    // background and the sticker on either side.
    for (const Vec3 corner : {Vec3{-1, 1, -1}, Vec3{1, 1, 1}, Vec3{-1, -1, 1}, Vec3{1, -1, 1}}) {
        const QPoint p = screenPixel(QPointF(mainOrigin) + projectOffset(corner));
        EXPECT_EQ(hex(toColorCode(shot.pixel(p)) & 0xFFFFFF), hex(kOutlineColor));
    }
    const QPoint edge = screenPixel(QPointF(mainOrigin.x() - 1200, mainOrigin.y() + 1300));
    for (int dx = 0; dx < 4; ++dx) {
        EXPECT_EQ(hex(toColorCode(shot.pixel(edge + QPoint(dx, 0))) & 0xFFFFFF), hex(kOutlineColor))
            << dx;
    }
    EXPECT_EQ(hex(toColorCode(shot.pixel(edge + QPoint(-1, 0))) & 0xFFFFFF), hex(kBackgroundColor));
    EXPECT_EQ(hex(toColorCode(shot.pixel(edge + QPoint(4, 0))) & 0xFFFFFF),
              hex(expected[6]));  // F3

    // The slanted edges step by single screen pixels.
    const QRect cube(screenPixel({3500, 1100}), screenPixel({6100, 4000}));
    EXPECT_GT(mixedBlocks(shot, cube), 100);
}

TEST_F(ScaledWindowTest, AnimationFramesAreDrawnWithTheScreensPixels) {
    ASSERT_EQ(window().surface().image().size(), QSize(765, 465) * 2);
    window().flags().animEnabled = true;
    window().flags().animDelayMs = 1;
    int frames = 0;
    int mixed = 0;
    const QRect cube(screenPixel({3500, 1100}), screenPixel({6100, 4000}));
    QObject probe;
    // Each pause of the animation: look at the surface as it is.
    auto* timer = new QTimer(&probe);
    QObject::connect(timer, &QTimer::timeout, [&] {
        ++frames;
        mixed = std::max(mixed, mixedBlocks(window().surface().image(), cube));
    });
    timer->start(0);
    window().runFormula(std::string("F+"));
    timer->stop();
    ASSERT_GT(frames, 0);
    EXPECT_GT(mixed, 100);
    keepShot(window().surface().image(), "scale2-after-F.png");
}

TEST_F(ScaledWindowTest, PicturesAreDrawnWithTheScreensPixels) {
    for (MovePictureLabel* picture : {window().turnArrow(4), window().rotationArrow(0)}) {
        SCOPED_TRACE(picture->move());
        const QPixmap pixmap = picture->pixmap();
        EXPECT_EQ(pixmap.devicePixelRatio(), kScale);
        EXPECT_EQ(pixmap.size(), picture->size() * 2);
        const QImage image = pixmap.toImage();
        EXPECT_GT(mixedBlocks(image, image.rect()), 20);
    }
    keepShot(window().turnArrow(4)->grab().toImage(), "scale2-arrow-U+.png");
}

}  // namespace
}  // namespace tekora

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
