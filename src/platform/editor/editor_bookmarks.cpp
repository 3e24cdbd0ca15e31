/*
 * Keeps bookmarks 0-9 of one editor as Scintilla marker handles plus a column for each slot, with
 * marker number equal to bookmark index. The margin image for marker i is therefore bookmark i's
 * image, and get resolves the handle each time, so a bookmark's line moves with edits. set clears
 * any old marker first, so a slot never holds two. snapshot and restore copy the line and column
 * pairs out and back, which lets a caller rebuild the markers after an edit that wipes them, as
 * replaceAllText does.
 */
#include "platform/editor/editor_bookmarks.h"

#include <QPainter>
#include <algorithm>
#include "platform/editor/editor.h"

namespace cm {

EditorBookmarks::EditorBookmarks(Editor& editor) : m_editor(editor) {
    // -1 marks an empty slot; every check tests for a handle below zero.
    m_handles.fill(-1);
    // An empty list gives every marker the drawn digit image.
    setImages({});
}

void EditorBookmarks::defineBuiltIn(int index) {
    // A white digit on a small dark-blue plate.
    QPixmap image(11, 12);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 96));
    p.setBrush(QColor(0, 0, 160));
    p.drawRoundedRect(QRectF(0.5, 0.5, 10, 11), 2, 2);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 11, 12), Qt::AlignCenter, QString::number(index));
    p.end();
    // The pixmap becomes the image of marker number index, which is the marker set() adds for
    // bookmark index.
    m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERDEFINEPIXMAP, static_cast<unsigned long>(index), image);
}

void EditorBookmarks::setImages(const QList<QPixmap>& images) {
    for (int i = 0; i < kCount; ++i) {
        // Missing or null entries fall back to the drawn digit, so a list of three images gives
        // markers 3-9 the built-in ones.
        if (i < images.size() && !images[i].isNull())
            m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERDEFINEPIXMAP, static_cast<unsigned long>(i), images[i]);
        else
            defineBuiltIn(i);
    }
}

bool EditorBookmarks::get(int index, int* line, int* column) const {
    if (index < 0 || index >= kCount || m_handles[index] < 0)
        return false;
    const long l = m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERLINEFROMHANDLE,
                                          static_cast<unsigned long>(m_handles[index]));
    // A marker that Scintilla no longer finds counts as an unset bookmark.
    if (l < 0)
        return false;
    // Scintilla lines are 0-based; callers get 1-based lines.
    if (line)
        *line = int(l) + 1;
    if (column)
        *column = m_columns[index];
    return true;
}

void EditorBookmarks::set(int index, int line, int column) {
    if (index < 0 || index >= kCount)
        return;
    // Dropping the old marker first keeps at most one marker per slot.
    clear(index);
    const int lines = int(m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    line = std::clamp(line, 1, std::max(1, lines));
    // The marker number passed is the bookmark index, so the margin shows that bookmark's image.
    m_handles[index] = int(
        m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERADD, static_cast<unsigned long>(line - 1), long(index)));
    // The column is stored as given (at least 1) and does not follow edits the way the line does.
    m_columns[index] = std::max(1, column);
}

void EditorBookmarks::clear(int index) {
    if (index < 0 || index >= kCount || m_handles[index] < 0)
        return;
    m_editor.SendScintilla(QsciScintillaBase::SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(m_handles[index]));
    m_handles[index] = -1;
}

void EditorBookmarks::clearAll() {
    for (int i = 0; i < kCount; ++i)
        clear(i);
}

QList<int> EditorBookmarks::lines() const {
    QList<int> result;
    for (int i = 0; i < kCount; ++i) {
        int line = 0;
        // Two bookmarks on one line yield that line once; the list ends sorted ascending.
        if (get(i, &line, nullptr) && !result.contains(line))
            result.append(line);
    }
    std::sort(result.begin(), result.end());
    return result;
}

EditorBookmarks::Snapshot EditorBookmarks::snapshot() const {
    Snapshot saved;
    for (int i = 0; i < kCount; ++i)
        saved[i].set = get(i, &saved[i].line, &saved[i].column);
    return saved;
}

void EditorBookmarks::restore(const Snapshot& saved) {
    for (int i = 0; i < kCount; ++i) {
        // Slots unset in the snapshot are cleared, so the result matches the snapshot exactly.
        if (saved[i].set)
            set(i, saved[i].line, saved[i].column);
        else
            clear(i);
    }
}

} // namespace cm
