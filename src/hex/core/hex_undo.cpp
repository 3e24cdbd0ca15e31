#include "hex/core/hex_undo.h"

#include "hex/core/hex_fileio.h"
#include "hex/core/hex_store.h"

#include <QTemporaryFile>

namespace cm {

QString undoKindText(HexUndoKind kind)
{
    switch (kind) {
    case HexUndoKind::ByteChanged: return QStringLiteral("Byte changed");
    case HexUndoKind::BytesRemoved: return QStringLiteral("Byte(s) removed");
    case HexUndoKind::InsertBuffer: return QStringLiteral("Insert buffer");
    case HexUndoKind::ReplaceSelection: return QStringLiteral("Replace selection");
    case HexUndoKind::AppendBuffer: return QStringLiteral("Append buffer");
    case HexUndoKind::InsertNibble: return QStringLiteral("Insert nibble");
    case HexUndoKind::DeleteNibble: return QStringLiteral("Delete nibble");
    case HexUndoKind::Convert: return QStringLiteral("Convert");
    }
    return {};
}

HexUndoRecord::HexUndoRecord() = default;
HexUndoRecord::~HexUndoRecord() = default;
HexUndoRecord::HexUndoRecord(HexUndoRecord&&) noexcept = default;
HexUndoRecord& HexUndoRecord::operator=(HexUndoRecord&&) noexcept = default;

bool HexUndoRecord::captureData(const HexStore& store, qint64 pos, qint64 n, QString* error)
{
    m_data.clear();
    m_spill.reset();
    m_dataSize = 0;
    if (n <= 0)
        return true;
    if (n <= HexUndo::kMemoryLimit) {
        m_data = store.read(pos, n, error);
        if (m_data.size() != n)
            return false;
    } else {
        m_spill = createHexTempFile(error);
        if (!m_spill)
            return false;
        qint64 copied = 0;
        if (!hexio::copyRange(store.handle(), pos, m_spill->handle(), 0, n, true, &copied, error)
            || copied != n) {
            m_spill.reset();
            return false;
        }
    }
    m_dataSize = n;
    return true;
}

bool HexUndoRecord::restoreData(HexStore& store, qint64 pos, QString* error) const
{
    store.invalidateCache();
    if (!m_spill)
        return store.write(pos, m_data.constData(), m_data.size(), error);
    qint64 copied = 0;
    return hexio::copyRange(m_spill->handle(), 0, store.handle(), pos, m_dataSize, false, &copied, error)
        && copied == m_dataSize;
}

uchar HexUndoRecord::firstByte() const
{
    return m_data.isEmpty() ? 0 : uchar(m_data.at(0));
}

void HexUndo::push(HexUndoRecord record)
{
    m_records.push_back(std::move(record));
    while (int(m_records.size()) > kMaxRecords)
        m_records.pop_front();
}

HexUndoRecord HexUndo::takeLast()
{
    HexUndoRecord r = std::move(m_records.back());
    m_records.pop_back();
    return r;
}

QString HexUndo::description() const
{
    return m_records.empty() ? QStringLiteral("No Undo") : undoKindText(m_records.back().kind);
}

} // namespace cm
