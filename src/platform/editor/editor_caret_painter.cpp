/*
 * Draws an underline or lower-half-block caret over Scintilla's painted text for one editor,
 * blinking on its own timer. setShape resets the caret to visible and starts the timer only while
 * the view has focus and a shape is chosen; focusChanged just stores the focus and reapplies the
 * shape. paint inverts the caret rectangle and remembers it, and caretMoved repaints both that old
 * rectangle and the new one so the old caret is erased. caretRect is worked out from Scintilla's
 * current position on every call, so nothing about the caret is cached but the last painted
 * rectangle.
 */
#include "platform/editor/editor_caret_painter.h"

#include <QApplication>
#include <QPainter>
#include "platform/editor/editor.h"

namespace cm {

using B = QsciScintillaBase;

EditorCaretPainter::EditorCaretPainter(Editor& editor) : m_editor(editor) {
    connect(&m_timer, &QTimer::timeout, this, [this] { blink(); });
}

void EditorCaretPainter::setShape(Shape shape) {
    m_shape = shape;
    m_on = true;
    if (shape == Shape::None || !m_focused)
        m_timer.stop();
    else if (const int period = QApplication::cursorFlashTime() / 2; period > 0)
        m_timer.start(period);
    // Repaints at once so the new shape shows without waiting for the next blink.
    caretMoved();
}

QRect EditorCaretPainter::caretRect() const {
    const long main = m_editor.SendScintilla(B::SCI_GETMAINSELECTION);
    const long pos = m_editor.SendScintilla(B::SCI_GETCURRENTPOS);
    const long line = m_editor.SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long virt = m_editor.SendScintilla(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main));
    const long space = m_editor.SendScintilla(B::SCI_TEXTWIDTH, static_cast<unsigned long>(B::STYLE_DEFAULT), " ");
    // Virtual space is drawn as that many space widths past the real position.
    const long x = m_editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, pos) + virt * space;
    const long y = m_editor.SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, pos);
    const long height = m_editor.SendScintilla(B::SCI_TEXTHEIGHT, static_cast<unsigned long>(line));
    long width = space;
    const long lineEnd = m_editor.SendScintilla(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    // The width is that of the character under the caret; at a line end or in virtual space it is
    // one space.
    if (virt == 0 && pos < lineEnd) {
        const long next = m_editor.SendScintilla(B::SCI_POSITIONAFTER, static_cast<unsigned long>(pos));
        // The next position must lie on the same line, or the width would span a line break.
        if (m_editor.SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(next)) == line)
            width = qMax(1L, m_editor.SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, next) - x);
    }
    // With a 16-pixel line, the half block is 8 pixels high and the underline 2; the underline is
    // never thinner than 2.
    const int thickness = m_shape == Shape::HalfBlock ? int(height / 2) : qMax(2, int(height / 8));
    return QRect(int(x), int(y + height - thickness), int(qMax(1L, width)), thickness);
}

void EditorCaretPainter::paint(QPainter& painter) {
    if (m_shape == Shape::None || !m_focused || !m_on)
        return;
    const QRect r = caretRect();
    // Inverted, so the character under a half block stays readable.
    painter.save();
    // Difference mode with white inverts the pixels, so repainting the same area restores the
    // text.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(r, Qt::white);
    painter.restore();
    // Kept so caretMoved can erase the caret at its old place.
    m_lastRect = r;
}

void EditorCaretPainter::caretMoved() {
    if (m_shape == Shape::None)
        return;
    QWidget* view = m_editor.viewport();
    if (!m_lastRect.isNull())
        view->update(m_lastRect);
    // After a move the caret shows at once, even in the off half of a blink.
    m_on = true;
    view->update(caretRect());
}

void EditorCaretPainter::focusChanged(bool focused) {
    m_focused = focused;
    setShape(m_shape);
}

void EditorCaretPainter::blink() {
    m_on = !m_on;
    m_editor.viewport()->update(caretRect());
}

} // namespace cm
