/*
 * Reads and writes the program's small data files, one record per line. Reading takes the whole
 * file, falls back from UTF-8 to ANSI when the bytes are not valid UTF-8, and splits at CR LF, LF
 * or a lone CR. A failed read is noted in the unreadable-files registry. Writing skips any noted
 * path, drops lines that contain a break and saves UTF-8 with CR LF through safeSave.
 */
#include "platform/storage/line_file.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"
#include "platform/storage/unreadable_files.h"
#include "platform/text/text_codec.h"

#include <QStringDecoder>

namespace cm {

namespace {
// QString::fromUtf8 drops a leading U+FEFF; in a data file it is part of the name.
QString decodeLine(const char* data, qsizetype size) {
    // A fresh decoder per line means a U+FEFF at the start of any line, not just the first, is
    // kept as a character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}
} // namespace

bool containsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QStringList splitDataFileLines(const QByteArray& bytes) {
    // No BOM handling: a name may itself start with U+FEFF.
    QByteArray utf8 = bytes;
    if (!isValidUtf8(bytes))
        decodeTextAs(bytes, TextEncoding::Ansi, &utf8);
    QStringList lines;
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    const char* start = p;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            lines.append(decodeLine(start, p - start));
            // CR LF counts as one break: "a\r\nb" gives {a, b}, while "a\n\rb" gives {a, "", b}.
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    if (start < end)
        lines.append(decodeLine(start, end - start));
    return lines;
}

QStringList readLineFile(const QString& path) {
    QByteArray bytes;
    QString reason;
    const ReadStatus status = readRegularFile(path, &bytes, &reason);
    if (status == ReadStatus::Failed)
        noteUnreadableFile(path, reason);
    // Only Failed is noted; every other status except Ok returns an empty list without a notice.
    if (status != ReadStatus::Ok)
        return {};
    return splitDataFileLines(bytes);
}

bool writeLineFile(const QString& path, const QStringList& lines, QString* error) {
    if (isUnreadableFile(path))
        return true; // what we could not read is not ours to replace
    QByteArray data;
    for (const QString& line : lines) {
        if (containsLineBreak(line))
            continue;
        data += line.toUtf8();
        data += "\r\n";
    }
    return safeSave(
        path, [&data](QIODevice& out) { return out.write(data) == data.size(); }, {}, error);
}

} // namespace cm
