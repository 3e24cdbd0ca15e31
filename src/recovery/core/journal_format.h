#pragma once
// The recovery record's file format. A record is "CMRJ1\n" followed by
// entries; each entry is framed (marker, type, length, payload, CRC-32) so
// that a reader keeps every whole entry before the first damaged one.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace cm::journal {

inline constexpr QByteArrayView kMagic{"CMRJ1\n"};
inline constexpr char kEntryMarker = '\xC7';
// Marker, type, 4-byte length before the payload; 4-byte CRC after it.
inline constexpr int kFrameOverhead = 1 + 1 + 4 + 4;

enum class EntryType : std::uint8_t {
    Header = 'H',   // the base: which file, which version of it
    Snapshot = 'S', // the whole text; later edits apply to it
    Insert = 'I',   // position, bytes
    Delete = 'D',   // position, length
    Mark = 'M',     // a flush: time of the last edit, text length after it
    // Records of the hex view's data: bytes as they are, never decoded.
    HexHeader = 'X', // the same fields as Header
    Overwrite = 'O', // position, bytes put over as many
    Copy = 'C',      // position, offset, length: bytes of the data the record starts from
    Zeros = 'Z',     // position, length
};

// Which file the edits apply to. An untitled document has no path.
struct BaseIdentity {
    QString path;
    qint64 size = -1;
    qint64 mtimeMs = 0;
    QByteArray hash;
    bool operator==(const BaseIdentity&) const = default;
};

struct Header {
    BaseIdentity base;
    // The document's caption when untitled ("Untitled1"), for the list.
    QString title;
    qint64 createdMs = 0;
    // The hex view's bytes rather than the text view's text.
    bool hex = false;
};

std::uint32_t crc32(QByteArrayView data);

QByteArray encodeEntry(EntryType type, QByteArrayView payload);
QByteArray encodeHeader(const Header& header);
QByteArray encodeInsert(qint64 position, QByteArrayView bytes);
QByteArray encodeDelete(qint64 position, qint64 length);
QByteArray encodeMark(qint64 lastEditMs, qint64 textLength);
QByteArray encodeOverwrite(qint64 position, QByteArrayView bytes);
QByteArray encodeCopy(qint64 position, qint64 offset, qint64 length);
QByteArray encodeZeros(qint64 position, qint64 length);

} // namespace cm::journal
