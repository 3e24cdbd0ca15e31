#pragma once
// The hex editor's undo history: at most 100 records, no redo. A record
// keeps the spans the edit replaced, not their bytes: the store's files
// never change in place, so deleting a gigabyte costs one span to undo.
#include "hex/core/hex_pieces.h"

#include <QString>

#include <deque>
#include <vector>

namespace cm {

enum class HexUndoKind : quint8 {
    ByteChanged = 0,
    BytesRemoved = 1,
    InsertBuffer = 2,
    ReplaceSelection = 3,
    AppendBuffer = 4,
    InsertNibble = 5,
    DeleteNibble = 6,
    Convert = 7,
};

QString undoKindText(HexUndoKind kind);

struct HexUndoRecord {
    HexUndoKind kind = HexUndoKind::ByteChanged;
    bool oldMark = false;
    bool oldModified = false;
    qint64 caretPos = 0;
    int caretNibble = 0;
    bool caretInChars = false;
    qint64 oldSelStart = -1, oldSelEnd = -1, oldSelAnchor = -1;
    qint64 pos = 0;
    qint64 count = 0;
    qint64 oldCount = 0;

    // What the edit replaced at pos, and the length it put there instead.
    HexPieceList oldPieces;
    qint64 newLength = 0;
};

class HexUndo {
public:
    static constexpr int kMaxRecords = 100;

    void push(HexUndoRecord record);
    HexUndoRecord takeLast();
    const HexUndoRecord* last() const { return m_records.empty() ? nullptr : &m_records.back(); }
    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    void clear() { m_records.clear(); }
    // Every record's spans (they must stay readable).
    std::vector<const HexPieceList*> pieceLists() const;
    // The description of the last record, or "No Undo".
    QString description() const;

private:
    std::deque<HexUndoRecord> m_records;
};

} // namespace cm
