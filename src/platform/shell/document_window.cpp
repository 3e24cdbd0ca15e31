/*
 * Default bookmark and offset operations of a document, each forwarded to the text view's editor;
 * a document with a hex view overrides them to serve that view.
 */
#include "platform/shell/document_window.h"

#include "platform/editor/editor.h"

namespace cm {

void DocumentWindow::setBookmarkAtCaret(int index) {
    editor()->setBookmarkAtCaret(index);
}

bool DocumentWindow::hasBookmark(int index) const {
    // The two null out-parameters ask only whether the bookmark exists.
    return editor()->bookmark(index, nullptr, nullptr);
}

void DocumentWindow::goToBookmark(int index) {
    editor()->gotoBookmark(index);
}

void DocumentWindow::clearBookmarks() {
    editor()->clearAllBookmarks();
}

qint64 DocumentWindow::byteCount() const {
    return editor()->byteLength();
}

qint64 DocumentWindow::caretOffset() const {
    return editor()->caretPosition();
}

bool DocumentWindow::goToOffset(qint64 offset) {
    return editor()->goToPosition(offset);
}

} // namespace cm
