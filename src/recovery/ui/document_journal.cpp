#include "recovery/ui/document_journal.h"

#include "platform/editor/editor.h"
#include "platform/editor/undo_block.h"
#include "platform/shell/document_window.h"
#include "recovery/core/file_identity.h"
#include "recovery/core/record_store.h"
#include "recovery/ui/hex_journal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace cm {
namespace {

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Compaction pays once the record is much bigger than the text.
constexpr qint64 kCompactLimit = 16 << 20;

} // namespace

const QString DocumentJournal::kNoteSource = QStringLiteral("Recovery");

DocumentJournal::DocumentJournal(DocumentWindow* document, journal::RecordStore& store, QObject* parent)
    : QObject(parent), m_document(document), m_editor(document->editor()), m_store(store) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentJournal::onTimer);
    // Armed only while a record cannot be written.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &DocumentJournal::retry);
    // Taken once per hash: a watcher given an empty future reports it
    // finished too, so the watcher is never reset from here (that looped).
    connect(&m_hashing, &QFutureWatcher<QByteArray>::finished, this, [this] {
        if (m_hashWanted && m_hashing.isFinished())
            waitForHash();
    });
    connect(m_editor,
            qOverload<int, int, const char*, int, int, int, int, int, int, int>(&QsciScintillaBase::SCN_MODIFIED), this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                onModified(position, type, length);
            });
}

DocumentJournal::~DocumentJournal() = default;

void DocumentJournal::rebase() {
    discardText();
    identifyBase();
    checkView();
    if (m_hex && m_inHex)
        m_hex->rebase();
}

void DocumentJournal::checkView() {
    HexEdit* hex = m_document->hexEdit();
    if (hex && !m_hex) {
        HexJournal::Owner owner;
        owner.hashPending = [this] { return hashPending(); };
        owner.base = [this] {
            waitForHash();
            return m_base;
        };
        owner.viewMayHaveChanged = [this] { QTimer::singleShot(0, this, &DocumentJournal::checkView); };
        m_hex = new HexJournal(m_document, hex, m_store, std::move(owner), this);
    }
    const bool inHex = hex && m_document->isHexView();
    if (inHex == m_inHex)
        return;
    m_inHex = inHex;
    if (m_hex)
        m_hex->setLive(inHex);
    if (inHex) {
        m_hex->restart();
        discardText();
    } else {
        restartWithSnapshot();
        if (m_hex)
            m_hex->discard();
    }
}

void DocumentJournal::restartWithSnapshot() {
    discardText();
    if (!m_editor || !m_editor->isDocModified() || m_failed || m_inHex)
        return;
    m_active = true;
    m_snapshot = true;
    m_activeSinceMs = nowMs();
    m_policy.edited(m_activeSinceMs);
    flushNow();
}

void DocumentJournal::identifyBase() {
    // An older hash still on its way is of another version: not taken.
    m_hashWanted = false;
    m_base = {};
    if (m_document->isUntitled())
        return;
    m_base = journal::statFile(m_document->fileName());
    m_hashing.setFuture(QtConcurrent::run(journal::hashFileAt, m_base));
    m_hashWanted = true;
}

void DocumentJournal::waitForHash() {
    if (!m_hashWanted)
        return;
    m_hashWanted = false;
    m_hashing.waitForFinished();
    m_base.hash = m_hashing.result();
    // Changed while it was read: which version the text came from is unknown.
    if (m_base.hash.isEmpty())
        m_base.size = -1;
}

void DocumentJournal::discard() {
    // Closed: nothing left to protect or to try again for.
    m_retry.stop();
    discardText();
    if (m_hex)
        m_hex->discard();
}

void DocumentJournal::discardText() {
    m_unresolved = {};
    m_writer.close(true);
    m_policy.flushed();
    m_timer.stop();
    m_active = false;
}

void DocumentJournal::resolveInsert() {
    // Before an insertion the notification has no text: it is read once in
    // place, before anything else can change it.
    if (m_unresolved.position < 0 || !m_editor)
        return;
    const auto* bytes = reinterpret_cast<const char*>(m_editor->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(m_unresolved.position),
        static_cast<long>(m_unresolved.length)));
    m_writer.insert(m_unresolved.position, QByteArrayView(bytes, m_unresolved.length));
    m_unresolved = {};
}

void DocumentJournal::onModified(int position, int type, int length) {
    // The editor asks only for the "before" notifications (the others are
    // slow in big files); they carry the same position, length and text.
    if (!(type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE)))
        return;
    if (m_failed) {
        // Not recorded: the next try starts from the whole text.
        if (!m_retry.isActive())
            m_retry.start();
        return;
    }
    if (m_document->isHexView()) {
        // The hex view handing its data over: the text is recorded whole
        // once its view shows.
        QTimer::singleShot(0, this, &DocumentJournal::checkView);
        return;
    }
    if (!m_active) {
        m_active = true;
        m_activeSinceMs = nowMs();
        // Small texts are kept whole at the first write, which will hold this edit too.
        m_snapshot =
            m_document->isUntitled() || m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) <= kSnapshotLimit;
    }
    resolveInsert();
    if (!m_snapshot || m_writer.isOpen()) {
        if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
            m_unresolved = {position, length};
        else
            m_writer.remove(position, length);
    }
    const qint64 now = nowMs();
    m_policy.edited(now);
    m_timer.start(int(qMax<qint64>(0, m_policy.dueAt() - now)));
}

void DocumentJournal::onTimer() {
    if (!m_active || !m_editor)
        return;
    if (!m_document->isModified()) {
        // Undone to the saved text, or reverted: nothing to recover. A
        // revert may have brought a new version of the file.
        discardText();
        if (!m_document->isUntitled()) {
            const QFileInfo info(m_document->fileName());
            if (info.size() != m_base.size || info.lastModified().toMSecsSinceEpoch() != m_base.mtimeMs)
                identifyBase();
        }
        return;
    }
    if (!m_writer.isOpen() && hashPending()) {
        // The record's header needs the hash; the edits wait in memory.
        m_timer.start(50);
        return;
    }
    flushNow();
}

void DocumentJournal::flushNow() {
    if (m_hex)
        m_hex->flushNow();
    if (!m_active || !m_editor || m_failed)
        return;
    resolveInsert();
    QString error;
    if (!m_writer.isOpen()) {
        waitForHash();
        journal::Header header;
        header.base = m_base;
        header.title = m_document->fileName();
        header.createdMs = m_activeSinceMs;
        const QByteArray text = m_snapshot ? m_editor->utf8Bytes() : QByteArray();
        // A folder that could not be used at start-up may be usable now.
        if (!m_store.isOpen() && !m_store.open(&error))
            return reportError(error);
        if (!m_writer.start(m_store.newRecordPath(), header, m_snapshot ? &text : nullptr, &error))
            return reportError(error);
    }
    const qint64 length = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (!m_writer.flush(m_policy.lastEditMs(), length, &error))
        return reportError(error);
    m_policy.flushed();
    setProtected(true, {});
    if (m_writer.recordSize() > 2 * length + 65536 && length <= kCompactLimit &&
        !m_writer.compact(m_editor->utf8Bytes(), &error))
        reportError(error);
}

void DocumentJournal::reportError(const QString& message) {
    // Journalling pauses for this document rather than failing at every
    // keystroke; it tries again later, from the whole text.
    m_failed = true;
    m_writer.close(true);
    m_unresolved = {};
    m_policy.flushed();
    m_timer.stop();
    m_active = false;
    if (!m_told)
        qWarning("Recovery record not written: %s", qPrintable(message));
    setProtected(false, message);
    m_retry.start();
}

void DocumentJournal::retry() {
    if (!m_failed)
        return;
    m_failed = false;
    if (m_inHex || !m_editor || !m_editor->isDocModified()) {
        // Nothing unsaved to keep: the next edit tries for itself.
        setProtected(true, {});
        return;
    }
    restartWithSnapshot(); // reports again, quietly, when it still cannot write
}

void DocumentJournal::setProtected(bool on, const QString& reason) {
    if (on != m_told)
        return; // already told
    m_told = !on;
    m_document->setNote(kNoteSource, on ? QString() : tr("not protected"));
    emit protectionChanged(m_document, on, reason);
}

bool DocumentJournal::replay(Editor& editor, const journal::Record& record, qsizetype ops) {
    UndoBlock undo(editor);
    auto replace = [&editor](qint64 from, qint64 to, const QByteArray& bytes) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, from, to);
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    };
    if (record.hasSnapshot)
        replace(0, editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), record.snapshot);
    for (qsizetype i = 0; i < ops && i < qsizetype(record.ops.size()); ++i) {
        const journal::Op& op = record.ops[size_t(i)];
        if (op.type == journal::EntryType::Insert)
            replace(op.position, op.position, op.bytes);
        else if (op.type == journal::EntryType::Delete)
            replace(op.position, op.position + op.length, {});
    }
    return true;
}

} // namespace cm
