#pragma once
// The hex editor's undo history: at most 100 records, no redo. A record's
// old bytes stay in memory when small and go to a private temporary file
// when large, so deleting a gigabyte does not need a gigabyte of memory.
#include <QByteArray>
#include <QString>

#include <deque>
#include <memory>

class QTemporaryFile;

namespace cm {

class HexStore;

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

    // The saved old bytes.
    qint64 dataSize() const { return m_dataSize; }
    bool captureData(const HexStore& store, qint64 pos, qint64 n, QString* error);
    // Writes the saved bytes into the store at pos (the range must exist).
    bool restoreData(HexStore& store, qint64 pos, QString* error) const;
    uchar firstByte() const;

    HexUndoRecord();
    ~HexUndoRecord();
    HexUndoRecord(HexUndoRecord&&) noexcept;
    HexUndoRecord& operator=(HexUndoRecord&&) noexcept;

private:
    QByteArray m_data;
    std::unique_ptr<QTemporaryFile> m_spill;
    qint64 m_dataSize = 0;
};

class HexUndo {
public:
    static constexpr int kMaxRecords = 100;
    // Bytes above this go to disk.
    static constexpr qint64 kMemoryLimit = 64 * 1024;

    void push(HexUndoRecord record);
    HexUndoRecord takeLast();
    const HexUndoRecord* last() const { return m_records.empty() ? nullptr : &m_records.back(); }
    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    void clear() { m_records.clear(); }
    // The description of the last record, or "No Undo".
    QString description() const;

private:
    std::deque<HexUndoRecord> m_records;
};

} // namespace cm
