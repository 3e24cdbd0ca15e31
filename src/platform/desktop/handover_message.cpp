/*
 * Builds and parses the hand-over message. It holds the magic bytes, a little-endian 32-bit name
 * count, and for each name a 32-bit byte length followed by its UTF-8 bytes, then the end marker.
 * The decoder checks each count and length against its limit before reading further. It rejects
 * the whole message on any fault, so a partly valid message yields no names.
 */
#include "platform/desktop/handover_message.h"

#include "platform/text/text_codec.h"

#include <QStringDecoder>
#include <QtEndian>

namespace cm {

namespace {
const QByteArray Magic = QByteArrayLiteral("CALAMINT2\n");
const QByteArray EndMarker = QByteArrayLiteral("\nEND\n");

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    // A fixed byte order keeps the format independent of the host's endianness.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

QByteArray encodeHandOver(const QStringList& names) {
    QByteArray out = Magic;
    appendU32(out, quint32(names.size()));
    for (const QString& name : names) {
        const QByteArray utf8 = name.toUtf8();
        appendU32(out, quint32(utf8.size()));
        out += utf8;
    }
    out += EndMarker;
    return out;
}

std::optional<QStringList> decodeHandOver(const QByteArray& message, QString* error) {
    auto reject = [error](const char* why) -> std::optional<QStringList> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    // The total size is bounded before any parsing.
    if (message.size() > kHandOverMaxBytes)
        return reject("message too long");
    if (!message.startsWith(Magic))
        return reject("not a hand-over message");
    qsizetype at = Magic.size();
    auto readU32 = [&](quint32* value) {
        // When fewer than 4 bytes remain, readU32 fails without moving at.
        if (message.size() - at < 4)
            return false;
        *value = qFromLittleEndian<quint32>(message.constData() + at);
        at += 4;
        return true;
    };
    quint32 count = 0;
    if (!readU32(&count))
        return reject("truncated message");
    if (count > quint32(kHandOverMaxNames))
        return reject("too many names");
    QStringList names;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!readU32(&length))
            return reject("truncated message");
        if (length > quint32(kHandOverMaxNameBytes))
            return reject("name too long");
        // For example, a length of 10 with only 6 bytes left is reported as truncated.
        if (message.size() - at < qsizetype(length))
            return reject("truncated message");
        const QByteArray bytes = message.mid(at, length);
        at += length;
        if (bytes.contains('\0'))
            return reject("NUL inside a name");
        if (!isValidUtf8(bytes))
            return reject("name is not UTF-8");
        // ConvertInitialBom keeps a leading byte order mark as U+FEFF in the name instead of
        // dropping it.
        names << QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
    }
    // The rest must be exactly the end marker. A shorter remainder is reported as truncated, and
    // anything else as extra bytes.
    if (message.mid(at) != EndMarker)
        return reject(message.size() - at < EndMarker.size() ? "truncated message" : "bytes after the names");
    return names;
}

} // namespace cm
