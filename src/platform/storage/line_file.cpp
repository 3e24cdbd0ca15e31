#include "platform/storage/line_file.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"
#include "platform/text/text_codec.h"

namespace cm {

bool containsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QStringList splitDataFileLines(const QByteArray& bytes) {
    QByteArray utf8;
    if (!decodeTextAs(bytes, TextEncoding::Utf8, &utf8))
        decodeTextAs(bytes, TextEncoding::Ansi, &utf8);
    QStringList lines;
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    const char* start = p;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            lines.append(QString::fromUtf8(start, p - start));
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    if (start < end)
        lines.append(QString::fromUtf8(start, end - start));
    return lines;
}

QStringList readLineFile(const QString& path) {
    QByteArray bytes;
    if (readRegularFile(path, &bytes) != ReadStatus::Ok)
        return {};
    return splitDataFileLines(bytes);
}

bool writeLineFile(const QString& path, const QStringList& lines, QString* error) {
    QByteArray data;
    for (const QString& line : lines) {
        if (containsLineBreak(line))
            continue;
        data += line.toUtf8();
        data += "\r\n";
    }
    return safeSave(path, [&data](QIODevice& out) { return out.write(data) == data.size(); }, {}, error);
}

} // namespace cm
