// Caret, read-only state and bookmarks remembered per file.
#include "app/documents/document_messages.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"

#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/storage/data_folder.h"

#include <QMessageBox>

namespace cm {

// Saves and restores, per file name, an edit form's caret, read-only state and bookmarks through
// the main window's position store, which loadPositions fills from Position.dat and writePositions
// saves back. recordPosition skips untitled and hex forms, and restorePosition clamps the stored
// values to the current text before applying them.
void TEditForm::recordPosition() {
    if (IsUntitled || IsHex)
        return;
    QList<Bookmark> marks;
    // Only bookmark slots 0 to 9 are scanned; slots that hold no bookmark are left out of the
    // record.
    for (int i = 0; i < 10; ++i) {
        int line = 0, column = 0;
        if (EditWindow->bookmark(i, &line, &column))
            marks.append(Bookmark{i, line, column});
    }
    m_main->positions().record(FileName, EditWindow->caretLine(), EditWindow->caretColumn(),
                               EditWindow->isReadOnly(), marks);
}

void TEditForm::restorePosition() {
    if (IsUntitled)
        return;
    std::optional<RestoredPosition> found = m_main->positions().lookup(FileName);
    if (!found)
        return;
    // Clamping first keeps a stored caret or bookmark inside a file that has shrunk since it was
    // recorded.
    found->clampTo(EditWindow->lineCount(), [this](int line) { return EditWindow->lineLength(line); });
    if (found->readOnly)
        EditWindow->setReadOnly(*found->readOnly);
    // The caret moves only when both its line and column were stored.
    if (found->caretLine && found->caretColumn)
        EditWindow->setCaret(*found->caretLine, *found->caretColumn);
    for (const Bookmark& mark : found->bookmarks)
        EditWindow->setBookmark(mark.number, mark.line, mark.column);
    EditWindow->ensureCursorVisible();
}

void TCalamint_MainForm::loadPositions() {
    m_positions.setRememberCaret(m_settings.rememberCaretPosition);
    m_positions.setRememberBookmarks(m_settings.rememberBookmarks);
    m_positions.load(dataFilePath(QStringLiteral("Position.dat")));
}

void TCalamint_MainForm::writePositions() {
    // An empty store writes nothing, leaving any earlier file on disk untouched.
    if (m_positions.isEmpty())
        return;
    const QString path = dataFilePath(QStringLiteral("Position.dat"));
    if (!m_positions.save(path))
        QMessageBox::critical(this, msg::errorTitle(), msg::positionSaveFailed(path));
}

} // namespace cm
