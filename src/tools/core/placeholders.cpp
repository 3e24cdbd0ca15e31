/*
 * Expands the active-file placeholders and splits parameter text into an argument list.
 * expandPlaceholders makes one left-to-right pass and copies each replacement straight into the
 * output, so replaced text is never scanned again. splitParameters walks the text with a small
 * quote-state machine and expands placeholders only after a word is complete. A file name with
 * blanks or quotes in it therefore never changes how the text is split. shellQuote is separate and
 * produces one single-quoted word for /bin/sh.
 */
#include "tools/core/placeholders.h"

#include <QFileInfo>

namespace cm {

QString expandPlaceholders(const QString& text, const QString& fileName) {
    if (fileName.isEmpty())
        return text;
    const QFileInfo info(fileName);
    // For "/home/u/a.txt", $FILEPATH becomes "/home/u/" with its trailing slash and $FILENAME
    // becomes "a.txt"; $FILE is fileName exactly as given, relative or not.
    QString folder = info.absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    struct Name {
        QLatin1String key;
        QString value;
    };
    // Longest first: $FILENAME and $FILEPATH before $FILE.
    const Name names[] = {{QLatin1String("$FILENAME"), info.fileName()},
                          {QLatin1String("$FILEPATH"), folder},
                          {QLatin1String("$FILE"), fileName}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == QLatin1Char('$')) {
            for (const Name& n : names) {
                // Near the end of the text, mid returns fewer characters than the key, so the
                // compare fails. Text after a full key is kept: "$filenameX" becomes "a.txtX".
                if (QStringView(text).mid(i, n.key.size()).compare(n.key, Qt::CaseInsensitive) == 0) {
                    out += n.value;
                    i += n.key.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A "$" that starts no placeholder is copied as it is.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// The arguments are cleared first. Word text builds up across quote changes, so a"b c"d is one
// argument, ab cd.
bool splitParameters(const QString& text, const QString& fileName, QStringList* arguments) {
    arguments->clear();
    QString word;
    bool inWord = false;
    enum { Plain, Single, Double } state = Plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside single quotes every character is literal until the closing quote, backslashes
        // included.
        if (state == Single) {
            if (c == QLatin1Char('\''))
                state = Plain;
            else
                word += c;
        } else if (state == Double) {
            if (c == QLatin1Char('"')) {
                state = Plain;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QStringLiteral("\"\\$`").contains(text[i + 1])) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                *arguments << expandPlaceholders(word, fileName);
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == QLatin1Char('\''))
                state = Single;
            else if (c == QLatin1Char('"'))
                state = Double;
            else if (c == QLatin1Char('\\') && i + 1 < text.size())
                word += text[++i];
            else
                word += c;
        }
    }
    // On an unterminated quote, arguments still holds the words completed before it.
    if (state != Plain)
        return false;
    if (inWord)
        *arguments << expandPlaceholders(word, fileName);
    return true;
}

// Each single quote becomes '\'' (close, escaped quote, reopen): it's becomes 'it'\''s'.
QString shellQuote(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace cm
