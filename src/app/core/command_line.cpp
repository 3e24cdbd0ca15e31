#include "app/core/command_line.h"

#include <QDir>

namespace cm {

QString joinArguments(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' '));
}

QString handoverFileName(const QStringList& arguments, const QString& workingDirectory) {
    const QString name = joinArguments(arguments);
    if (name.trimmed().isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return name;
    return QDir(workingDirectory).absoluteFilePath(name);
}

} // namespace cm
