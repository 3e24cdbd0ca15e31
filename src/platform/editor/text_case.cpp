/*
 * Changes case one UTF-16 unit at a time with QChar, so the text keeps its length and units
 * without a case stay as they are.
 */
#include "platform/editor/text_case.h"

namespace cm {

QString toggleCase(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.isUpper())
            c = c.toLower();
        else if (c.isLower())
            c = c.toUpper();
    }
    return out;
}

QString titleCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        // An apostrophe counts as part of a word, so "don't" gives "Don't", not "Don'T".
        if (c.isLetterOrNumber() || c == QLatin1Char('\'')) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

} // namespace cm
