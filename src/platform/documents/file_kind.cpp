/*
 * Decides whether a file's first bytes look like text, UTF-16, UTF-8 with a byte-order mark or
 * binary by counting NUL bytes, control or high bytes, line breaks and '!' characters, then
 * comparing each count with a fraction of the length read.
 */
#include "platform/documents/file_kind.h"

#include "platform/files/regular_file.h"

namespace cm {

FileKind classifyFileHead(const QByteArray& head) {
    const qint64 n = head.size();
    if (n == 0)
        return FileKind::Empty;
    const auto* p = reinterpret_cast<const unsigned char*>(head.constData());
    qint64 zeros = 0, controls = 0, breaks = 0, exclamations = 0;
    unsigned char previous = 0;
    // Stops one byte short of the end, so the final byte of a full kFileKindWindow read is never
    // counted.
    for (qint64 i = 0; i + 1 < n; ++i) {
        const unsigned char b = p[i];
        if (b == 0x00)
            ++zeros;
        else if ((b < 0x20 || b >= 0x80) && b != 0x0A && b != 0x0D)
            ++controls;
        else if (b == 0x0A || b == 0x0D)
            ++breaks;
        else if (b == '!' && previous != '!')
            ++exclamations;
        previous = b;
    }
    auto startsWith = [&](const char* bom, int len) { return n >= len && head.startsWith(QByteArray(bom, len)); };
    // With 3000 bytes read: more than 100 NULs means UTF-16 if a UTF-16 byte-order mark leads,
    // else Binary; otherwise more than 1000 control bytes means Text only with at least 50 breaks
    // or more than 500 '!' runs.
    if (zeros > n / 30)
        return startsWith("\xFF\xFE", 2) || startsWith("\xFE\xFF", 2) ? FileKind::Utf16 : FileKind::Binary;
    if (controls > n / 3)
        return breaks >= n / 60 || exclamations > n / 6 ? FileKind::Text : FileKind::Binary;
    return startsWith("\xEF\xBB\xBF", 3) && breaks > n / 60 ? FileKind::Utf8 : FileKind::Text;
}

FileKind DetectFileKind(const QString& fileName) {
    const qint64 size = regularFileSize(fileName);
    if (size < 0)
        return FileKind::Missing;
    if (size == 0)
        return FileKind::Empty;
    QByteArray head;
    // A read that fails after the size check is reported as Missing, the same as a name that is
    // not a regular file.
    if (readRegularFile(fileName, &head, nullptr, kFileKindWindow) != ReadStatus::Ok)
        return FileKind::Missing;
    // Emptied since the size was taken: report what is there now.
    return classifyFileHead(head);
}

} // namespace cm
