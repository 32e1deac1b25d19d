// Writes the three animation frames of some moves, on the solved cube, as PNG
// pictures (the main view enlarged twice) for looking at them.
//
//   display_frames_png <folder> [moves...]      e.g. display_frames_png out U+ D- F+
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "display/cube_drawing.h"
#include "display/turn_animation.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [moves...]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    std::vector<std::string> moves;
    for (int i = 2; i < argc; ++i) moves.emplace_back(argv[i]);
    if (moves.empty()) moves = {"U+", "D-", "F+", "R-", "B+", "L-", "X+", "Y-", "Z+"};

    for (const std::string& move : moves) {
        tekora::DrawingSurface surface(773, 503);
        tekora::CubeModel cube;
        tekora::resetToSolved(cube);
        tekora::CubeDrawing drawing(surface, cube);
        drawing.redrawReset();
        tekora::AppFlags flags;
        int frame = 0;
        tekora::TurnAnimation animation(drawing, surface, flags, [&](int) {
            ++frame;
            const QImage picture = surface.image().scaled(surface.image().size() * 2);
            const QString name = QString("%1/%2%3-%4.png")
                                     .arg(folder)
                                     .arg(move[0])
                                     .arg(move[1] == '-' ? "minus" : "plus")
                                     .arg(frame);
            picture.save(name);
            std::printf("%s\n", qPrintable(name));
        });
        animation.animateMove(move.substr(0, 1), move.substr(1, 1));
    }
    return 0;
}
