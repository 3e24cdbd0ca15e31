#include "recovery/ui/hex_journal.h"

#include "hex/ui/hex_edit.h"
#include "platform/shell/document_window.h"
#include "recovery/core/record_store.h"
#include "recovery/ui/document_journal.h"

#include <QDateTime>

namespace cm {
namespace {

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Compaction pays once the record is much bigger than the data.
constexpr qint64 kCompactLimit = 16 << 20;
// Edits holding more bytes than this go to disk at once rather than wait in memory.
constexpr qint64 kMaxPendingBytes = 16 << 20;

} // namespace

HexJournal::HexJournal(DocumentWindow* document, HexEdit* hex, journal::RecordStore& store, Owner owner,
                       QObject* parent)
    : QObject(parent),
      m_document(document),
      m_hex(hex),
      m_store(store),
      m_owner(std::move(owner)),
      m_pieces(hex->document()->pieces()) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HexJournal::onTimer);
    connect(hex->document(), &HexDocument::dataChanged, this, &HexJournal::onDataChanged);
}

HexJournal::~HexJournal() = default;

void HexJournal::rebase() {
    discard();
    if (!m_hex)
        return;
    m_pieces = m_hex->document()->pieces();
    m_start = journal::StartingData(m_pieces);
    m_originKnown = !m_document->isUntitled();
}

void HexJournal::restart() {
    discard();
    if (!m_hex)
        return;
    m_pieces = m_hex->document()->pieces();
    // Whether this data is the file's is known only from a load or save
    // (an empty hex view shown for a text file is unmodified too): the
    // next record keeps the whole data.
    m_originKnown = false;
    if (!m_hex->isModified())
        return;
    activate();
    m_policy.edited(nowMs());
    flushNow();
}

void HexJournal::discard() {
    m_writer.close(true);
    m_policy.flushed();
    m_timer.stop();
    m_active = false;
}

void HexJournal::activate() {
    m_active = true;
    m_activeSinceMs = nowMs();
    // Small data is kept whole at the first write, which will hold this edit too.
    m_snapshot = !m_originKnown || m_hex->document()->DataSize() <= DocumentJournal::kSnapshotLimit;
}

void HexJournal::onDataChanged() {
    if (m_failed || !m_hex)
        return;
    if (!m_live) {
        // Converted data for the hex view about to show: counted when it shows.
        if (m_owner.viewMayHaveChanged)
            m_owner.viewMayHaveChanged();
        return;
    }
    HexDocument* data = m_hex->document();
    HexPieceList now = data->pieces();
    const auto change = journal::diffPieces(m_pieces, now);
    m_pieces = std::move(now);
    if (!change)
        return;
    if (!m_active)
        activate();
    if (!m_snapshot || m_writer.isOpen())
        journal::recordChange(m_writer, m_start, *change, [data](qint64 pos, qint64 n) {
            QByteArray bytes;
            data->BufferFromFile(pos, n, &bytes);
            return bytes;
        });
    const qint64 t = nowMs();
    m_policy.edited(t);
    if (m_writer.pendingBytes() > kMaxPendingBytes)
        return flushNow();
    m_timer.start(int(qMax<qint64>(0, m_policy.dueAt() - t)));
}

void HexJournal::onTimer() {
    if (!m_active || !m_hex)
        return;
    if (!m_hex->isModified()) {
        // Undone to the saved data: nothing to recover.
        discard();
        return;
    }
    if (!m_writer.isOpen() && m_owner.hashPending && m_owner.hashPending()) {
        // The record's header needs the hash; the edits wait in memory.
        m_timer.start(50);
        return;
    }
    flushNow();
}

void HexJournal::flushNow() {
    if (!m_active || !m_hex || m_failed)
        return;
    onDataChanged(); // anything not yet seen
    HexDocument* data = m_hex->document();
    QString error;
    if (!m_writer.isOpen()) {
        journal::Header header;
        if (!m_document->isUntitled() && m_owner.base)
            header.base = m_owner.base();
        header.title = m_document->fileName();
        header.createdMs = m_activeSinceMs;
        header.hex = true;
        QByteArray whole;
        if (m_snapshot) {
            if (!data->AsText(&whole, &error))
                return reportError(error);
            m_start = journal::StartingData(m_pieces);
        }
        if (!m_writer.start(m_store.newRecordPath(), header, m_snapshot ? &whole : nullptr, &error))
            return reportError(error);
    }
    const qint64 size = data->DataSize();
    if (!m_writer.flush(m_policy.lastEditMs(), size, &error))
        return reportError(error);
    m_policy.flushed();
    if (m_writer.recordSize() > 2 * size + 65536 && size <= kCompactLimit) {
        QByteArray whole;
        if (!data->AsText(&whole, &error) || !m_writer.compact(whole, &error))
            return reportError(error);
        m_start = journal::StartingData(m_pieces);
    }
}

void HexJournal::reportError(const QString& message) {
    // Recording stops for this data rather than failing at every edit.
    m_failed = true;
    m_writer.close(true);
    qWarning("Recovery record not written: %s", qPrintable(message));
}

} // namespace cm
