#include "ui/pictures/built_pictures.h"

#include <QFile>
#include <QString>

// The pictures are a resource of this static library: registered by hand.
static void registerBuiltPictures() {
    Q_INIT_RESOURCE(built_move_pictures);
}

namespace tekora::pictures {

QImage builtMovePicture(std::string_view move, QSize size) {
    static const bool registered = (registerBuiltPictures(), true);
    (void)registered;
    const QString path =
        QStringLiteral(":/move-pictures/%1x%2/Img%3.bmp")
            .arg(size.width())
            .arg(size.height())
            .arg(QString::fromLatin1(move.data(), static_cast<qsizetype>(move.size())));
    if (!QFile::exists(path)) return {};
    QImage image(path, "BMP");
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

}  // namespace tekora::pictures
