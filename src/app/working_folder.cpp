#include "app/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace tekora {

namespace {

const QString kFolderName = QStringLiteral("tekora222");

// A folder the rules accept: set, and absolute.
bool usable(const QString& folder) {
    return !folder.isEmpty() && QDir::isAbsolutePath(folder);
}

// The home folder the system's account database gives the user.
QString accountHomeFolder() {
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? QFile::decodeName(account->pw_dir)
                                                            : QString();
}

}  // namespace

std::optional<QString> installedDataFolder(const QString& programFolder) {
    const QDir share(QDir(programFolder).filePath(QStringLiteral("../share/tekora222")));
    if (QDir(share.filePath(QStringLiteral("pictures"))).exists()) {
        return QDir::cleanPath(share.absolutePath());
    }
    return std::nullopt;
}

QStringList userDataFolderCandidates(const QString& xdgDataHome, const QString& home,
                                     const QString& accountHome) {
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean)) folders << clean;
    };
    if (usable(xdgDataHome)) add(xdgDataHome + QLatin1Char('/') + kFolderName);
    for (const QString& homeFolder : {home, accountHome}) {
        if (usable(homeFolder)) add(homeFolder + QStringLiteral("/.local/share/") + kFolderName);
    }
    return folders;
}

QStringList userDataFolderCandidates() {
    return userDataFolderCandidates(qEnvironmentVariable("XDG_DATA_HOME"),
                                    qEnvironmentVariable("HOME"), accountHomeFolder());
}

bool prepareUserFolder(const QString& installed, const QString& userFolder) {
    if (!QDir().mkpath(userFolder)) return false;
    // mkpath also succeeds for a folder that is there but closed to the user.
    if (::access(QFile::encodeName(userFolder).constData(), W_OK | X_OK) != 0) return false;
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

std::optional<QString> prepareWorkingFolder(const QString& installed,
                                            const QStringList& candidates) {
    for (const QString& folder : candidates) {
        if (prepareUserFolder(installed, folder)) return folder;
    }
    return std::nullopt;
}

}  // namespace tekora
