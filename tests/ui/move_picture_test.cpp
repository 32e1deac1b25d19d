// The program's pictures of single moves, read back as pixels.

#include "ui/pictures/move_picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/click_label.h"
#include "ui/pictures/built_pictures.h"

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

// The main window's pictures at scale 1 come from the build, not from the
// renderer at start-up: each must be the renderer's own picture of its move,
// and a label of any other size still shows a rendered one.
TEST(MovePicture, TheMainWindowsBuiltPicturesAreTheRenderersOwn) {
    const QSize arrow(40, 53);     // 600 x 795 twips
    const QSize rotation(34, 44);  // 510 x 660 twips
    struct Case {
        const char* move;
        QSize size;
    };
    std::vector<Case> cases;
    for (const char* move :
         {"R+", "R-", "F+", "F-", "U+", "U-", "B+", "B-", "L+", "L-", "D+", "D-"}) {
        cases.push_back({move, arrow});
    }
    for (const char* move : {"X+", "X-", "Y+", "Y-", "Z+", "Z-", "X2", "Y2", "Z2"}) {
        cases.push_back({move, rotation});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        const QImage built = pictures::builtMovePicture(c.move, c.size);
        ASSERT_FALSE(built.isNull());
        EXPECT_EQ(built, pictures::renderMovePicture(c.move, c.size));

        MovePictureLabel label(c.move);
        label.resize(c.size);
        label.show();
        EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_RGB32), built);
    }
    // Not built: another size, a move the window does not show.
    EXPECT_TRUE(pictures::builtMovePicture("U+", arrow * 2).isNull());
    EXPECT_TRUE(pictures::builtMovePicture("U2", arrow).isNull());
    MovePictureLabel large("U+");
    large.resize(arrow * 2);
    large.show();
    EXPECT_EQ(large.pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              pictures::renderMovePicture("U+", arrow * 2));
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

// Where the parts of a picture lie, read from its pixels: the dark cut between
// the lifted layer and the rest, the thick black arrow and the arrow's head
// (the widest part of the arrow). Positions are centroids in pixels.
struct PictureParts {
    QPointF cut, arrow, head;
    int cutPixels = 0, arrowPixels = 0, headPixels = 0;
    double headSpread = 0;  // largest distance of a head pixel from the head's centroid
};

// Reads the parts between `top` and `bottom` (the rows of the cube, below the
// name and above a "180°").
PictureParts readParts(const QImage& image, int top, int bottom) {
    const int w = image.width();
    const int h = image.height();
    // Distance of every black pixel from the nearest other one, in thirds of
    // a pixel (3-4 chamfer): the thin outlines have small distances, the arrow
    // larger, its head the largest.
    constexpr int kFar = 1 << 24;
    std::vector<int> d(static_cast<std::size_t>(w) * h, 0);
    const auto cell = [&](int x, int y) -> int& { return d[static_cast<std::size_t>(y) * w + x]; };
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : cell(x, y);
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            cell(x, y) = std::max({qRed(p), qGreen(p), qBlue(p)}) < 48 ? kFar : 0;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (cell(x, y) == 0) continue;
            cell(x, y) = std::min({cell(x, y), at(x - 1, y) + 3, at(x, y - 1) + 3,
                                   at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    }
    int deepest = 0;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            if (cell(x, y) == 0) continue;
            cell(x, y) = std::min({cell(x, y), at(x + 1, y) + 3, at(x, y + 1) + 3,
                                   at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
            deepest = std::max(deepest, cell(x, y));
        }
    }
    // Outlines are about w/48 wide, the arrow about w/17 and its head about
    // three times the arrow.
    const int arrowDepth = 3 * w / 60;
    const int headDepth = deepest * 8 / 10;
    PictureParts parts;
    QPointF cutSum, arrowSum, headSum;
    std::vector<QPointF> headPoints;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < w; ++x) {
            const QPointF point(x, y);
            if (image.pixel(x, y) == qRgb(0x40, 0x40, 0x40)) {
                cutSum += point;
                ++parts.cutPixels;
            }
            if (cell(x, y) > arrowDepth) {
                arrowSum += point;
                ++parts.arrowPixels;
            }
            if (cell(x, y) >= headDepth && cell(x, y) > arrowDepth) {
                headSum += point;
                headPoints.push_back(point);
            }
        }
    }
    parts.headPixels = static_cast<int>(headPoints.size());
    if (parts.cutPixels > 0) parts.cut = cutSum / parts.cutPixels;
    if (parts.arrowPixels > 0) parts.arrow = arrowSum / parts.arrowPixels;
    if (parts.headPixels > 0) parts.head = headSum / parts.headPixels;
    for (const QPointF& p : headPoints) {
        parts.headSpread =
            std::max(parts.headSpread, std::hypot(p.x() - parts.head.x(), p.y() - parts.head.y()));
    }
    return parts;
}

// Which way each move turns, as the notation defines it, and where its lifted
// layer lies on the picture. "+" is clockwise seen facing the face: "U+" carries
// the right face's stickers towards the front, "D+" the front's towards the
// right, "F+" the up face's towards the right, "B+" the right's towards the up
// face, "R+" the front's towards the up face, "L+" the up face's towards the
// front; "X", "Y" and "Z" turn like "U", "F" and "R". In the picture the front
// face lies left of the right face and the up face above both, so the arrow's
// head points that way; "-" points the other way and "2" like "+".
struct Direction {
    const char* move;
    int headRight;  // +1: the head lies right of the arrow's middle, -1: left
    int headDown;   // +1: below, -1: above, 0: not checked (level turns)
    // The arrow runs round the lifted layer, on the viewer's side of the cut:
    // U above the rest, D below, F and L to the left, B and R to the right.
    int layerRight;  // +1 / -1 / 0 (not checked)
    int layerDown;
};
constexpr Direction kDirections[] = {
    // clang-format off
    {"U+", -1, 0, 0, -1}, {"U-", +1, 0, 0, -1},  {"U2", -1, 0, 0, -1},
    {"D+", +1, 0, 0, +1}, {"D-", -1, 0, 0, +1},  {"D2", +1, 0, 0, +1},
    {"F+", +1, +1, -1, 0}, {"F-", -1, -1, -1, 0}, {"F2", +1, +1, -1, 0},
    {"B+", -1, -1, +1, 0}, {"B-", +1, +1, +1, 0}, {"B2", -1, -1, +1, 0},
    {"R+", +1, -1, +1, 0}, {"R-", -1, +1, +1, 0}, {"R2", +1, -1, +1, 0},
    {"L+", -1, +1, -1, 0}, {"L-", +1, -1, -1, 0}, {"L2", -1, +1, -1, 0},
    {"X+", -1, 0, 0, 0},  {"X-", +1, 0, 0, 0},   {"X2", -1, 0, 0, 0},
    {"Y+", +1, +1, 0, 0}, {"Y-", -1, -1, 0, 0},  {"Y2", +1, +1, 0, 0},
    {"Z+", +1, -1, 0, 0}, {"Z-", -1, +1, 0, 0},  {"Z2", +1, -1, 0, 0},
    // clang-format on
};

int sideOf(double difference, double margin) {
    if (difference > margin) return +1;
    if (difference < -margin) return -1;
    return 0;
}

// The files "Img<move>.bmp" as the picture tool writes them, large enough to
// tell the arrow's head from its shaft, read back from disk.
TEST(MovePicture, ArrowHeadAndLiftedLayerLieWhereTheMoveTurns) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList arguments{QStringLiteral("480"), QStringLiteral("636"), folder.path()};
    for (const Direction& d : kDirections) arguments << QString::fromLatin1(d.move);
    QProcess tool;
    tool.start(QStringLiteral(TEKORA_MOVE_PICTURE_TOOL), arguments);
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.move);
        const QImage image(QDir(folder.path()).filePath(QStringLiteral("Img%1.bmp").arg(d.move)));
        ASSERT_EQ(image.size(), QSize(480, 636));
        const int w = image.width();
        const int h = image.height();
        const bool halfTurn = d.move[1] == '2';
        const PictureParts parts = readParts(image, h * 215 / 1000, halfTurn ? h * 805 / 1000 : h);
        ASSERT_GT(parts.arrowPixels, w * 4);
        ASSERT_GT(parts.headPixels, 20);
        EXPECT_LT(parts.headSpread, w / 12.0) << "one head, at one end of the arrow";
        const double margin = w / 20.0;
        EXPECT_EQ(sideOf(parts.head.x() - parts.arrow.x(), margin), d.headRight)
            << "head at x " << parts.head.x() << ", arrow's middle at x " << parts.arrow.x();
        if (d.headDown != 0) {
            EXPECT_EQ(sideOf(parts.head.y() - parts.arrow.y(), margin), d.headDown)
                << "head at y " << parts.head.y() << ", arrow's middle at y " << parts.arrow.y();
        }
        const bool faceTurn = d.move[0] != 'X' && d.move[0] != 'Y' && d.move[0] != 'Z';
        if (!faceTurn) continue;
        ASSERT_GT(parts.cutPixels, w * 4);
        if (d.layerRight != 0) {
            EXPECT_EQ(sideOf(parts.arrow.x() - parts.cut.x(), margin), d.layerRight)
                << "arrow at x " << parts.arrow.x() << ", cut at x " << parts.cut.x();
        }
        if (d.layerDown != 0) {
            EXPECT_EQ(sideOf(parts.arrow.y() - parts.cut.y(), margin), d.layerDown)
                << "arrow at y " << parts.arrow.y() << ", cut at y " << parts.cut.y();
        }
    }
}

}  // namespace
}  // namespace tekora
