/*
 * Turns bytes into two-digit hex text and back, and moves that text to and from files.
 * writeHexText pulls the data in 1 MiB pieces through a HexByteReader, saveHexTextFile runs it
 * inside safeSave, and loadHexTextFile reads the whole file and parses it with hexTextToBytes.
 */
#include "hex/core/hex_text.h"

#include "platform/files/regular_file.h"
#include "platform/files/safe_save.h"

#include <QIODevice>

namespace cm {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
// The number of bytes read in each step of writeHexText. Each step writes twice as many
// characters.
constexpr qint64 kChunk = qint64(1) << 20;

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QByteArray bytesToHexText(const QByteArray& bytes, bool swapNibbles) {
    QByteArray out(bytes.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        const uchar high = b >> 4, low = b & 0x0F;
        // For example, 0x3A gives "3A", or "A3" with swapNibbles.
        out[2 * i] = kDigits[swapNibbles ? low : high];
        out[2 * i + 1] = kDigits[swapNibbles ? high : low];
    }
    return out;
}

QByteArray hexTextToBytes(const QByteArray& text, bool swapNibbles) {
    QByteArray out;
    out.reserve(text.size() / 2);
    int first = -1;
    // Non-digits are skipped anywhere, even between a byte's two digits, so "3 a" gives 0x3A.
    // first holds a pending digit, and one still pending at the end is dropped.
    for (char c : text) {
        const int v = digitValue(c);
        if (v < 0)
            continue;
        if (first < 0) {
            first = v;
            continue;
        }
        // With swapNibbles, the first digit read is the low nibble.
        out.append(char(swapNibbles ? (v << 4) | first : (first << 4) | v));
        first = -1;
    }
    return out;
}

bool writeHexText(QIODevice& out, qint64 size, const HexByteReader& read, bool swapNibbles, QString* error) {
    QByteArray piece;
    for (qint64 pos = 0; pos < size; pos += kChunk) {
        const qint64 n = qMin(kChunk, size - pos);
        if (!read(pos, n, &piece, error))
            return false;
        // A short read counts as a failure. The generic message is used only when the reader set
        // none.
        if (piece.size() != n) {
            if (error && error->isEmpty())
                *error = QStringLiteral("The data could not be read.");
            return false;
        }
        const QByteArray text = bytesToHexText(piece, swapNibbles);
        if (out.write(text) != text.size()) {
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    return true;
}

bool saveHexTextFile(const QString& fileName, qint64 size, const HexByteReader& read, bool swapNibbles,
                     QString* error) {
    // why keeps the writer's own message, which replaces the one safeSave reports when there is
    // one.
    QString why;
    const bool ok = safeSave(
        fileName, [&](QIODevice& out) { return writeHexText(out, size, read, swapNibbles, &why); }, {}, error);
    if (!ok && error && !why.isEmpty())
        *error = why;
    return ok;
}

bool loadHexTextFile(const QString& fileName, bool swapNibbles, QByteArray* bytes, QString* error) {
    // Cleared first, so a missing or unreadable file leaves bytes empty.
    bytes->clear();
    QByteArray text;
    switch (readRegularFile(fileName, &text, error)) {
    case ReadStatus::Missing:
        return true;
    case ReadStatus::Failed:
        return false;
    case ReadStatus::Ok:
        break;
    }
    *bytes = hexTextToBytes(text, swapNibbles);
    return true;
}

} // namespace cm
