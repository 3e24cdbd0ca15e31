/*
 * Works out where the program's files live. The data folder is the executable's folder when a
 * Calamint.ini already sits beside it, otherwise a Calamint folder under the XDG config base. The
 * file path helpers build on that folder and create it on demand. Resources are looked for beside
 * the executable, then one folder up.
 */
#include "platform/storage/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cm {

QString dataFolder() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir + QStringLiteral("/Calamint.ini")).isFile())
        return exeDir;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, so a value such as "cfg" still gives
    // $HOME/.config/Calamint.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Calamint"));
}

QString dataFilePath(const QString& name) {
    const QString folder = dataFolder();
    // Each path request runs this, so a folder deleted while the program runs is made again before
    // the next write.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QString settingsFilePath() {
    return dataFilePath(QStringLiteral("Calamint.ini"));
}

QString registryFilePath() {
    return dataFilePath(QStringLiteral("Registry.ini"));
}

QString resourceFolder() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {exeDir + QStringLiteral("/share/calamint"), exeDir + QStringLiteral("/../share/calamint")}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    // When neither candidate is a folder, the path beside the executable is still returned, so
    // callers may get a folder that does not exist.
    return QDir::cleanPath(exeDir + QStringLiteral("/share/calamint"));
}

} // namespace cm
