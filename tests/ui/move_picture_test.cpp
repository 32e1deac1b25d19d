// The program's pictures of single moves, read back as pixels.

#include "ui/pictures/move_picture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

namespace tekora {
namespace {

struct Census {
    int white = 0, red = 0, blue = 0, interior = 0, dark = 0;
};

// Counts the pixels near each colour of the picture inside rows [top, bottom).
Census census(const QImage& image, int top, int bottom) {
    Census c;
    const auto near = [](QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) < 24 && std::abs(qGreen(p) - g) < 24 &&
               std::abs(qBlue(p) - b) < 24;
    };
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (near(p, 255, 255, 255)) ++c.white;
            if (near(p, 0xE0, 0, 0)) ++c.red;
            if (near(p, 0, 0, 255)) ++c.blue;
            if (p == qRgb(0x40, 0x40, 0x40)) ++c.interior;
            if (qGray(p) < 60) ++c.dark;
        }
    }
    return c;
}

TEST(MovePicture, ShowsTheCubeItsCutTheNameAndTheHalfTurn) {
    struct Case {
        const char* move;
        QSize size;
        bool layerLifted;  // a face turn shows the dark cut through the cube
        bool halfTurn;     // "180°" below the cube
    };
    const QSize arrow(40, 53);     // the arrow pictures, 600 x 795 twips
    const QSize rotation(34, 44);  // the rotation pictures, 510 x 660 twips
    const Case kCases[] = {
        {"U+", arrow, true, false},     {"U-", arrow, true, false},
        {"D+", arrow, true, false},     {"D-", arrow, true, false},
        {"F+", arrow, true, false},     {"F-", arrow, true, false},
        {"B+", arrow, true, false},     {"B-", arrow, true, false},
        {"R+", arrow, true, false},     {"R-", arrow, true, false},
        {"L+", arrow, true, false},     {"L-", arrow, true, false},
        {"U2", arrow, true, true},      {"B2", arrow, true, true},
        {"X+", rotation, false, false}, {"X-", rotation, false, false},
        {"X2", rotation, false, true},  {"Y+", rotation, false, false},
        {"Y-", rotation, false, false}, {"Y2", rotation, false, true},
        {"Z+", rotation, false, false}, {"Z-", rotation, false, false},
        {"Z2", rotation, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.move);
        const QImage image = pictures::renderMovePicture(c.move, c.size);
        ASSERT_EQ(image.size(), c.size);
        const int h = c.size.height();
        const Census name = census(image, 0, h / 5);
        const Census body = census(image, h / 4, h * 3 / 4);
        const Census foot = census(image, h * 5 / 6, h);
        EXPECT_GT(name.dark, 4) << "the move's name on top";
        EXPECT_GT(body.white, 6);
        EXPECT_GT(body.red, 6);
        EXPECT_GT(body.blue, 6);
        EXPECT_GT(body.dark, 20) << "outlines and the arrow";
        // The cut between layer and block is a dark grey area of its own, large
        // enough to see apart from the grey of smoothed edges at four times the size.
        const QImage large = pictures::renderMovePicture(c.move, c.size * 4);
        const int interior = census(large, 0, large.height()).interior;
        if (c.layerLifted) {
            EXPECT_GT(interior, 150) << "the cut between layer and block";
        } else {
            EXPECT_LT(interior, 60);
        }
        if (c.halfTurn) {
            EXPECT_GT(foot.dark, 4) << "180°";
        }
    }
}

TEST(MovePicture, DirectionsDifferAndUnknownMovesGetAStandIn) {
    const QSize size(120, 159);
    for (const char* letter : {"U", "D", "F", "B", "R", "L", "X", "Y", "Z"}) {
        SCOPED_TRACE(letter);
        const std::string plus = std::string(letter) + "+";
        const std::string minus = std::string(letter) + "-";
        const QImage a = pictures::renderMovePicture(plus, size);
        const QImage b = pictures::renderMovePicture(minus, size);
        // Below the names the two directions still differ: the arrow's head.
        EXPECT_NE(a.copy(0, 40, 120, 119), b.copy(0, 40, 120, 119));
    }
    const QImage unknown = pictures::renderMovePicture("Q+", QSize(40, 53));
    const Census c = census(unknown, 0, 53);
    EXPECT_EQ(c.red + c.blue + c.interior, 0);
    EXPECT_GT(c.dark, 4);
}

TEST(MovePicture, AToolWritesThePictureToAFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ImgR+.bmp"));
    ASSERT_TRUE(pictures::saveMovePicture("R+", QSize(48, 64), path));
    QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              pictures::renderMovePicture("R+", QSize(48, 64)));
    EXPECT_FALSE(pictures::saveMovePicture("R+", QSize(48, 64),
                                           folder.filePath(QStringLiteral("no/such/ImgR+.bmp"))));
}

}  // namespace
}  // namespace tekora
