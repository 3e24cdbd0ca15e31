/*
 * Adapts the editor widget to the document view operations. These cover loading UTF-8 text with
 * its line-ending style, edit commands, status texts, font steps, saving, and per-file caret,
 * read-only and bookmark positions. Undo, redo, cut and paste go through refuseReadOnly, which
 * beeps and skips the action on a read-only editor; copy and select all work either way.
 */
#include "app/ui/text_view.h"

#include "platform/documents/document.h"
#include "platform/documents/position_list.h"
#include "platform/editor/editor.h"

#include <QApplication>

namespace cm {

namespace {
// Any ending other than CRLF or CR maps to LF.
EolStyle eolStyleOf(LineEnding ending) {
    switch (ending) {
    case LineEnding::CRLF:
        return EolStyle::CrLf;
    case LineEnding::CR:
        return EolStyle::Cr;
    default:
        return EolStyle::Lf;
    }
}
} // namespace

void TextView::setText(const QByteArray& utf8, const TextFormat& format) {
    m_editor->loadUtf8(utf8);
    m_editor->setEolStyle(eolStyleOf(format.newLine));
}

QWidget* TextView::widget() {
    return m_editor;
}

// Returns true, after a beep, when the edit must be skipped.
bool TextView::refuseReadOnly() const {
    if (!m_editor->isReadOnly())
        return false;
    QApplication::beep();
    return true;
}

void TextView::undo() {
    if (!refuseReadOnly())
        m_editor->undo();
}

void TextView::redo() {
    if (!refuseReadOnly())
        m_editor->redo();
}

void TextView::cut() {
    if (!refuseReadOnly())
        m_editor->cut();
}

void TextView::copy() {
    m_editor->copy();
}

void TextView::paste() {
    if (!refuseReadOnly())
        m_editor->paste();
}

void TextView::selectAll() {
    m_editor->selectAllText();
}

bool TextView::canUndo() const {
    return m_editor->canUndo();
}

bool TextView::canRedo() const {
    return m_editor->canRedo();
}

bool TextView::hasSelection() const {
    return m_editor->hasSelection();
}

bool TextView::isReadOnly() const {
    return m_editor->isReadOnly();
}

void TextView::setReadOnly(bool on) {
    m_editor->setReadOnly(on);
}

bool TextView::isModified() const {
    return m_editor->isDocModified();
}

ViewStatus TextView::status(const Document& document) const {
    ViewStatus s;
    s.modified = m_editor->isDocModified() ? QObject::tr("Modified") : QString();
    s.caret = QString::asprintf("%3d : %3d", m_editor->caretLine(), m_editor->caretColumn());
    // Read-only takes precedence over the insert or overwrite mode.
    s.mode = m_editor->isReadOnly()   ? QObject::tr("Read-Only")
             : m_editor->insertMode() ? QObject::tr("Insert")
                                      : QObject::tr("Overwrite");
    s.wrap = m_editor->wordWrap() ? QStringLiteral("WR") : QString();
    s.encoding = document.formatDescription();
    return s;
}

void TextView::stepFontSize(int delta, FontSizes& sizes) const {
    const int next = sizes.textFontSize() + delta;
    // Sizes below 1 are refused; for example, at size 1 a delta of -1 leaves the size at 1.
    if (next >= 1)
        sizes.setTextFontSize(next);
}

void TextView::goToLine(int line) {
    m_editor->setCaret(line, 1);
}

SaveRequest TextView::saveRequest(const Document& document) const {
    SaveRequest request;
    request.utf8 = m_editor->utf8Bytes();
    request.format = document.format();
    return request;
}

void TextView::markSaved() {
    m_editor->markSaved();
}

void TextView::recordPosition(PositionList& positions, const QString& fileName) const {
    QList<Bookmark> marks;
    // Bookmarks 0 to 9 are checked, and only those that are set are recorded with their line and
    // column.
    for (int i = 0; i < 10; ++i) {
        int line = 0, column = 0;
        if (m_editor->bookmark(i, &line, &column))
            marks.append(Bookmark{i, line, column});
    }
    positions.record(fileName, m_editor->caretLine(), m_editor->caretColumn(), m_editor->isReadOnly(), marks);
}

void TextView::restorePosition(const PositionList& positions, const QString& fileName) {
    std::optional<RestoredPosition> found = positions.lookup(fileName);
    if (!found)
        return;
    // The stored position is clamped against the current line count and line lengths before
    // anything is applied.
    found->clampTo(m_editor->lineCount(), [this](int line) { return m_editor->lineLength(line); });
    // Each part of the stored position is optional, and only the parts present are applied.
    if (found->readOnly)
        m_editor->setReadOnly(*found->readOnly);
    if (found->caretLine && found->caretColumn)
        m_editor->setCaret(*found->caretLine, *found->caretColumn);
    for (const Bookmark& mark : found->bookmarks)
        m_editor->setBookmark(mark.number, mark.line, mark.column);
    m_editor->ensureCursorVisible();
}

void TextView::setBookmarkAtCaret(int index) {
    m_editor->setBookmarkAtCaret(index);
}
bool TextView::hasBookmark(int index) const {
    // Passing null pointers only asks whether the bookmark at that index is set.
    return m_editor->bookmark(index, nullptr, nullptr);
}
void TextView::goToBookmark(int index) {
    m_editor->gotoBookmark(index);
}
void TextView::clearBookmarks() {
    m_editor->clearAllBookmarks();
}
qint64 TextView::byteCount() const {
    return m_editor->byteLength();
}
qint64 TextView::caretOffset() const {
    return m_editor->caretPosition();
}
bool TextView::goToOffset(qint64 offset) {
    return m_editor->goToPosition(offset);
}

} // namespace cm
