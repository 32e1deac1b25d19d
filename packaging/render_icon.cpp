// Writes the program's icon: tekora_icon <size> <file.png>. The icon is the
// picture of a turning cube drawn by the program's move-picture renderer,
// without the move's name, on the main window's pale green.

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <string>

#include "ui/pictures/move_picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <size> <file.png>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::stoi(argv[1]);
    // The renderer puts the name in the top 21% of the picture: render a
    // taller picture and keep the square below the name.
    const int height = static_cast<int>(std::lround(size / 0.79));
    const QImage picture = tekora::pictures::renderMovePicture("R+", QSize(size, height));
    const QImage icon = picture.copy(0, height - size, size, size);
    if (!icon.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
