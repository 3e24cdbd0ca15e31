/*
 * Path rules done on QString: normalizedPath() makes a path absolute with QFileInfo and cleans it
 * with QDir, and samePath() compares those forms. The backup helpers share extensionDot(), so
 * fileExtension(), backupFileName() and backupAllowed() agree on what an extension is.
 */
#include "platform/files/file_paths.h"

#include <QDir>
#include <QFileInfo>

namespace cm {

QString normalizedPath(const QString& path) {
    // An empty path stays empty instead of being resolved.
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePath(const QString& a, const QString& b) {
    // Two empty paths are the same; an empty one never equals a non-empty one.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return normalizedPath(a) == normalizedPath(b);
}

QString normalizeBackupExtension(const QString& extension) {
    qsizetype start = 0;
    while (start < extension.size() && extension.at(start) == u'.')
        ++start;
    // Trimmed after the dots are dropped: "..bak " gives "bak", returned as ".bak".
    const QString bare = extension.mid(start).trimmed();
    if (bare.isEmpty() || bare.contains(u'/') || bare.contains(QChar(0)))
        return QStringLiteral(".BAK");
    return u'.' + bare;
}

namespace {

// Index of the dot that starts the extension in path, or -1.
qsizetype extensionDot(const QString& path) {
    // Without a '/', lastIndexOf gives -1 and the name starts at 0.
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    qsizetype first = nameStart;
    while (first < path.size() && path.at(first) == u'.')
        ++first;
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot inside a folder name or among the leading dots is no extension: ".bashrc" gives first
    // 1 and dot 0, so -1.
    return dot >= first ? dot : -1;
}

} // namespace

QString fileExtension(const QString& path) {
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString backupFileName(const QString& path, const QString& extension) {
    const qsizetype dot = extensionDot(path);
    const QString stem = dot < 0 ? path : path.left(dot);
    return stem + normalizeBackupExtension(extension);
}

bool backupAllowed(const QString& path, const QString& extension) {
    // "a.bak" with extension "BAK" compares ".bak" with ".BAK", equal without case, so false.
    return fileExtension(path).compare(normalizeBackupExtension(extension), Qt::CaseInsensitive) != 0;
}

} // namespace cm
