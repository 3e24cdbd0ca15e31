/*
 * Implements the document view over a HexEdit by forwarding each operation to the control or to
 * its document; the view itself holds only the pointer. Undo goes to the document, while redo is
 * refused with a message. A save request hands the saver the control's own byte writer instead of
 * text. Bookmarks are stored on the document as row numbers.
 */
#include "app/ui/hex_view.h"

#include "hex/ui/hex_edit.h"
#include "platform/documents/document.h"
#include "platform/documents/document_messages.h"

#include <QMessageBox>

namespace cm {

QWidget* HexView::widget() {
    return m_hex;
}

void HexView::undo() {
    m_hex->document()->Undo();
}

void HexView::redo() {
    // Hex mode offers no redo, matching canRedo in the header, so the call only informs the user.
    QMessageBox::information(m_hex->window(), msg::warningTitle(), msg::notInHexEditor());
}

void HexView::cut() {
    m_hex->cut();
}

void HexView::copy() {
    m_hex->copyAsHex();
}

void HexView::paste() {
    m_hex->paste();
}

void HexView::stepFontSize(int delta, FontSizes& sizes) const {
    // Steps from the current hex font size and drops any result of 1 or less. For example, size 2
    // with delta -1 gives 1, and nothing changes.
    const int next = m_hex->hexFont().pointSize() + delta;
    if (next > 1)
        sizes.setHexFontSize(next);
}

bool HexView::canUndo() const {
    return m_hex->document()->CanUndo();
}

bool HexView::hasSelection() const {
    // A selection is reported exactly when the control says it can copy.
    return m_hex->canCopy();
}

bool HexView::isReadOnly() const {
    return m_hex->isReadOnly();
}

void HexView::setReadOnly(bool on) {
    m_hex->setReadOnly(on);
}

bool HexView::isModified() const {
    return m_hex->isModified();
}

// Reuses panels named for text mode: the selection text fills mode, and the access text fills
// wrap.
ViewStatus HexView::status(const Document&) const {
    const HexStatusTexts texts = m_hex->statusTexts();
    ViewStatus s;
    s.caret = texts.position;
    s.mode = texts.selection;
    s.modified = texts.modified;
    s.wrap = texts.access;
    s.hexCaret = texts.fileState;
    s.hexInsert = texts.mode;
    s.size = texts.size;
    return s;
}

SaveRequest HexView::saveRequest(const Document& document) const {
    SaveRequest request;
    request.format = document.format(); // kept as it was: the bytes are written unencoded
    HexEdit* hex = m_hex;
    // The writer captures the control pointer rather than this view, so when the saver calls it,
    // it writes the control's data as it is at that moment.
    request.raw = [hex](QIODevice& out, QString* error) { return hex->writeData(out, error); };
    return request;
}

void HexView::markSaved() {
    m_hex->markSaved();
}

void HexView::setBookmarkAtCaret(int index) {
    // Stores the caret's row, not its byte offset; goToBookmark turns the row back into an offset.
    m_hex->document()->SetMarker(index, m_hex->document()->caretRow());
}
bool HexView::hasBookmark(int index) const {
    return m_hex->document()->GetMarker(index) >= 0;
}
void HexView::goToBookmark(int index) {
    // A negative marker means unset. For example, row 3 at 16 bytes per line seeks offset 48.
    const qint64 row = m_hex->document()->GetMarker(index);
    if (row >= 0 && m_hex->document()->Seek(row * m_hex->BytesPerLine(), 0, true))
        m_hex->ensureCaretVisible();
}
void HexView::clearBookmarks() {
    // Resets bookmark indices 0 through 9 to -1, the unset value that hasBookmark tests for.
    for (int n = 0; n < 10; ++n)
        m_hex->document()->SetMarker(n, -1);
}
qint64 HexView::byteCount() const {
    return m_hex->document()->DataSize();
}
qint64 HexView::caretOffset() const {
    return m_hex->document()->GetCursorPos();
}
bool HexView::goToOffset(qint64 offset) {
    if (!m_hex->document()->Seek(offset, 0, true))
        return false;
    m_hex->ensureCaretVisible();
    return true;
}

} // namespace cm
