#pragma once
// Keeps the recovery record of one document's hex data. After every change
// of the data its spans are compared with the ones before (hex_changes.h),
// so only the edit is written, by the same flush policy as text. The
// record counts from the data as the file holds it (after a load or save
// in the hex view) or, when that is not known (untitled, small, or just
// switched from the text view), from a snapshot of the whole data.
#include "hex/core/hex_pieces.h"
#include "recovery/core/flush_policy.h"
#include "recovery/core/hex_changes.h"
#include "recovery/core/journal_writer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace cm {

class DocumentWindow;
class HexEdit;
namespace journal {
class RecordStore;
} // namespace journal

class HexJournal : public QObject {
    Q_OBJECT
public:
    // What the record needs of its document's text-side journal.
    struct Owner {
        std::function<bool()> hashPending;
        // The base file's identity, waiting for its hash if need be.
        std::function<journal::BaseIdentity()> base;
        // The data changed while the text view was thought to show.
        std::function<void()> viewMayHaveChanged;
    };

    HexJournal(DocumentWindow* document, HexEdit* hex, journal::RecordStore& store, Owner owner, QObject* parent);
    ~HexJournal() override;

    // Whether the hex view shows; edits in a hidden view are not recorded.
    void setLive(bool live) { m_live = live; }
    // The data now matches its file (loaded or saved in the hex view).
    void rebase();
    // The data's origin is unknown from here (shown after the text view):
    // a modified document's record starts again with the whole data,
    // written now.
    void restart();
    // Closed without saving, or the text view took over: the record goes.
    void discard();
    void flushNow();
    QString recordPath() const { return m_writer.isOpen() ? m_writer.path() : QString(); }
    bool hasUnwrittenEdits() const { return m_policy.pending(); }

private:
    void onDataChanged();
    void onTimer();
    void activate();
    void reportError(const QString& message);

    DocumentWindow* m_document;
    QPointer<HexEdit> m_hex;
    journal::RecordStore& m_store;
    Owner m_owner;
    journal::JournalWriter m_writer;
    journal::FlushPolicy m_policy;
    QTimer m_timer;
    // The data's spans as last seen, and the data the record counts from.
    HexPieceList m_pieces;
    journal::StartingData m_start;
    bool m_originKnown = false;
    bool m_live = false;
    bool m_active = false;
    bool m_snapshot = false;
    bool m_failed = false;
    qint64 m_activeSinceMs = 0;
};

} // namespace cm
