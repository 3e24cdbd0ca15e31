/*
 * planLaunch turns a command, its parameter text and a working folder into a LaunchPlan without
 * starting anything, stopping at the first failed check with one of the fixed error texts held in
 * plan.error. The checks run in order: the working folder, an empty command, where the command
 * lives, whether it exists and is readable, and whether the parameters split. The command is
 * resolved against the working folder, the current folder or PATH. Executable files are started
 * directly with the split arguments. Anything else is handed to xdg-open.
 */
#include "tools/core/launch_plan.h"

#include "tools/core/placeholders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cm {

namespace {
QString notFound() {
    return QStringLiteral("The specified file was not found.");
}
QString pathNotFound() {
    return QStringLiteral("The specified path was not found.");
}
QString denied() {
    return QStringLiteral("The operating system denied access to the specified file.");
}
} // namespace

QString launchFailedText() {
    return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
}

// The working folder is checked before the command, so a missing folder is reported even when the
// command is empty too.
LaunchPlan planLaunch(const QString& command, const QString& parameters, const QString& workingDir,
                      const QString& fileName) {
    LaunchPlan plan;
    const QString cmd = command.trimmed();
    if (!workingDir.isEmpty()) {
        if (!QFileInfo(workingDir).isDir()) {
            plan.error = pathNotFound();
            return plan;
        }
        plan.workingDir = workingDir;
    }
    if (cmd.isEmpty()) {
        plan.error = notFound();
        return plan;
    }
    QString path;
    // A command with a slash is taken relative to the working folder or the current one:
    // "bin/tool" with working folder "/opt" gives "/opt/bin/tool". If "/opt/bin" does not exist,
    // the path-not-found text is reported instead of the file-not-found text.
    if (cmd.contains(QLatin1Char('/'))) {
        path = QDir(workingDir.isEmpty() ? QDir::currentPath() : workingDir).absoluteFilePath(cmd);
        const QFileInfo parent(QFileInfo(path).absolutePath());
        if (!parent.isDir()) {
            plan.error = pathNotFound();
            return plan;
        }
    } else {
        // A bare name is searched on PATH first; only when that fails is the working folder tried.
        path = QStandardPaths::findExecutable(cmd);
        if (path.isEmpty() && !workingDir.isEmpty() && QFileInfo::exists(QDir(workingDir).filePath(cmd)))
            path = QDir(workingDir).filePath(cmd);
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        plan.error = notFound();
        return plan;
    }
    if (!info.isReadable()) {
        plan.error = denied();
        return plan;
    }
    QStringList args;
    // An unterminated quote in the parameters gets the same not-found text as a missing file.
    if (!splitParameters(parameters, fileName, &args)) {
        plan.error = notFound();
        return plan;
    }
    // Only an executable regular file receives the split arguments; the opener gets the path
    // alone.
    if (info.isFile() && info.isExecutable()) {
        plan.program = info.absoluteFilePath();
        plan.arguments = args;
    } else {
        // A document or a folder opens with the program the desktop chooses.
        plan.program = QStringLiteral("xdg-open");
        plan.arguments = QStringList{info.absoluteFilePath()};
    }
    return plan;
}

} // namespace cm
