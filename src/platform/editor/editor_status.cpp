// Modes, bookmarks, attachments, status reporting and command hooks.
#include "platform/editor/editor.h"

#include <QContextMenuEvent>
#include "platform/editor/editor_accessible.h"
#include "platform/editor/editor_bookmarks.h"
#include "platform/editor/editor_caret_painter.h"
#include "platform/editor/editor_gutter.h"

namespace cm {

namespace {
constexpr int kCurrentLineIndicator = 8; // first container indicator
} // namespace

// ----------------------------------------------------------------- modes

bool Editor::isReadOnly() const {
    // Scintilla reports a non-zero value while the text is read only.
    return SendScintilla(SCI_GETREADONLY) != 0;
}

// Returns early when nothing changes, so listeners see a ReadOnly status change only on a real
// switch. The control is set first, then the stored option is kept in step with it.
void Editor::setReadOnly(bool readOnly) {
    if (readOnly == isReadOnly())
        return;
    QsciScintilla::setReadOnly(readOnly);
    m_options.readOnly = readOnly;
    emitStatus(StatusChange::ReadOnly);
}

// Insert mode is the inverse of Scintilla's overtype flag.
bool Editor::insertMode() const {
    return SendScintilla(SCI_GETOVERTYPE) == 0;
}

void Editor::setInsertMode(bool insert) {
    if (insert == insertMode())
        return;
    // The overtype flag is set before the caret shape is reapplied, so applyCaretShape sees the
    // new mode.
    SendScintilla(SCI_SETOVERTYPE, static_cast<unsigned long>(!insert));
    m_options.insertMode = insert;
    applyCaretShape();
    emitStatus(StatusChange::InsertMode);
}

bool Editor::wordWrap() const {
    // Any wrap mode other than none counts as on.
    return SendScintilla(SCI_GETWRAPMODE) != SC_WRAP_NONE;
}

void Editor::setWordWrap(bool on) {
    // On always selects word wrapping. Unlike the other modes, this setter has no early return,
    // stores no option and emits no status change.
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(on ? SC_WRAP_WORD : SC_WRAP_NONE));
}

// ------------------------------------------------------------- bookmarks

bool Editor::bookmark(int index, int* line, int* column) const {
    // Bookmarks live in m_bookmarks; these members forward to it, and only setBookmark adds a
    // signal.
    return m_bookmarks->get(index, line, column);
}
void Editor::setBookmark(int index, int line, int column) {
    m_bookmarks->set(index, line, column);
    // Emitted after the bookmark is stored, so a slot can read it back through bookmark().
    emit bookmarkPlaced(index);
}
void Editor::clearBookmark(int index) {
    m_bookmarks->clear(index);
}
void Editor::clearAllBookmarks() {
    m_bookmarks->clearAll();
}
QList<int> Editor::bookmarkLines() const {
    return m_bookmarks->lines();
}
void Editor::setBookmarkImages(const QList<QPixmap>& images) {
    m_bookmarks->setImages(images);
}

int Editor::allocateMargin(const QString& owner) {
    // Returns -1 when every margin is taken; in that case Scintilla is left as it is.
    const int margin = m_slots.allocate(EditorSlots::Kind::Margin, owner);
    // Scintilla has five margins until told of more (SCI_SETMARGINS).
    constexpr unsigned int kSetMargins = 2252;
    // The message after SCI_SETMARGINS (SCI_GETMARGINS) reads the current margin count. The count
    // is raised only when the allocator needs more, and it is never lowered here.
    if (margin >= 0 && m_slots.marginCount() > int(SendScintilla(kSetMargins + 1)))
        SendScintilla(kSetMargins, static_cast<unsigned long>(m_slots.marginCount()));
    return margin;
}

void Editor::toggleBookmark(int index) {
    int line = 0, column = 0;
    // Only the line is compared, not the column. A bookmark set on the caret's line is cleared,
    // and one set elsewhere, or not set at all, moves to the caret.
    if (m_bookmarks->get(index, &line, &column) && line == caretLine())
        clearBookmark(index);
    else
        setBookmark(index, caretLine(), caretColumn());
}

bool Editor::gotoBookmark(int index) {
    int line = 0, column = 0;
    // An unset bookmark leaves the caret where it is and reports false.
    if (!m_bookmarks->get(index, &line, &column))
        return false;
    setCaret(line, column);
    ensureCursorVisible();
    return true;
}

// ----------------------------------------------------------- attachments

void Editor::setHighlighterAdapter(QsciLexer* lexer) {
    // Attached once, by applyStyles: every attachment restyles the text.
    m_lexer = lexer;
    // applyStyles runs with m_lexer already replaced, so it styles with the new adapter.
    applyStyles();
}

QsciLexer* Editor::highlighterAdapter() const {
    return m_lexer;
}

void Editor::setContextMenu(QMenu* menu) {
    m_contextMenu = menu;
}

void Editor::contextMenuEvent(QContextMenuEvent* e) {
    // A null menu means no popup at all.
    if (m_contextMenu)
        m_contextMenu->popup(e->globalPos());
    // The event is accepted even without a menu, so it does not travel on to the parent widget.
    e->accept();
}

void Editor::setCurrentLineColors(QColor fg, QColor bg) {
    m_currentLineFg = fg;
    m_currentLineBg = bg;
    // Highlighting turns on when either colour is valid; passing two invalid colours turns it off.
    setCurrentLineHighlight(fg.isValid() || bg.isValid());
}

void Editor::setCurrentLineHighlight(bool on) {
    m_currentLineOn = on;
    // The caret-line background is shown only when highlighting is on and a background colour
    // exists. With only a foreground colour, the highlight comes from indicator 8 instead.
    SendScintilla(SCI_SETCARETLINEVISIBLE, static_cast<unsigned long>(on && m_currentLineBg.isValid()));
    // Keeps the caret line drawn while the control is unfocused.
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
    if (m_currentLineBg.isValid())
        SendScintilla(SCI_SETCARETLINEBACK, m_currentLineBg);
    if (m_currentLineFg.isValid())
        SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(kCurrentLineIndicator), m_currentLineFg);
    // Forgetting the painted line makes updateCurrentLine refill the indicator even when the caret
    // stays on the same line, so the new colours are used.
    m_highlightedLine = -1;
    updateCurrentLine();
}

void Editor::updateCurrentLine() {
    // Lines here are 1-based, and -1 means no line is to be painted. The foreground indicator is
    // used only when a foreground colour exists.
    const int line = m_currentLineOn && m_currentLineFg.isValid() ? caretLine() : -1;
    // Returns early when the caret line has not changed, so moves within a line cost nothing.
    if (line == m_highlightedLine)
        return;
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kCurrentLineIndicator));
    auto range = [this](int l, long* start, long* length) {
        *start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l - 1));
        *length = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(l - 1)) - *start;
    };
    long start = 0, length = 0;
    // The old line is cleared only while it still exists, since an edit may have removed it.
    if (m_highlightedLine > 0 && m_highlightedLine <= int(SendScintilla(SCI_GETLINECOUNT))) {
        range(m_highlightedLine, &start, &length);
        SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), length);
    }
    m_highlightedLine = line;
    if (line > 0) {
        range(line, &start, &length);
        // An empty line gets no fill.
        if (length > 0)
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), length);
    }
}

// ---------------------------------------------------------------- status

void Editor::emitStatus(StatusChanges changes) {
    // Any status bit refreshes the whole snapshot, so the next onUpdateUi does not report the same
    // changes a second time.
    if (changes & StatusChange::All) {
        m_lastLine = caretLine();
        m_lastColumn = caretColumn();
        m_lastTop = topLine();
        m_lastLeft = leftChar();
        m_lastSelStart = SendScintilla(SCI_GETSELECTIONSTART);
        m_lastSelEnd = SendScintilla(SCI_GETSELECTIONEND);
        updateCurrentLine();
    }
    emit statusChanged(changes);
}

void Editor::onUpdateUi(int) {
    // Each changed aspect is found by comparing against the snapshot left by the last call or by
    // emitStatus.
    StatusChanges changes;
    const int line = caretLine();
    const int column = caretColumn();
    const int top = topLine();
    const int left = leftChar();
    const qint64 selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const qint64 selEnd = SendScintilla(SCI_GETSELECTIONEND);
    if (line != m_lastLine)
        changes |= StatusChange::CaretY;
    if (column != m_lastColumn)
        changes |= StatusChange::CaretX;
    if (top != m_lastTop)
        changes |= StatusChange::TopLine;
    if (left != m_lastLeft)
        changes |= StatusChange::LeftChar;
    if (selStart != m_lastSelStart || selEnd != m_lastSelEnd)
        changes |= StatusChange::Selection;
    // The snapshot is refreshed before any notification runs, so a handler that moves the caret
    // triggers a fresh comparison against current values.
    m_lastLine = line;
    m_lastColumn = column;
    m_lastTop = top;
    m_lastLeft = left;
    m_lastSelStart = selStart;
    m_lastSelEnd = selEnd;
    // Only a line change can move the current-line indicator.
    if (changes & StatusChange::CaretY)
        updateCurrentLine();
    if (changes & (StatusChange::CaretX | StatusChange::CaretY | StatusChange::TopLine | StatusChange::LeftChar))
        m_caretPainter->caretMoved();
    if (changes & (StatusChange::CaretX | StatusChange::CaretY))
        accessibleCaretMoved(this);
    if (changes & (StatusChange::TopLine))
        m_gutter->update();
    // Nothing is emitted when nothing changed.
    if (changes)
        emit statusChanged(changes);
}

// ----------------------------------------------------------------- hooks

void Editor::addCommandHook(EditorCommandHook* hook) {
    // A null hook and a repeated registration are both ignored.
    if (hook && !m_hooks.contains(hook))
        m_hooks.append(hook);
}

void Editor::removeCommandHook(EditorCommandHook* hook) {
    m_hooks.removeAll(hook);
}

bool Editor::runHooksBefore(int command, QChar ch, const void* data) {
    bool handled = false;
    // Iterates a copy, so a hook may add or remove hooks, including itself, while the loop runs.
    const auto hooks = m_hooks;
    for (EditorCommandHook* hook : hooks) {
        hook->beforeCommand(command, ch, data, &handled);
        // The first hook that sets handled stops the hooks after it, and the caller learns the
        // command was taken.
        if (handled)
            return true;
    }
    return false;
}

void Editor::runHooksAfter(int command, QChar ch, const void* data) {
    const auto hooks = m_hooks;
    // Every hook runs; none can stop the ones after it.
    for (EditorCommandHook* hook : hooks)
        hook->afterCommand(command, ch, data);
}

} // namespace cm
