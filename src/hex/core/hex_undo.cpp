/*
 * Keeps the undo records in a deque capped at kMaxRecords, dropping the oldest. It also gives the
 * menu text of the last record and the span lists that reclaim must keep readable.
 */
#include "hex/core/hex_undo.h"

namespace cm {

QString undoKindText(HexUndoKind kind) {
    switch (kind) {
    case HexUndoKind::ByteChanged:
        return QStringLiteral("Byte changed");
    case HexUndoKind::BytesRemoved:
        return QStringLiteral("Byte(s) removed");
    case HexUndoKind::InsertBuffer:
        return QStringLiteral("Insert buffer");
    case HexUndoKind::ReplaceSelection:
        return QStringLiteral("Replace selection");
    case HexUndoKind::AppendBuffer:
        return QStringLiteral("Append buffer");
    case HexUndoKind::InsertNibble:
        return QStringLiteral("Insert nibble");
    case HexUndoKind::DeleteNibble:
        return QStringLiteral("Delete nibble");
    case HexUndoKind::Convert:
        return QStringLiteral("Convert");
    }
    // Reached only for a value outside the enum, and gives an empty text.
    return {};
}

void HexUndo::push(HexUndoRecord record) {
    m_records.push_back(std::move(record));
    while (int(m_records.size()) > kMaxRecords)
        m_records.pop_front();
}

// Call only when isEmpty() is false, because back() on an empty deque is undefined.
HexUndoRecord HexUndo::takeLast() {
    HexUndoRecord r = std::move(m_records.back());
    m_records.pop_back();
    return r;
}

// Pointers into the stored records, passed to HexStore::reclaim so that it keeps their spans.
std::vector<const HexPieceList*> HexUndo::pieceLists() const {
    std::vector<const HexPieceList*> out;
    out.reserve(m_records.size());
    for (const HexUndoRecord& r : m_records)
        out.push_back(&r.oldPieces);
    return out;
}

QString HexUndo::description() const {
    return m_records.empty() ? QStringLiteral("No Undo") : undoKindText(m_records.back().kind);
}

} // namespace cm
