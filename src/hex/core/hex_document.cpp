/*
 * Keeps a hex editor's document state apart from any window: the data as spans in a HexStore, the
 * change marks, the undo history, caret and selection, ten row markers and the settings that
 * govern editing. Loading, creating and saving reset the per-file state together, and a successful
 * save or setModified(false) ends the undo history. Each edit records an undo entry holding the
 * spans it replaces before it changes anything, and Undo puts those spans back. Changes end in
 * notify(), which queues one merged stateChanged, or in structureChanged(), which also drops the
 * store's cache and emits dataChanged at once.
 */
#include "hex/core/hex_document.h"

#include "platform/files/file_paths.h"
#include "platform/files/safe_save.h"

#include <QFile>
#include <QMetaObject>

#include <unistd.h>

namespace cm {

HexDocument::HexDocument(QObject* parent) : QObject(parent) {
    // -1 marks an unused slot; gotoMarker treats any negative row as unset.
    m_markers.fill(-1);
}

HexDocument::~HexDocument() = default;

void HexDocument::notify() {
    // Merges bursts: while a queued emission is pending, further calls add nothing, so many edits
    // in one command yield one stateChanged.
    if (m_notifyPending)
        return;
    m_notifyPending = true;
    // The queued call runs from the event loop after the current command returns. The flag is
    // cleared before the emit, so a slot that changes state again schedules a fresh notification.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_notifyPending = false;
            emit stateChanged();
        },
        Qt::QueuedConnection);
}

void HexDocument::structureChanged() {
    // The cache goes first so that views repainting on dataChanged read the new bytes.
    m_store.invalidateCache();
    emit dataChanged();
    notify();
}

// Returns false so callers can write return fail(...); the message also stays in lastError.
bool HexDocument::fail(const QString& error) {
    m_lastError = error;
    emit errorOccurred(error);
    return false;
}

// Maps any position onto an existing byte: empty data gives 0, and with 10 bytes, 15 gives 9 and
// -3 gives 0.
qint64 HexDocument::clampPos(qint64 pos) const {
    if (DataSize() == 0 || pos < 0)
        return 0;
    return qMin(pos, DataSize() - 1);
}

// ---------------------------------------------------------------- files

void HexDocument::CreateEmptyFile(const QString& name) {
    // Resets the same per-file state as a load, but leaves the document flagged as a read-only
    // file and unmodified.
    m_store.close();
    m_fileName = name;
    m_undo.clear();
    m_marks.clear();
    m_selAnchor = m_selStart = m_selEnd = -1;
    m_modified = false;
    m_readOnlyFile = true;
    m_caret = 0;
    m_nibble = 0;
    m_inChars = false;
    structureChanged();
}

bool HexDocument::LoadFromFile(const QString& name, QString* error) {
    QString why;
    if (!m_store.loadFrom(name, &why)) {
        // The old data stays, under its old name: a later save cannot
        // overwrite the real file with something else.
        if (error)
            *error = why;
        // Unlike fail(), no errorOccurred is emitted here; the caller gets the message through
        // error and lastError.
        m_lastError = why;
        return false;
    }
    // The file counts as read-only when this process lacks write access to it; encodeName gives
    // the path in the local file-system encoding that access() expects.
    m_readOnlyFile = ::access(QFile::encodeName(name).constData(), W_OK) != 0;
    // Undo records refer to the old data's spans, so the history and the marks go with it.
    m_undo.clear();
    m_marks.clear();
    m_modified = false;
    m_selAnchor = m_selStart = m_selEnd = -1;
    m_caret = 0;
    m_nibble = 0;
    m_inChars = false;
    m_fileName = name;
    structureChanged();
    return true;
}

bool HexDocument::SaveToFile(const QString& name, QString* error, bool ownBackup) {
    SafeSaveOptions options;
    // A backup is taken only for this document's own save sequence, with backups enabled, unsaved
    // edits and the target being the current file; Save As to a new name, or saving unchanged
    // data, makes none.
    options.createBackup = ownBackup && m_createBackup && m_modified && samePath(name, m_fileName);
    options.backupExtension = normalizeBackupExtension(m_backupExtension);
    QString writeError;
    QString why;
    // The writer streams the store into the device that safe-save hands it; the store's own
    // message lands in writeError so it can be appended to safe-save's.
    const bool ok = safeSave(
        name, [&](QIODevice& out) { return m_store.writeTo(out, &writeError); }, options, &why);
    if (!ok) {
        if (!writeError.isEmpty())
            why += QStringLiteral(" (") + writeError + QLatin1Char(')');
        if (error)
            *error = why;
        m_lastError = why;
        return false;
    }
    // A saved document starts a new baseline: marks and history are dropped, and the file is now
    // known to be writable.
    m_marks.clear();
    m_modified = false;
    m_readOnlyFile = false;
    m_fileName = name;
    m_undo.clear();
    emit dataChanged();
    notify();
    return true;
}

void HexDocument::setModified(bool modified) {
    m_modified = modified;
    // Clearing the flag is treated like a save: history and marks go too, and views repaint
    // without the marks.
    if (!modified) {
        m_undo.clear();
        m_marks.clear();
        emit dataChanged();
    }
    notify();
}

void HexDocument::setReadOnlyFile(bool on) {
    m_readOnlyFile = on;
    notify();
}

// ---------------------------------------------------------------- undo

bool HexDocument::addUndo(HexUndoKind kind, qint64 pos, qint64 count, qint64 oldCount, qint64 dataPos, qint64 dataLen) {
    // Only growing edits may start from empty data; any other kind has no byte to act on and is
    // refused.
    const bool grows = kind == HexUndoKind::InsertBuffer || kind == HexUndoKind::AppendBuffer;
    if (DataSize() == 0 && !grows)
        return false;
    // With NoSizeChange on, every kind that alters the length is refused before anything is
    // recorded, and a replacement passes only when it keeps the byte count.
    if (m_noSizeChange) {
        switch (kind) {
        case HexUndoKind::BytesRemoved:
        case HexUndoKind::InsertBuffer:
        case HexUndoKind::AppendBuffer:
        case HexUndoKind::InsertNibble:
        case HexUndoKind::DeleteNibble:
            return false;
        case HexUndoKind::ReplaceSelection:
            if (count != oldCount)
                return false;
            break;
        default:
            break;
        }
    }
    HexUndoRecord r;
    r.kind = kind;
    // Only the mark of the byte at pos is kept, which is what Undo restores for single-byte kinds.
    r.oldMark = m_marks.test(pos);
    r.oldModified = m_modified;
    r.caretPos = m_caret;
    r.caretNibble = m_nibble;
    r.caretInChars = m_inChars;
    r.oldSelStart = m_selStart;
    r.oldSelEnd = m_selEnd;
    r.oldSelAnchor = m_selAnchor;
    r.pos = pos;
    r.count = count;
    r.oldCount = oldCount;
    // The record keeps spans rather than bytes: the pieces covering dataLen bytes from dataPos,
    // which Undo puts back in place.
    r.oldPieces = m_store.pieces(dataPos, dataLen);
    // newLength is how many bytes the edit leaves at pos, the amount Undo replaces with oldPieces.
    // Removing 3 bytes at 5 gives 0, so undo puts the 3 saved bytes back at 5; inserting 4 bytes
    // gives 4, which undo replaces with the empty span list.
    switch (kind) {
    case HexUndoKind::ByteChanged:
        r.newLength = 1;
        break;
    case HexUndoKind::BytesRemoved:
        r.newLength = 0;
        break;
    case HexUndoKind::InsertNibble:
    case HexUndoKind::DeleteNibble:
        r.newLength = 1;
        break; // undone by the opposite shift
    default:
        r.newLength = count;
        break;
    }
    m_undo.push(std::move(r));
    // The document counts as modified as soon as the record exists; dropLastUndo restores the flag
    // if the edit then fails.
    m_modified = true;
    notify();
    return true;
}

// Takes back the record of an operation that failed before changing anything.
void HexDocument::dropLastUndo() {
    // Restores the modified flag saved in the record, so a failed first edit leaves a clean
    // document clean.
    if (!m_undo.isEmpty())
        m_modified = m_undo.takeLast().oldModified;
}

void HexDocument::ResetUndo() {
    m_undo.clear();
    notify();
}

bool HexDocument::Undo() {
    // An empty history still notifies through ResetUndo, and the call reports that nothing was
    // undone.
    if (m_undo.isEmpty()) {
        ResetUndo();
        return false;
    }
    HexUndoRecord r = m_undo.takeLast();
    const bool nibble = r.kind == HexUndoKind::InsertNibble || r.kind == HexUndoKind::DeleteNibble;
    if (nibble) {
        // The opposite shift at the low digit, then the byte back and the
        // added byte off: keeping the old tail instead would pin a copy of
        // it on disk for every step in the history.
        const bool shifted =
            r.kind == HexUndoKind::InsertNibble ? shiftNibblesDelete(2 * r.pos + 1) : shiftNibblesInsert(2 * r.pos + 1);
        if (!shifted) {
            m_undo.push(std::move(r)); // nothing changed (the shift reported why): the step stays undoable
            structureChanged();
            return false;
        }
        // For example, AB CD with a zero inserted at the high digit of byte 0 reads 0A BC D0.
        // Deleting digit 1 gives 0B CD 00, the saved span puts AB back at byte 0, and the resize
        // drops the trailing 00.
        m_store.replacePieces(r.pos, 1, r.oldPieces);
        m_store.resize(DataSize() - 1);
        // The store is given the span lists that the remaining history still holds, after the
        // undone record was taken off.
        m_store.reclaim(m_undo.pieceLists());
    } else {
        // Every other edit is undone the same way: its spans go back in place.
        m_store.replacePieces(r.pos, r.newLength, r.oldPieces);
    }
    // Marks follow the kind: a byte change gets its old mark back, and a nibble shift cuts the
    // marks after the restored byte and resets that byte's own mark. A conversion keeps the marks,
    // and length-changing edits cut them at pos because later offsets moved.
    switch (r.kind) {
    case HexUndoKind::ByteChanged:
        m_marks.set(r.pos, r.oldMark);
        break;
    case HexUndoKind::InsertNibble:
    case HexUndoKind::DeleteNibble:
        m_marks.cutAt(r.pos + 1);
        m_marks.set(r.pos, r.oldMark);
        break;
    case HexUndoKind::Convert:
        break;
    default:
        m_marks.cutAt(r.pos);
        break;
    }
    // The data may have shrunk since the caret was recorded, so the caret is clamped onto an
    // existing byte.
    m_caret = clampPos(r.caretPos);
    m_nibble = r.caretNibble;
    m_inChars = r.caretInChars;
    // The old selection returns only if it still lies inside the data; otherwise no selection is
    // set.
    const bool selValid = r.oldSelStart >= 0 && r.oldSelEnd < DataSize();
    m_selStart = selValid ? r.oldSelStart : -1;
    m_selEnd = selValid ? r.oldSelEnd : -1;
    m_selAnchor = selValid ? r.oldSelAnchor : -1;
    // Undoing back to the state saved before the first edit clears modified again.
    m_modified = r.oldModified;
    structureChanged();
    return true;
}

// ---------------------------------------------------------------- selection

qint64 HexDocument::GetCursorPos() const {
    // m_caret may point past the data after a shrink; callers always see a real byte, or 0 when
    // the data is empty.
    return clampPos(m_caret);
}

qint64 HexDocument::SelStart() const {
    // SelStart is the anchored end and SelEnd the other end. For bytes 4..9 anchored at 9,
    // SelStart is 9 and SelEnd is 4; with no anchor they are 4 and 9. Without a selection both
    // give the caret.
    if (m_selStart < 0)
        return GetCursorPos();
    return m_selAnchor >= 0 ? m_selAnchor : m_selStart;
}

qint64 HexDocument::SelEnd() const {
    if (m_selStart < 0)
        return GetCursorPos();
    return SelStart() == m_selStart ? m_selEnd : m_selStart;
}

qint64 HexDocument::SelCount() const {
    // Bounds are inclusive: a selection of 4..9 counts 6 bytes.
    return m_selStart < 0 ? 0 : m_selEnd - m_selStart + 1;
}

void HexDocument::dropSelection() {
    // Emits only when there is something to drop, so repeated calls cost nothing.
    if (m_selStart >= 0 || m_selAnchor >= 0) {
        m_selAnchor = m_selStart = m_selEnd = -1;
        emit dataChanged();
        notify();
    }
}

bool HexDocument::setSelStart(qint64 pos) {
    // Both setters accept only an existing byte and clear the selection first.
    if (pos < 0 || pos >= DataSize())
        return fail(QStringLiteral("Invalid SelStart"));
    m_selAnchor = m_selStart = m_selEnd = -1;
    // In the character area the caret takes digit 0; in the hex area it keeps its digit.
    moveCaret(pos, m_inChars ? 0 : m_nibble, m_inChars, false);
    return true;
}

bool HexDocument::setSelEnd(qint64 pos) {
    if (pos < 0 || pos >= DataSize())
        return fail(QStringLiteral("Invalid SelEnd"));
    m_selAnchor = m_selStart = m_selEnd = -1;
    // Moving with extend set lets moveCaret build the selection as Shift would.
    moveCaret(pos, m_nibble, m_inChars, true);
    return true;
}

void HexDocument::selectAll() {
    // Empty data has nothing to select, so any old selection is dropped instead.
    if (DataSize() == 0) {
        dropSelection();
        return;
    }
    m_selAnchor = m_selStart = 0;
    m_selEnd = DataSize() - 1;
    emit dataChanged();
    notify();
}

bool HexDocument::Seek(qint64 offset, int origin, bool failOutside) {
    const qint64 size = DataSize();
    if (size == 0)
        return false;
    qint64 target;
    // Origin 0 counts from the first byte, origin 2 from the last byte, and any other value from
    // the caret; with 100 bytes, offset -1 from origin 2 gives 98.
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 2:
        target = size - 1 + offset;
        break;
    default:
        target = GetCursorPos() + offset;
        break;
    }
    // Outside the data the seek either fails or is held at the nearest end, so offset 150 from
    // origin 0 on 100 bytes lands on 99.
    if (target < 0 || target >= size) {
        if (failOutside)
            return false;
        target = qBound<qint64>(0, target, size - 1);
    }
    return setSelStart(target);
}

// ---------------------------------------------------------------- markers

bool HexDocument::SetMarker(int index, qint64 row) {
    // Any row is accepted here; gotoMarker clears a marker whose row has gone.
    if (index < 0 || index > 9)
        return fail(QStringLiteral("SetMarker : Invalid marker index"));
    if (m_markers[index] != row) {
        m_markers[index] = row;
        emit dataChanged();
    }
    return true;
}

qint64 HexDocument::GetMarker(int index) const {
    if (index < 0 || index > 9)
        return -1;
    return m_markers[index];
}

int HexDocument::markerOfRow(qint64 row) const {
    // If several markers share a row, the lowest index is returned.
    for (int i = 0; i < 10; ++i)
        if (m_markers[i] == row)
            return i;
    return -1;
}

bool HexDocument::gotoMarker(int index) {
    if (index < 0 || index > 9)
        return false;
    const qint64 row = m_markers[index];
    dropSelection();
    // An unset marker leaves the target at the caret's own row, so the caret goes to that row's
    // first byte and the call still reports a move.
    qint64 target = caretRow();
    if (row >= 0) {
        if (row >= rowCount()) {
            // The row went away with the data it marked.
            m_markers[index] = -1;
            emit dataChanged();
            notify();
            return false;
        }
        target = row;
    }
    // The caret lands on the first byte of the row, at the high digit, in the hex area.
    moveCaret(target * m_bytesPerLine, 0, false, false);
    return true;
}

// ---------------------------------------------------------------- properties

qint64 HexDocument::rowCount() const {
    const qint64 size = DataSize();
    // Rounds up, with at least one row for empty data: 33 bytes at 16 per line make 3 rows.
    return qMax<qint64>(1, (size + m_bytesPerLine - 1) / m_bytesPerLine);
}

bool HexDocument::setBytesPerLine(int n) {
    if (n < 1 || n > 256)
        return fail(QStringLiteral("Invalid BytesPerLine argument"));
    m_bytesPerLine = n;
    // Rows reflow with the new width, so views rebuild from scratch.
    structureChanged();
    return true;
}

void HexDocument::setTranslation(TTranslationType t) {
    m_translation = t;
    structureChanged();
}

void HexDocument::setSwapNibbles(bool on) {
    m_swapNibbles = on;
    structureChanged();
}

void HexDocument::setNoSizeChange(bool on) {
    m_noSizeChange = on;
    notify();
}

void HexDocument::setAllowInsertMode(bool on) {
    m_allowInsertMode = on;
    notify();
}

void HexDocument::setReadOnlyView(bool on) {
    m_readOnlyView = on;
    notify();
}

void HexDocument::setInsertFlag(bool on) {
    // Setting the current value is a no-op; a real switch clears the marks, which isMarked hides
    // in insert mode anyway.
    if (m_insertFlag == on)
        return;
    m_insertFlag = on;
    m_marks.clear();
    emit dataChanged();
    notify();
}

void HexDocument::toggleInsertMode() {
    setInsertFlag(!m_insertFlag);
}

} // namespace cm
