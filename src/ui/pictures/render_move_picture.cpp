// Writes move pictures to files:
//   tekora_move_picture [--raw] <width> <height> <folder> <move>...
// Each move gives the file "Img" + move + ".bmp" in the folder; with --raw,
// "Img" + move + ".rgb32" instead: the bare 32-bit pixels (0xffRRGGBB in the
// machine's byte order), row after row from the top, for a program to show
// as they are (built_pictures.h).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/pictures/move_picture.h"

namespace {

bool saveRawPicture(std::string_view move, QSize size, const QString& path) {
    const QImage image =
        tekora::pictures::renderMovePicture(move, size).convertToFormat(QImage::Format_RGB32);
    QFile file(path);
    const qint64 bytes = image.sizeInBytes();
    return image.bytesPerLine() == image.width() * 4 && file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
    const int first = raw ? 2 : 1;
    if (argc < first + 4) {
        std::fprintf(stderr, "usage: %s [--raw] <width> <height> <folder> <move>...\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QSize size(std::stoi(argv[first]), std::stoi(argv[first + 1]));
    const QDir folder(QString::fromLocal8Bit(argv[first + 2]));
    int failures = 0;
    for (int i = first + 3; i < argc; ++i) {
        const std::string move = argv[i];
        const QString name = QStringLiteral("Img%1.%2")
                                 .arg(QString::fromStdString(move),
                                      raw ? QStringLiteral("rgb32") : QStringLiteral("bmp"));
        const QString file = folder.filePath(name);
        const bool written = raw ? saveRawPicture(move, size, file)
                                 : tekora::pictures::saveMovePicture(move, size, file);
        if (!written) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
