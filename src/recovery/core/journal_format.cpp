/*
 * Builds the framed entries of a record. Each entry is a marker, a type byte, the payload length,
 * the payload, and a CRC-32 over type, length and payload, with every integer little-endian. The
 * header's fields go through QDataStream at a fixed version, so parseRecord reads them back the
 * same way. The typed encoders only lay out numbers and bytes in the order parseRecord expects.
 */
#include "recovery/core/journal_format.h"

#include <QDataStream>
#include <QIODevice>

#include <array>
#include <initializer_list>

namespace cm::journal {
namespace {

std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Least significant byte first: 0x01020304 is written as 04 03 02 01, the order getU32 reads back.
void putU32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void putI64(QByteArray& out, qint64 v) {
    // Goes through an unsigned value, so a negative number keeps its bits and getI64 returns it
    // unchanged.
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        out.append(char((u >> (8 * i)) & 0xFF));
}

} // namespace

std::uint32_t crc32(QByteArrayView data) {
    // Built once, on the first call, and shared by every later call.
    static const auto table = makeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : data)
        c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray encodeEntry(EntryType type, QByteArrayView payload) {
    QByteArray out;
    // An empty payload gives a 10-byte entry, exactly kFrameOverhead.
    out.reserve(payload.size() + kFrameOverhead);
    out.append(kEntryMarker);
    out.append(char(type));
    putU32(out, std::uint32_t(payload.size()));
    out.append(payload);
    // The CRC covers type, length and payload.
    putU32(out, crc32(QByteArrayView(out).sliced(1)));
    return out;
}

QByteArray encodeHeader(const Header& header) {
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    // Must match the version parseHeader sets, or the fields would not read back.
    s.setVersion(QDataStream::Qt_6_0);
    s << header.base.path << header.base.size << header.base.mtimeMs << header.base.hash << header.title
      << header.createdMs;
    // Whether the record is hex travels in the entry type, not in the payload.
    return encodeEntry(header.hex ? EntryType::HexHeader : EntryType::Header, payload);
}

namespace {

// An entry of a position followed by bytes.
QByteArray encodeBytesAt(EntryType type, qint64 position, QByteArrayView bytes) {
    QByteArray payload;
    payload.reserve(8 + bytes.size());
    putI64(payload, position);
    payload.append(bytes);
    return encodeEntry(type, payload);
}

// An entry of numbers only.
QByteArray encodeNumbers(EntryType type, std::initializer_list<qint64> numbers) {
    QByteArray payload;
    for (qint64 n : numbers)
        putI64(payload, n);
    return encodeEntry(type, payload);
}

} // namespace

QByteArray encodeInsert(qint64 position, QByteArrayView bytes) {
    return encodeBytesAt(EntryType::Insert, position, bytes);
}

QByteArray encodeDelete(qint64 position, qint64 length) {
    return encodeNumbers(EntryType::Delete, {position, length});
}

QByteArray encodeMark(qint64 lastEditMs, qint64 textLength) {
    // The time goes in the slot other entries use for a position, and parseRecord stores it in
    // Op::position.
    return encodeNumbers(EntryType::Mark, {lastEditMs, textLength});
}

QByteArray encodeOverwrite(qint64 position, QByteArrayView bytes) {
    return encodeBytesAt(EntryType::Overwrite, position, bytes);
}

QByteArray encodeCopy(qint64 position, qint64 offset, qint64 length) {
    return encodeNumbers(EntryType::Copy, {position, offset, length});
}

QByteArray encodeZeros(qint64 position, qint64 length) {
    return encodeNumbers(EntryType::Zeros, {position, length});
}

} // namespace cm::journal
