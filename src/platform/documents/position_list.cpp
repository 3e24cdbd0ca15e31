/*
 * Keeps cursor-position records as a flat list of lines, three per file: the name, then "line
 * column readOnly", then the bookmark count followed by number, line and column for each bookmark.
 * record rewrites or appends a record, lookup parses one back into a RestoredPosition, and the two
 * remember flags decide which parts are written and read. load and save move the whole list to and
 * from disk, and clearFile deletes the file.
 */
#include "platform/documents/position_list.h"

#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"
#include "platform/storage/line_file.h"
#include "platform/text/text_codec.h"

#include <QFile>

#include <unistd.h>
#include <cerrno>

namespace cm {
namespace {

bool holdsLineBreak(const QString& s) {
    return s.contains(u'\r') || s.contains(u'\n');
}

// Reads the next decimal number from the blank-separated fields.
bool takeInt(const QStringList& fields, qsizetype* at, int* value) {
    // Running out of fields is a failure, and the caller stops reading there.
    if (*at >= fields.size())
        return false;
    bool ok = false;
    *value = fields.at(*at).toInt(&ok);
    // The index advances even when the field is not a number, so the bad field is used up.
    ++*at;
    return ok;
}

} // namespace

void RestoredPosition::clampTo(int lineCount, const std::function<int(int line)>& lineLength) {
    lineCount = qMax(1, lineCount);
    auto clampPair = [&](int& line, int& column) {
        line = qBound(1, line, lineCount);
        column = qBound(1, column, lineLength(line) + 1);
    };
    // The caret is clamped only when both halves were restored.
    if (caretLine && caretColumn)
        clampPair(*caretLine, *caretColumn);
    QList<Bookmark> kept;
    for (Bookmark b : bookmarks) {
        // Bookmarks numbered outside 0..9 are dropped, and the rest keep their order.
        if (b.number < 0 || b.number > 9)
            continue;
        clampPair(b.line, b.column);
        kept.append(b);
    }
    bookmarks = kept;
}

int PositionList::find(const QString& fileName) const {
    // Every line is compared, not only the first line of each record: what
    // stored files hold is kept as it was read.
    const QString wanted = normalizedPath(fileName);
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (line == fileName || line == wanted || (line.startsWith(u'/') && normalizedPath(line) == wanted))
            return i;
    }
    return -1;
}

void PositionList::record(const QString& fileName, int caretLine, int caretColumn, bool readOnly,
                          const QList<Bookmark>& bookmarks) {
    // An empty name is skipped as well, because it cannot identify a record.
    if (fileName.isEmpty() || holdsLineBreak(fileName))
        return;
    const QString ro = readOnly ? QStringLiteral("1") : QStringLiteral("0");
    // With caret memory off, the record still gets a caret line, "1 1" plus the read-only flag, so
    // the three-line layout holds. Caret 12, column 5, read-only gives "12 5 1".
    const QString caret = m_rememberCaret ? QString::number(caretLine) + u' ' + QString::number(caretColumn) + u' ' + ro
                                          : QStringLiteral("1 1 ") + ro;
    QString marks;
    // With bookmark memory off, the third line is written empty. Two bookmarks give "2 0 3 1 5 10
    // 2": the count, then a triple for each bookmark.
    if (m_rememberBookmarks) {
        marks = QString::number(bookmarks.size());
        for (const Bookmark& b : bookmarks)
            marks +=
                u' ' + QString::number(b.number) + u' ' + QString::number(b.line) + u' ' + QString::number(b.column);
    }
    const int i = find(fileName);
    // A new file gets its three lines at the end of the list.
    if (i < 0) {
        m_lines << fileName << caret << marks;
        return;
    }
    // A record cut short at the end of the list is completed by appending the missing lines, not
    // by writing past the end.
    if (i + 1 < m_lines.size())
        m_lines[i + 1] = caret;
    else
        m_lines.append(caret);
    if (i + 2 < m_lines.size())
        m_lines[i + 2] = marks;
    else
        m_lines.append(marks);
}

std::optional<RestoredPosition> PositionList::lookup(const QString& fileName) const {
    const int i = find(fileName);
    // A name with no caret line after it counts as no record at all.
    if (i < 0 || i + 1 >= m_lines.size())
        return std::nullopt;
    RestoredPosition result;
    if (m_rememberCaret) {
        const QStringList fields = m_lines.at(i + 1).split(u' ', Qt::SkipEmptyParts);
        qsizetype at = 0;
        int line = 0, column = 0, ro = 0;
        // A damaged caret field returns what has been parsed so far, and the bookmark line is then
        // not read.
        if (!takeInt(fields, &at, &line))
            return result;
        result.caretLine = line;
        if (!takeInt(fields, &at, &column)) {
            result.caretLine.reset(); // a caret needs both halves
            return result;
        }
        result.caretColumn = column;
        if (!takeInt(fields, &at, &ro))
            return result;
        result.readOnly = ro != 0;
    }
    // The bookmarks are read whether or not caret memory is on, as long as the record has its
    // third line.
    if (i + 2 < m_lines.size() && m_rememberBookmarks) {
        const QStringList fields = m_lines.at(i + 2).split(u' ', Qt::SkipEmptyParts);
        qsizetype at = 0;
        int count = 0;
        if (!takeInt(fields, &at, &count))
            return result;
        // A count larger than the triples present stops at the first incomplete triple and keeps
        // the bookmarks parsed before it.
        for (int k = 0; k < count; ++k) {
            Bookmark b;
            if (!takeInt(fields, &at, &b.number) || !takeInt(fields, &at, &b.line) || !takeInt(fields, &at, &b.column))
                break;
            result.bookmarks.append(b);
        }
    }
    return result;
}

void PositionList::load(const QString& path) {
    m_lines = readLineFile(path);
}

bool PositionList::save(const QString& path, QString* error) const {
    return writeLineFile(path, m_lines, error);
}

bool PositionList::clearFile(const QString& path) {
    // A file that is already missing counts as cleared. Any other unlink error returns false and
    // leaves the list untouched.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return false;
    m_lines.clear();
    return true;
}

} // namespace cm
