/*
 * Builds and reads file-dialog filter strings, which are "description|masks" pairs joined by "|"
 * with masks separated by ";". The functions join the per-highlighter filters, put an "All files"
 * entry in front for the open dialog, turn a filter into Qt's ";;"-separated name filters with
 * case-free patterns, and find a filter or list the extensions by their masks.
 */
#include "platform/highlight/filters.h"

namespace cm {

QString joinHighlighterFilters(const QStringList& filters) {
    QString text;
    for (const QString& f : filters) {
        // An empty filter adds nothing. A "|" is appended only when the text doesn't already end
        // in one, so "Pascal|*.pas" and "Pascal|*.pas|" both join as "Pascal|*.pas|".
        if (f.isEmpty())
            continue;
        text += f;
        if (!text.endsWith(u'|'))
            text += u'|';
    }
    return text;
}

QString openDialogFilter(const QString& joined) {
    QString result = QStringLiteral("All files (*.*)|*.*");
    if (!joined.isEmpty()) {
        QString rest = joined;
        // Dropping the final "|" keeps the result from ending in an empty pair.
        if (rest.endsWith(u'|'))
            rest.chop(1);
        result += u'|' + rest;
    }
    return result;
}

namespace {

// Each letter whose two cases differ becomes a bracket class, so "*.pas" gives "*.[pP][aA][sS]".
// "*.*" and "*" both give "*", which also matches names without a dot.
QString caseFreePattern(const QString& mask) {
    if (mask == u"*.*" || mask == u"*")
        return QStringLiteral("*");
    QString p;
    for (QChar c : mask) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            p += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            p += c;
    }
    return p;
}

} // namespace

QStringList toQtNameFilters(const QString& filter) {
    QStringList parts = filter.split(u'|');
    QStringList result;
    // Parts are taken in pairs, and an odd last part such as the empty piece after a final "|" is
    // dropped. "Pascal|*.pas;*.pp" gives "Pascal (*.[pP][aA][sS] *.[pP][pP])".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& mask : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << caseFreePattern(mask.trimmed());
        result << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

QString toQtFileDialogFilter(const QString& filter) {
    return toQtNameFilters(filter).join(QStringLiteral(";;"));
}

int filterIndexForExtension(const QStringList& filters, const QString& extension) {
    const QString ext = extension.toLower();
    if (ext.isEmpty())
        return -1;
    for (int i = 0; i < filters.size(); ++i) {
        const QString f = filters[i].toLower();
        int bar = f.indexOf(u'|');
        if (bar < 0)
            continue;
        // The search covers all the text after the first "|". ".pas" matches in "*.pas;*.pp"
        // because ";" follows it, while ".p" does not match because "a" follows it.
        const QString masks = f.mid(bar + 1);
        int at = masks.indexOf(ext); // only the first occurrence counts
        if (at < 0)
            continue;
        int after = at + int(ext.size());
        if (after == masks.size() || masks[after] == u';')
            return i;
    }
    return -1;
}

QStringList knownExtensions(const QStringList& filters) {
    QStringList result;
    for (const QString& f : filters) {
        const QStringList parts = f.split(u'|');
        const int entries = int(parts.size()) / 2;
        for (int e = 0; e < entries; ++e) {
            for (const QString& mask : parts[2 * e + 1].split(u';')) {
                // Dropping the first character turns "*.pas" into ".pas". A mask of "*" alone
                // yields an empty text and is skipped.
                const QString ext = mask.mid(1);
                if (!ext.isEmpty() && !result.contains(ext, Qt::CaseInsensitive))
                    result << ext;
            }
        }
    }
    return result;
}

} // namespace cm
