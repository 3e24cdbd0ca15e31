#pragma once
// The hex view's edits for its recovery record. The hex data is a list of
// spans over files that never change in place, so two lists can be compared
// span by span: what lies between their common start and common end is the
// edit. A span that was in the data when the record started is written as
// a copy of that data (undoing the deletion of a gigabyte writes a few
// bytes); zeros as a run; anything else as its bytes, which are only the
// bytes the edit brought.
#include "hex/core/hex_pieces.h"
#include "recovery/core/journal_writer.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace cm::journal {

// The data from pos on lost oldLength bytes and gained the spans of with.
struct HexChange {
    qint64 pos = 0;
    qint64 oldLength = 0;
    HexPieceList with;
    qint64 newLength() const { return totalLength(with); }
};

// Null when both lists hold the same bytes.
std::optional<HexChange> diffPieces(const HexPieceList& before, const HexPieceList& after);

// The spans of the data a record starts from, to find a span's bytes there.
class StartingData {
public:
    StartingData() = default;
    explicit StartingData(const HexPieceList& pieces);

    struct Part {
        enum Kind { Copy, Zeros, Bytes } kind;
        qint64 offset; // Copy: in the starting data
        qint64 length;
    };
    // How span p can be written: runs of the starting data, zeros, or bytes.
    std::vector<Part> resolve(const HexPiece& p) const;

private:
    struct Entry {
        HexSource source;
        qint64 offset, length, at;
    };
    std::vector<Entry> m_entries; // by source, then offset
};

// Writes change to w. bytesAt(pos, n) reads the data as it is after the
// change, for the spans written as bytes.
void recordChange(JournalWriter& w, const StartingData& start, const HexChange& change,
                  const std::function<QByteArray(qint64 pos, qint64 n)>& bytesAt);

} // namespace cm::journal
