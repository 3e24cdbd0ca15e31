/*
 * Sorts a list of names into those to open and those to report, then builds one message for the
 * reported ones with a cap on how many are named.
 */
#include "app/core/open_list.h"

#include <QDir>

namespace cm {

namespace {
// A name is usable only when it is absolute, at most 4096 characters, and free of control
// characters below 0x20 and of the replacement character.
bool usableName(const QString& name) {
    if (!QDir::isAbsolutePath(name) || name.size() > 4096)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c == QChar::ReplacementCharacter)
            return false;
    return true;
}
} // namespace

OpenList splitOpenList(const QStringList& names, const std::function<bool(const QString&)>& isFile) {
    OpenList list;
    for (const QString& name : names) {
        // Empty names are dropped silently and land in neither list.
        if (name.isEmpty())
            continue;
        if (usableName(name) && isFile(name))
            list.open << name;
        else
            list.missing << name;
    }
    return list;
}

QString missingFilesMessage(const QStringList& missing, int shown) {
    QStringList lines;
    for (int i = 0; i < missing.size() && i < shown; ++i)
        lines << missing[i].left(200);
    if (missing.size() > shown)
        lines << QStringLiteral("... and %1 more").arg(missing.size() - shown);
    return QStringLiteral("These files do not exist and could not be opened:\n") + lines.join(QLatin1Char('\n'));
}

} // namespace cm
