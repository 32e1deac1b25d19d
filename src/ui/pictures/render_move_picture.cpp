// Writes move pictures to files: tekora_move_picture <width> <height> <folder> <move>...
// Each move gives the file "Img" + move + ".bmp" in the folder.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "ui/pictures/move_picture.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <width> <height> <folder> <move>...\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(std::stoi(argv[1]), std::stoi(argv[2]));
    const QDir folder(QString::fromLocal8Bit(argv[3]));
    int failures = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string move = argv[i];
        const QString file =
            folder.filePath(QStringLiteral("Img%1.bmp").arg(QString::fromStdString(move)));
        if (!tekora::pictures::saveMovePicture(move, size, file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
