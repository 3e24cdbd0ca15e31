#pragma once
// Keeps one document's recovery record: its edits as the editor reports
// them, written by the flush policy; dropped when the document is clean.
#include "recovery/core/flush_policy.h"
#include "recovery/core/journal_reader.h"
#include "recovery/core/journal_writer.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace cm {

class DocumentWindow;
class Editor;
class HexJournal;
namespace journal {
class RecordStore;
} // namespace journal

class DocumentJournal : public QObject {
    Q_OBJECT
public:
    // Titled documents and untitled ones at most this big start their
    // record with the whole text, so it recovers whatever the file becomes.
    static constexpr qint64 kSnapshotLimit = 1 << 20;

    DocumentJournal(DocumentWindow* document, journal::RecordStore& store, QObject* parent);
    ~DocumentJournal() override;

    // The document now matches its file (loaded or saved): the record goes.
    void rebase();
    // Closed without saving: the records go.
    void discard();
    // Writes what is buffered now (tests, shutdown).
    void flushNow();
    // Follows the document's views. Text and hex data are recorded each
    // while its view shows; when the other view takes over, its record
    // starts with the whole content it got, written at once, and only then
    // is the old view's record dropped, so a switch never loses a record.
    void checkView();
    // The hex data's record keeper; null until the document has a hex view.
    HexJournal* hexJournal() const { return m_hex; }
    QString recordPath() const { return m_writer.isOpen() ? m_writer.path() : QString(); }
    bool hasUnwrittenEdits() const { return m_policy.pending(); }
    // The base this document's edits apply to (its hash may still be on its way).
    const journal::BaseIdentity& base() const { return m_base; }
    bool hashPending() const { return m_hashWanted && m_hashing.isRunning(); }

    // Replays a recovered record into the editor, as edits the user can undo.
    static bool replay(Editor& editor, const journal::Record& record, qsizetype ops);

    // A record that cannot be written (unwritable folder, full disk) leaves
    // the document unprotected: its tab says so (note kNoteSource) and the
    // journal tries again every kRetryMs, starting afresh from a snapshot of
    // the text once it can write.
    static constexpr int kRetryMs = 5000;
    static const QString kNoteSource;
    bool isProtected() const { return !m_failed; }
    // The text as it is now into a new record, at once (a deleted file's
    // document, whose text exists nowhere else now).
    void snapshotNow() { restartWithSnapshot(); }
    // Tries at once what the retry timer would (tests).
    void retryNow() { retry(); }

signals:
    // Told once when the document stops being protected, with the reason,
    // and once when it is again (reason empty).
    void protectionChanged(cm::DocumentWindow* document, bool isProtected, const QString& reason);

private:
    void discardText();
    // The text's record starts again with the whole text, written now.
    void restartWithSnapshot();
    void onModified(int position, int type, int length);
    void resolveInsert();
    void onTimer();
    void reportError(const QString& message);
    void retry();
    void setProtected(bool on, const QString& reason);
    // Size and time now, the hash from a worker thread (big files take long).
    void identifyBase();
    void waitForHash();

    DocumentWindow* m_document;
    QPointer<Editor> m_editor;
    journal::RecordStore& m_store;
    journal::JournalWriter m_writer;
    journal::FlushPolicy m_policy;
    journal::BaseIdentity m_base;
    QFutureWatcher<QByteArray> m_hashing;
    // The watcher's future is this base's hash, not yet taken into m_base.
    bool m_hashWanted = false;
    QTimer m_timer;
    // Edited since the last clean state; the record file is made at the first flush.
    bool m_active = false;
    bool m_snapshot = false;
    qint64 m_activeSinceMs = 0;
    bool m_failed = false;
    // What the tab and the status bar were told: unprotected.
    bool m_told = false;
    QTimer m_retry;
    HexJournal* m_hex = nullptr;
    bool m_inHex = false;
    struct {
        qint64 position = -1;
        qint64 length = 0;
    } m_unresolved;
};

} // namespace cm
