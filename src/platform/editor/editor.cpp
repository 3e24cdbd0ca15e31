/*
 * Wraps a QScintilla widget as the program's text editor, which owns helpers for bookmarks, the
 * gutter, caret painting and replace-all undo history. Text is loaded in pieces with undo
 * collection turned off, and read back as the raw UTF-8 buffer. The modified flag combines
 * Scintilla's save point with two flags of its own: whether the save point still matches the file,
 * and whether the file differs from anything undo can reach. Only the "before" insert and delete
 * notifications are received. These gather edits into ContentChanges and queue a single
 * flushChanges per event-loop turn, which updates the flag and gutter and emits textEdited and
 * contentChanged. Undo, redo, cut, paste and the outermost end of an undo block flush at once
 * instead of waiting.
 */
#include "platform/editor/editor.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include "platform/editor/editor_accessible.h"
#include "platform/editor/editor_bookmarks.h"
#include "platform/editor/editor_caret_painter.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_gutter.h"
#include "platform/editor/editor_replace_history.h"

namespace cm {

namespace {
// Used as the style slot of the current-line indicator, drawn as a change of text colour.
constexpr int kCurrentLineIndicator = 8; // first container indicator
} // namespace

Editor::Editor(QWidget* parent)
    : QsciScintilla(parent),
      m_bookmarks(std::make_unique<EditorBookmarks>(*this)),
      m_gutter(std::make_unique<EditorGutter>(*this)),
      m_caretPainter(std::make_unique<EditorCaretPainter>(*this)),
      m_replaceHistory(std::make_unique<EditorReplaceHistory>(*this)) {
    installEditorAccessibility();
    // Cleared so that no default Scintilla key binding or alternate key remains, and no built-in
    // context menu appears.
    setUtf8(true);
    // Every key goes through our own binding list.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    SendScintilla(SCI_CLEARALLCMDKEYS);
    SendScintilla(SCI_USEPOPUP, 0UL);
    // A scroll width of 1 with tracking lets the horizontal scroll range grow to the widest line
    // shown, instead of starting at a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1UL);
    // New documents use LF until setEolStyle says otherwise.
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_LF));
    SendScintilla(SCI_INDICSETSTYLE, kCurrentLineIndicator, INDIC_TEXTFORE);

    // Only the "before" notifications: QScintilla's handling of the text
    // change notifications counts characters from the start of the document
    // each time, which makes typing in a 100 MB file crawl.
    // The container notifications: undo and redo of a replace-all run.
    SendScintilla(SCI_SETMODEVENTMASK,
                  static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER));
    connect(this, qOverload<int, int, const char*, int, int, int, int, int, int, int>(&QsciScintillaBase::SCN_MODIFIED),
            this, [this](int position, int type, const char* text, int length, int, int, int, int, int token, int) {
                onModified(type, position, text, length, token);
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &Editor::onUpdateUi);
    // Reaching or leaving the save point through undo or redo can change the modified flag, so it
    // is worked out again.
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &Editor::recomputeModified);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &Editor::recomputeModified);

    applyOptions(m_options);
}

Editor::~Editor() = default;

// ---------------------------------------------------------------- raw text

void Editor::loadUtf8(const QByteArray& utf8) {
    bool given = false;
    // Hands over the whole buffer as one piece, then an empty view, which ends the load loop.
    loadUtf8(utf8.size(), [&]() {
        if (given)
            return QByteArrayView();
        given = true;
        return QByteArrayView(utf8);
    });
}

void Editor::loadUtf8(qint64 size, const std::function<QByteArrayView()>& nextPiece) {
    m_loading = true;
    // A read-only document is unlocked only for the load, and locked again afterwards.
    const bool ro = SendScintilla(SCI_GETREADONLY) != 0;
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0UL);
    m_bookmarks->clearAll();
    // Undo collection is off, so the loaded text cannot be undone into an empty document, and
    // m_loading makes onModified and recomputeModified ignore the load.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    if (size > 0) {
        // Room for the first edits, so they do not reallocate and copy the text.
        const qint64 headroom = qBound(qint64(64 * 1024), qint64(size / 64), qint64(4 * 1024 * 1024));
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size + headroom));
    }
    // Loading ends at the first empty piece, so a supplier must never return an empty piece before
    // the last one.
    for (QByteArrayView piece; !(piece = nextPiece()).isEmpty();)
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(piece.size()), const_cast<char*>(piece.data()));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    m_replaceHistory->clear();
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    // The loaded text is the save point, and all three modified flags are reset to match a fresh
    // file.
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1UL);
    m_modified = false;
    m_modifiedBeyondUndo = false;
    m_savePointValid = true;
    m_changePending = false;
    m_loading = false;
    m_gutter->update();
    emitStatus(StatusChange::All);
}

QByteArray Editor::utf8Bytes() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length <= 0)
        return {};
    // Reads Scintilla's buffer directly and makes a single copy of it into the QByteArray, rather
    // than going through a QString.
    const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(p, length);
}

QString Editor::allText() const {
    return QString::fromUtf8(utf8Bytes());
}

bool Editor::isEmptyText() const {
    return SendScintilla(SCI_GETLENGTH) == 0;
}

void Editor::setEolStyle(EolStyle style) {
    const int mode = style == EolStyle::CrLf ? SC_EOL_CRLF : style == EolStyle::Cr ? SC_EOL_CR : SC_EOL_LF;
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

EolStyle Editor::eolStyle() const {
    // Any mode other than CR LF or CR is reported as LF.
    switch (SendScintilla(SCI_GETEOLMODE)) {
    case SC_EOL_CRLF:
        return EolStyle::CrLf;
    case SC_EOL_CR:
        return EolStyle::Cr;
    default:
        return EolStyle::Lf;
    }
}

QString Editor::eolString() const {
    switch (eolStyle()) {
    case EolStyle::CrLf:
        return QStringLiteral("\r\n");
    case EolStyle::Cr:
        return QStringLiteral("\r");
    case EolStyle::Lf:
        break;
    }
    return QStringLiteral("\n");
}

// ---------------------------------------------------------- modified flag

void Editor::setDocModified(bool modified) {
    // Setting the flag to true leaves the save point where it is, and only the flag and its status
    // change.
    if (!modified) {
        // The caller says the text is what is on disk: that is the save point.
        SendScintilla(SCI_SETSAVEPOINT);
        m_savePointValid = true;
    }
    if (m_modified != modified) {
        m_modified = modified;
        emitStatus(StatusChange::Modified);
    }
}

void Editor::setModifiedBeyondUndo(bool value) {
    m_modifiedBeyondUndo = value;
    // Undoing back to the old save point no longer reaches the file's text.
    if (value)
        m_savePointValid = false;
}

// After a save the file on disk no longer equals the text that undo reaches once the history is
// used up, so undoing everything reports modified.
void Editor::markSaved() {
    m_modifiedBeyondUndo = true;
    setDocModified(false);
}

// Emptying the undo buffer of a modified document would make recomputeModified see nothing to undo
// and report unmodified, so the document is first marked as modified beyond undo.
void Editor::clearUndoHistory() {
    if (m_modified) {
        m_modifiedBeyondUndo = true;
        m_savePointValid = false;
    }
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    m_replaceHistory->clear();
    emitStatus(StatusChange::Modified);
}

void Editor::recomputeModified() {
    if (m_loading)
        return;
    bool modified;
    // At a valid save point, the text is unmodified. With nothing left to undo, the answer is
    // m_modifiedBeyondUndo. Otherwise it is modified.
    if (m_savePointValid && SendScintilla(SCI_GETMODIFY) == 0)
        modified = false;
    else if (SendScintilla(SCI_CANUNDO) == 0)
        modified = m_modifiedBeyondUndo;
    else
        modified = true;
    if (modified != m_modified) {
        m_modified = modified;
        emitStatus(StatusChange::Modified);
    }
}

void Editor::onModified(int type, qint64 position, const char* text, qint64 length, long token) {
    // Container notifications only matter as undo or redo of a replace-all run. They queue a flush
    // without adding a content span.
    if (type & SC_MOD_CONTAINER) {
        if (!(type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)))
            return;
        m_replaceHistory->performed(token, type & SC_PERFORMED_UNDO);
        if (!m_changePending) {
            m_changePending = true;
            QMetaObject::invokeMethod(this, &Editor::flushChanges, Qt::QueuedConnection);
        }
        return;
    }
    if (m_loading || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    // Screen readers get the change before it happens, with the inserted text or the removed
    // length.
    if (QAccessible::isActive()) {
        if (type & SC_MOD_BEFOREINSERT)
            accessibleTextInserted(this, position, QString::fromUtf8(text, length));
        else
            accessibleTextRemoved(this, position, length);
    }
    if (m_replaceHistory->rewriting()) {
        // Known to the undo history as a replace-all run.
    } else if (SendScintilla(SCI_GETUNDOCOLLECTION) == 0) {
        // An edit made while undo collection is off cannot be undone back to the save point, so
        // the save point no longer tells whether the file matches.
        m_savePointValid = false; // a change the undo history does not know
    } else if (type & SC_PERFORMED_USER) {
        m_replaceHistory->userChanged();
    }
    // A before-insert notification adds length new bytes, and a before-delete notification removes
    // length bytes, both at position in the current text.
    if (type & SC_MOD_BEFOREINSERT)
        m_contentChanges.add(position, 0, length);
    else
        m_contentChanges.add(position, length, 0);
    // The change happens after this notification: finish it when control
    // returns to us, or from the event loop for changes we did not start.
    if (!m_changePending) {
        m_changePending = true;
        QMetaObject::invokeMethod(this, &Editor::flushChanges, Qt::QueuedConnection);
    }
}

void Editor::flushChanges() {
    // Undo or redo of a replace-all run by a path other than undo()/redo().
    m_replaceHistory->applyPending();
    // The pending replace-all step is applied first, even when no text change is waiting.
    if (!m_changePending)
        return;
    m_changePending = false;
    // The modified flag is worked out only after the edits have happened, because the
    // notifications arrive before them.
    recomputeModified();
    m_gutter->update();
    emit textEdited();
    // take() empties the list, so every span is sent once.
    if (!m_contentChanges.isEmpty())
        emit contentChanged(m_contentChanges.take());
}

// ------------------------------------------------------------------ undo

bool Editor::canUndo() const {
    return SendScintilla(SCI_CANUNDO) != 0;
}
bool Editor::canRedo() const {
    return SendScintilla(SCI_CANREDO) != 0;
}

void Editor::undo() {
    // flushChanges returns early when nothing is pending, so recomputeModified is still called for
    // an undo that only moved the save point or touched container entries.
    QsciScintilla::undo();
    m_replaceHistory->applyPending();
    flushChanges();
    recomputeModified();
    syncStatus();
}

void Editor::cut() {
    QsciScintilla::cut();
    flushChanges();
    syncStatus();
}

void Editor::paste() {
    QsciScintilla::paste();
    flushChanges();
    syncStatus();
}

void Editor::redo() {
    QsciScintilla::redo();
    m_replaceHistory->applyPending();
    flushChanges();
    recomputeModified();
    syncStatus();
}

void Editor::beginUndoBlock() {
    // Blocks nest. Only the outermost begin starts a Scintilla undo action, so nested edits are
    // undone as one step.
    if (m_undoDepth++ == 0)
        SendScintilla(SCI_BEGINUNDOACTION);
}

void Editor::endUndoBlock() {
    // An end without a matching begin is ignored. The outermost end also flushes, so listeners see
    // the whole block at once.
    if (m_undoDepth > 0 && --m_undoDepth == 0) {
        SendScintilla(SCI_ENDUNDOACTION);
        flushChanges();
    }
}

void Editor::beginBulkUpdate() {
    // Repaints are turned off only by the outermost begin. The matching end turns them back on and
    // redraws the gutter and viewport.
    if (m_bulkDepth++ == 0)
        setUpdatesEnabled(false);
}

void Editor::endBulkUpdate() {
    if (m_bulkDepth > 0 && --m_bulkDepth == 0) {
        setUpdatesEnabled(true);
        m_gutter->update();
        viewport()->update();
    }
}

// Ties an undo block to a scope. The block is closed in the destructor, even if the scope is left
// early.
UndoBlock::UndoBlock(Editor& editor) : m_editor(editor) {
    m_editor.beginUndoBlock();
}
UndoBlock::~UndoBlock() {
    m_editor.endUndoBlock();
}
// Ties repaint suspension to a scope in the same way as UndoBlock.
BulkUpdate::BulkUpdate(Editor& editor) : m_editor(editor) {
    m_editor.beginBulkUpdate();
}
BulkUpdate::~BulkUpdate() {
    m_editor.endBulkUpdate();
}

} // namespace cm
