#include "ui/pictures/built_pictures.h"

#include <QResource>
#include <QString>

// The pictures are a resource of this static library: registered by hand.
static void registerBuiltPictures() {
    Q_INIT_RESOURCE(built_move_pictures);
}

namespace tekora::pictures {

QImage builtMovePicture(std::string_view move, QSize size) {
    static const bool registered = (registerBuiltPictures(), true);
    (void)registered;
    const QResource resource(
        QStringLiteral(":/move-pictures/%1x%2/Img%3.rgb32")
            .arg(size.width())
            .arg(size.height())
            .arg(QString::fromLatin1(move.data(), static_cast<qsizetype>(move.size()))));
    const qint64 bytes = qint64{size.width()} * size.height() * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytes) {
        return {};
    }
    // The bare pixels, shown where they lie in the program's read-only data:
    // no copy, nothing to decode.
    return QImage(resource.data(), size.width(), size.height(), size.width() * 4,
                  QImage::Format_RGB32);
}

}  // namespace tekora::pictures
