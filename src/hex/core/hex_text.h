#pragma once
// Hex text files ("Save As Hex", "Open From Hex") and the hex clipboard:
// every byte as two upper-case digits, high digit first (low first with
// SwapNibbles), no separators, no header. Reading takes every hex digit in
// either case, skips every other byte and drops a final lone digit.
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace cm {

QByteArray bytesToHexText(const QByteArray& bytes, bool swapNibbles);
QByteArray hexTextToBytes(const QByteArray& text, bool swapNibbles);

// Reads count bytes at pos into out; false (error set) when it cannot.
using HexByteReader = std::function<bool(qint64 pos, qint64 count, QByteArray* out, QString* error)>;

// Streams size bytes, read in pieces through read, as hex text into out.
bool writeHexText(QIODevice& out, qint64 size, const HexByteReader& read, bool swapNibbles, QString* error);
// Writes the hex text file through the safe-save path (no backup).
bool saveHexTextFile(const QString& fileName, qint64 size, const HexByteReader& read, bool swapNibbles, QString* error);
// The bytes a hex text file holds; a missing file reads as empty. False
// (error set) when the file exists but cannot be read.
bool loadHexTextFile(const QString& fileName, bool swapNibbles, QByteArray* bytes, QString* error);

} // namespace cm
