/*
 * Expands header and footer placeholders in one left-to-right scan. Only at a '$' does it try the
 * names, without case, in table order. The first match appends its value and skips the name, so
 * text brought in by a value is never scanned again. Any other character, including a '$' that
 * starts no name, is copied as it is.
 */
#include "printing/core/placeholders.h"

namespace cm {

QString expandPlaceholders(const QString& text, const PlaceholderValues& v) {
    const std::pair<QLatin1String, QString> names[] = {
        {QLatin1String("$PAGENUM$"), QString::number(v.pageNumber)},
        {QLatin1String("$PAGECOUNT$"), QString::number(v.pageCount)},
        {QLatin1String("$TIME$"), v.time},
        {QLatin1String("$DATE$"), v.date},
        {QLatin1String("$TITLE$"), v.title},
        {QLatin1String("$DATETIME$"), v.date + QLatin1Char(' ') + v.time},
        {QLatin1String("$TIMEDATE$"), v.time + QLatin1Char(' ') + v.date},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('$')) {
            bool matched = false;
            for (const auto& [name, value] : names) {
                // mid() stops at the end of the text, so a '$' near the end compares fewer
                // characters and fails. With page 3 of 10, "Page $pagenum$/$PAGECOUNT$" becomes
                // "Page 3/10".
                if (QStringView(text).mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    out += value;
                    i += name.size();
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace cm
