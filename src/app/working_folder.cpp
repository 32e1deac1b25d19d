#include "app/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tekora {

std::optional<QString> installedDataFolder(const QString& programFolder) {
    const QDir share(QDir(programFolder).filePath(QStringLiteral("../share/tekora222")));
    if (QDir(share.filePath(QStringLiteral("pictures"))).exists()) {
        return QDir::cleanPath(share.absolutePath());
    }
    return std::nullopt;
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tekora222"));
}

bool prepareUserFolder(const QString& installed, const QString& userFolder) {
    if (!QDir().mkpath(userFolder)) return false;
    const QDir from(installed);
    const QDir to(userFolder);
    QStringList files;
    for (const QString& picture : QDir(from.filePath(QStringLiteral("pictures")))
                                      .entryList({QStringLiteral("Img*.bmp")}, QDir::Files)) {
        files << QStringLiteral("pictures/") + picture;
    }
    files << QStringLiteral("TEKORA22 help.txt");
    for (const QString& file : files) {
        const QString source = from.filePath(file);
        const QString target = to.filePath(QFileInfo(file).fileName());
        if (QFileInfo::exists(source) && !QFileInfo::exists(target)) QFile::copy(source, target);
    }
    return true;
}

}  // namespace tekora
