/*
 * Applies sorted, non-overlapping range edits to a text and finds runs of ASCII letters, the two
 * building blocks that the language checks use to walk and rewrite a text.
 */
#include "language/core/text_edits.h"

namespace cm {

QString applyTextEdits(const QString& text, const TextEdits& edits) {
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const TextEdit& e : edits) {
        // The text between the previous edit's end and this edit's start is copied unchanged.
        out += QStringView(text).mid(at, e.start - at);
        out += e.text;
        at = e.start + e.length;
    }
    out += QStringView(text).mid(at);
    return out;
}

bool nextAsciiWord(QStringView text, qsizetype from, qsizetype* start, qsizetype* end) {
    const qsizetype size = text.size();
    qsizetype i = from;
    // Skips everything that is not an ASCII letter, so digits and accented letters separate words.
    while (i < size && !isAsciiLetter(text[i]))
        ++i;
    if (i >= size)
        return false;
    qsizetype j = i + 1;
    while (j < size && isAsciiLetter(text[j]))
        ++j;
    *start = i;
    *end = j;
    return true;
}

} // namespace cm
