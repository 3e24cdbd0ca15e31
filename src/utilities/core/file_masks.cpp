/*
 * Splits, joins and matches ";"-separated file masks, and resolves a stored path to a folder that
 * exists. matchFileMasks tries each mask through matchFileMask, a case-folded glob that keeps one
 * backtrack point at the latest star.
 */
#include "utilities/core/file_masks.h"

#include <QDir>
#include <QFileInfo>

namespace cm {

QStringList parseFileMasks(const QString& text) {
    QStringList masks;
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        const QString m = piece.trimmed();
        if (!m.isEmpty())
            masks << m;
    }
    // A blank text, or one made only of ";" and spaces, still lists every file.
    if (masks.isEmpty())
        masks << QStringLiteral("*.*");
    return masks;
}

QString joinFileMasks(const QStringList& masks) {
    return masks.join(QLatin1Char(';'));
}

bool matchFileMask(const QString& name, const QString& mask) {
    // Shortcut: "*.*" also matches names without a dot, which the glob below would reject.
    if (mask == QLatin1String("*") || mask == QLatin1String("*.*"))
        return true;
    // Glob with backtracking to the last star.
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == QLatin1Char('?') ||
                                (mask[m] != QLatin1Char('*') &&
                                 QChar::toCaseFolded(mask[m].unicode()) == QChar::toCaseFolded(name[n].unicode())))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            // On a mismatch, let the star swallow one more name character and retry the mask from
            // just after it. For example, "a*c" against "abcc" first fails at 'b', then matches
            // 'c' at position 2, and then extends the star again to match the last 'c'.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty remainder of the name.
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

bool matchFileMasks(const QString& name, const QStringList& masks) {
    if (masks.isEmpty())
        return true;
    for (const QString& mask : masks)
        if (matchFileMask(name, mask))
            return true;
    return false;
}

QString nearestExistingFolder(const QString& path) {
    if (path.trimmed().isEmpty() || QDir::isRelativePath(path))
        return {};
    QString p = QDir::cleanPath(path);
    while (!QFileInfo(p).isDir()) {
        const QString up = QFileInfo(p).path();
        // When the parent equals the path itself, a root has been reached and no existing folder
        // was found.
        if (up == p)
            return {};
        p = up;
    }
    return p;
}

} // namespace cm
