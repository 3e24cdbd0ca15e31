/*
 * Loads a file by reading its bytes, converting them to UTF-8 while the encoding and line-ending
 * style are noted in a TextFormat, and splitting the text into lines. Saving reverses this: it
 * joins the lines with one break style, encodes the text back to the file's encoding, and writes
 * it through safeSave.
 */
#include "compare/core/compare_file.h"

#include "platform/files/safe_save.h"

namespace cm {

QStringList SplitLines(const QByteArray& utf8) {
    QStringList lines;
    const char* p = utf8.constData();
    const qsizetype n = utf8.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        // CR and LF both end a line.
        if (c != '\n' && c != '\r')
            continue;
        lines.append(QString::fromUtf8(p + start, i - start));
        // CR LF counts as one break: "a\r\nb" gives "a", "b", while "a\r\rb" gives "a", "", "b".
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Trailing text without a break becomes the last line; "a\n" yields one line and empty input
    // yields none.
    if (start < n)
        lines.append(QString::fromUtf8(p + start, n - start));
    return lines;
}

ReadStatus LoadCompareFile(const QString& path, CompareFile* file, QString* error) {
    QByteArray bytes;
    const ReadStatus status = readRegularFile(path, &bytes, error);
    if (status != ReadStatus::Ok)
        return status;
    TextFormat format;
    const QByteArray utf8 = decodeText(bytes, &format);
    detectLineEndings(utf8, &format);
    file->lines = SplitLines(utf8);
    file->text = std::make_shared<const TextLines>(utf8);
    file->format = format;
    return ReadStatus::Ok;
}

bool SaveCompareLines(const QString& path, const QStringList& lines, const TextFormat& format, QString* error) {
    // A file with mixed breaks is written with format.newLine.
    const LineEnding ending = format.lineEnding == LineEnding::Mixed ? format.newLine : format.lineEnding;
    const QByteArray lineBreak = lineBreakBytes(ending);
    QByteArray utf8;
    for (const QString& line : lines) {
        utf8 += line.toUtf8();
        // The last line gets a break too.
        utf8 += lineBreak;
    }
    QByteArray bytes;
    qsizetype bad = -1;
    // If the text cannot be encoded, nothing is written and the error names the encoding.
    if (!encodeText(utf8, format.encoding, &bytes, &bad)) {
        if (error)
            *error = QStringLiteral("The text holds characters that cannot be written in %1.")
                         .arg(encodingName(format.encoding));
        return false;
    }
    // The write counts as successful only if every byte was written.
    return safeSave(
        path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); }, SafeSaveOptions{}, error);
}

} // namespace cm
