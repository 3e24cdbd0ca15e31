/*
 * Free functions that apply the editor's line and navigation rules to plain strings and arrays,
 * with no state shared between calls. checkGotoLine classifies the Go to Line input, and
 * gotoLineMessage turns that classification into the text to show. nextBookmark finds the caret's
 * bookmark through bookmarkOnLine and then steps by bookmark number.
 */
#include "editing/core/line_rules.h"

#include <QObject>

namespace cm {

ColumnRun wordRunAt(const QString& line, int column, const QString& wordChars) {
    auto isWord = [&](qsizetype at) {
        if (at < 0 || at >= line.size())
            return false;
        const QChar c = line.at(at);
        if (wordChars.isEmpty())
            return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        return wordChars.contains(c);
    };
    // Column c puts the caret before the 0-based index c - 1. When that character is not a word
    // character but the one before it is, the caret sits just after a word, so the run is taken
    // from there. Example: in "foo bar" at column 4, index 3 is the space and index 2 is "o", so
    // the run grows to {1, 4}, which covers "foo".
    qsizetype i = column - 1;
    if (!isWord(i) && isWord(i - 1))
        --i;
    if (!isWord(i))
        return {};
    qsizetype from = i, to = i;
    while (isWord(from - 1))
        --from;
    while (isWord(to))
        ++to;
    return {int(from) + 1, int(to) + 1};
}

bool startsWithCommentMarker(const QString& line, const QString& marker) {
    return !marker.isEmpty() && line.startsWith(marker, Qt::CaseSensitive);
}

GotoTarget checkGotoLine(const QString& lineText, const QString& columnText, int lineCount) {
    GotoTarget t;
    bool lineOk = false, columnOk = false;
    t.line = lineText.trimmed().toInt(&lineOk);
    t.column = columnText.trimmed().toInt(&columnOk);
    if (!lineOk || !columnOk)
        t.check = GotoLineCheck::InvalidNumber;
    else if (t.column <= 0)
        t.check = GotoLineCheck::InvalidColumn;
    else if (t.line < 1 || t.line > qMax(1, lineCount))
        t.check = GotoLineCheck::InvalidLine;
    else
        t.check = GotoLineCheck::Ok;
    return t;
}

QString gotoLineMessage(GotoLineCheck check) {
    switch (check) {
    case GotoLineCheck::InvalidNumber:
        return QStringLiteral("Invalid number!");
    case GotoLineCheck::InvalidColumn:
        return QStringLiteral("Invalid column number!");
    case GotoLineCheck::InvalidLine:
        return QStringLiteral("Invalid line number!");
    case GotoLineCheck::Ok:
        break;
    }
    return {};
}

qint64 parseHexViewPosition(const QString& text) {
    QString t = text.trimmed();
    if (t.toLower().startsWith(QLatin1String("0x")))
        t = QLatin1Char('$') + t.mid(2);
    bool ok = false;
    qint64 value = -1;
    if (t.startsWith(QLatin1Char('$'))) {
        const QString digits = t.mid(1);
        // No sign inside a hexadecimal number.
        if (!digits.isEmpty() && digits.at(0).isLetterOrNumber())
            value = digits.toLongLong(&ok, 16);
    } else {
        value = t.toLongLong(&ok, 10);
    }
    return ok ? value : -1;
}

int bookmarkOnLine(const BookmarkLines& lines, int line) {
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i] && *lines[i] == line)
            return i;
    return -1;
}

int nextBookmark(const BookmarkLines& lines, int caretLine, bool forward) {
    const int k = bookmarkOnLine(lines, caretLine);
    if (k < 0) {
        for (int i = 0; i < int(lines.size()); ++i)
            if (lines[i])
                return i;
        return -1;
    }
    // From bookmark k the step goes by number, not by line, so a second bookmark on the caret's
    // own line can be the next one.
    if (forward) {
        for (int i = k + 1; i < int(lines.size()); ++i)
            if (lines[i])
                return i;
    } else {
        for (int i = k - 1; i >= 0; --i)
            if (lines[i])
                return i;
    }
    return -1;
}

} // namespace cm
