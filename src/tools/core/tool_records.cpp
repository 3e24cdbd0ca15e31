/*
 * Stores a flat list of text lines as fixed-size records. Record r takes lines r*recordLines up to
 * r*recordLines+recordLines-1, and every accessor computes that offset. load drops any incomplete
 * tail, and save refuses values that hold a line break. flagText and flagAt pack booleans into a
 * string of '1'/'0' characters.
 */
#include "tools/core/tool_records.h"

#include "platform/files/regular_file.h"
#include "platform/storage/line_file.h"

namespace cm {

void RecordFile::setRecord(int index, const QStringList& record) {
    for (int i = 0; i < recordLines; ++i)
        lines[index * recordLines + i] = record.value(i);
}

void RecordFile::append(const QStringList& record) {
    for (int i = 0; i < recordLines; ++i)
        lines << record.value(i);
}

void RecordFile::remove(int index) {
    lines.remove(index * recordLines, recordLines);
}

QStringList RecordFile::column(int line) const {
    QStringList out;
    for (int r = 0; r < count(); ++r) {
        const QString& v = lines.at(r * recordLines + line);
        // Empty values and repeats are skipped, so a value shared by two records appears once, at
        // its first record's position.
        if (!v.isEmpty() && !out.contains(v))
            out << v;
    }
    return out;
}

int RecordFile::find(int line, const QString& value) const {
    for (int r = 0; r < count(); ++r)
        if (lines.at(r * recordLines + line) == value)
            return r;
    return -1;
}

bool RecordFile::load(const QString& path, QString* error) {
    lines.clear();
    QByteArray bytes;
    switch (readRegularFile(path, &bytes, error)) {
    case ReadStatus::Missing:
        return true;
    case ReadStatus::Failed:
        return false;
    case ReadStatus::Ok:
        break;
    }
    const QStringList all = splitDataFileLines(bytes);
    // Keeps whole records only: 11 lines with recordLines 3 gives 11/3*3 = 9, so the last two
    // lines are dropped.
    lines = all.mid(0, all.size() / recordLines * recordLines);
    return true;
}

bool RecordFile::save(const QString& path, QString* error) const {
    // A line break inside a value would shift every later record.
    for (const QString& l : lines)
        if (containsLineBreak(l)) {
            if (error)
                *error = QStringLiteral("line break in a value");
            return false;
        }
    return writeLineFile(path, lines, error);
}

QString flagText(std::initializer_list<bool> flags) {
    QString s;
    for (bool f : flags)
        s += f ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

bool flagAt(const QString& text, int index) {
    // Text shorter than the index reads as false, so an older, shorter flag string leaves the
    // later options unchecked.
    return index < text.size() && text[index] == QLatin1Char('1');
}

} // namespace cm
