// Keyboard, mouse and clipboard of HexEdit.
#include "hex/ui/hex_edit.h"

#include "hex/core/hex_text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>

namespace cm {
namespace {

// The digit of Ctrl+digit or Ctrl+Shift+digit, also where Shift turned the
// key into the symbol above the digit (US layout), or -1.
int markerDigit(const QKeyEvent* e) {
    // Returns 0..9 for a digit key. Otherwise it looks the key up in the symbols Shift puts on the
    // digit keys, so Ctrl+Shift+1 reported as Key_Exclam still gives 1.
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    static const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam,   Qt::Key_At,          Qt::Key_NumberSign,
                                    Qt::Key_Dollar,     Qt::Key_Percent,  Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                    Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    for (int d = 0; d < 10; ++d)
        if (key == shifted[d])
            return d;
    return -1;
}

bool isCtrl(const QKeyEvent* e) {
    return e->modifiers() & Qt::ControlModifier;
}

// Ctrl alone with the A key appends a space byte.
bool isAppendKey(const QKeyEvent* e) {
    // The keypad flag is ignored, but any other modifier, Shift included, stops a match.
    return e->key() == Qt::Key_A && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

// Accepting a ShortcutOverride makes Qt send the key to keyPressEvent instead of firing a window
// shortcut. Ctrl with Alt is left to the shortcuts.
bool HexEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // While the hex view has the focus, its marker keys and typing win
        // over the main window's shortcuts.
        auto* e = static_cast<QKeyEvent*>(event);
        const bool ctrl = isCtrl(e) && !(e->modifiers() & Qt::AltModifier);
        if ((ctrl && markerDigit(e) >= 0) || (ctrl && e->key() == Qt::Key_T) || isAppendKey(e) ||
            (m_wantTabs && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// With tabs wanted, returning false keeps Tab in this widget, where it switches between digit and
// character areas.
bool HexEdit::focusNextPrevChild(bool next) {
    if (m_wantTabs)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void HexEdit::keyPressEvent(QKeyEvent* e) {
    HexDocument& d = *m_doc;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = isCtrl(e);
    const int key = e->key();
    bool handled = true;

    // Ctrl+Shift+digit sets that marker on the caret row, and Ctrl+digit jumps to it.
    if (ctrl && markerDigit(e) >= 0) {
        if (shift)
            d.SetMarker(markerDigit(e), d.caretRow());
        else
            d.gotoMarker(markerDigit(e));
    } else if (isAppendKey(e)) {
        // The append is skipped when the view is read-only or the size is fixed, but the key still
        // counts as handled.
        if (!d.ReadOnlyView() && !d.NoSizeChange())
            d.AppendBuffer(QByteArray(1, ' '));
    } else if ((ctrl && key == Qt::Key_T) || (m_wantTabs && (key == Qt::Key_Tab || key == Qt::Key_Backtab))) {
        d.switchArea();
    } else {
        switch (key) {
        case Qt::Key_Insert:
            // Only a bare Insert toggles the mode. Shift+Insert and Ctrl+Insert go to the base
            // class.
            if (!shift && !ctrl)
                d.toggleInsertMode();
            else
                handled = false;
            break;
        case Qt::Key_Backspace:
            d.backspace();
            break;
        case Qt::Key_Delete:
            d.deleteKey(ctrl);
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const qint64 rows = visibleRows();
            const bool up = key == Qt::Key_PageUp;
            if (ctrl) {
                // Ctrl+PageUp/PageDown moves the caret to the first or last visible row by a row
                // delta. For example, top row 100, 20 visible rows and caret row 110 give
                // Ctrl+PageDown a target of 119 and a delta of 9.
                const qint64 row = up ? m_topRow : qMin(m_topRow + rows - 1, d.rowCount() - 1);
                d.movePage(row - d.caretRow(), shift);
            } else {
                // A plain page keeps one row of overlap. With 20 visible rows both the view and
                // the caret move 19 rows, and the view is scrolled first.
                const qint64 step = qMax<qint64>(1, rows - 1) * (up ? -1 : 1);
                scrollToRow(m_topRow + step);
                d.movePage(step, shift);
            }
            break;
        }
        case Qt::Key_Home:
            d.moveRowStart(ctrl, shift);
            break;
        case Qt::Key_End:
            d.moveRowEnd(ctrl, shift);
            break;
        case Qt::Key_Left:
            d.moveLeft(shift);
            break;
        case Qt::Key_Right:
            if (ctrl)
                d.moveRowLastChar(shift);
            else
                d.moveRight(shift);
            break;
        case Qt::Key_Up:
            d.moveUp(shift);
            break;
        case Qt::Key_Down:
            d.moveDown(shift);
            break;
        default: {
            const QString text = e->text();
            // Keys with Ctrl or Alt, and keys with no printable text, go to the base class
            // unhandled.
            if (ctrl || (e->modifiers() & Qt::AltModifier) || text.isEmpty() || !text.at(0).isPrint()) {
                handled = false;
                break;
            }
            // Typing a key that is no hex digit in the digit area is refused.
            for (char32_t ch : text.toUcs4()) {
                if (d.InCharField())
                    d.typeChar(ch);
                else if (ch < 0x10000)
                    d.typeHexDigit(QChar(char16_t(ch)));
            }
            break;
        }
        }
    }
    // Unhandled keys skip the caret scroll and the repaint.
    if (!handled) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
    ensureCaretVisible();
    viewport()->update();
}

void HexEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    qint64 pos;
    int nibble;
    bool inChars;
    // The point is always mapped, because hitTest clamps columns into range. Shift extends the
    // selection from the old caret.
    hitTest(e->position().toPoint(), &pos, &nibble, &inChars);
    m_doc->moveCaret(pos, nibble, inChars, e->modifiers() & Qt::ShiftModifier);
    m_mouseSelecting = true;
    viewport()->update();
}

void HexEdit::mouseMoveEvent(QMouseEvent* e) {
    if (!m_mouseSelecting || !(e->buttons() & Qt::LeftButton))
        return;
    qint64 pos;
    int nibble;
    bool inChars;
    hitTest(e->position().toPoint(), &pos, &nibble, &inChars);
    // Dragging keeps the caret in the area it started in and always extends the selection. It
    // moves only when the byte or nibble under the pointer changed.
    if (pos != m_doc->GetCursorPos() || nibble != m_doc->caretNibble())
        m_doc->moveCaret(pos, nibble, m_doc->InCharField(), true);
    ensureCaretVisible();
}

void HexEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_mouseSelecting = false;
    QAbstractScrollArea::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- clipboard

bool HexEdit::canPaste() const {
    // Any non-empty clipboard text enables Paste; whether it holds hex digits is only found out by
    // pasteHex.
    return !m_doc->ReadOnlyView() && !QApplication::clipboard()->text().isEmpty();
}

bool HexEdit::copyAsHex() {
    QString text, error;
    // The document may refuse without a message; only a non-empty one is reported.
    if (!m_doc->selectionAsHex(&text, &error)) {
        if (!error.isEmpty())
            emit errorOccurred(error);
        return false;
    }
    QApplication::clipboard()->setText(text);
    return true;
}

bool HexEdit::copyAsText() {
    if (!m_doc->hasSelection())
        return false;
    // Selections above the document's in-memory limit are refused before any bytes are read.
    if (m_doc->SelCount() > HexDocument::kMaxInMemory) {
        emit errorOccurred(QStringLiteral("The selection is too large for the clipboard."));
        return false;
    }
    QByteArray bytes;
    if (!m_doc->BufferFromFile(m_doc->selLow(), m_doc->SelCount(), &bytes))
        return false;
    auto* p = reinterpret_cast<uchar*>(bytes.data());
    // The bytes are converted in place from the current character set to ANSI, then to Unicode
    // text for the clipboard.
    TranslateToAnsi(m_doc->Translation(), p, p, bytes.size());
    QApplication::clipboard()->setText(ansiBytesToUnicode(bytes));
    return true;
}

bool HexEdit::cut() {
    if (!m_doc->hasSelection() || m_doc->ReadOnlyView())
        return false;
    // Nothing is deleted unless it reached the clipboard.
    return copyAsHex() && m_doc->DeleteSelection();
}

bool HexEdit::pasteHex(const QString& text) {
    if (m_doc->ReadOnlyView())
        return false;
    // Read like a hex text file: every digit counts, high digit first as copied.
    const QByteArray bytes = hexTextToBytes(text.toLatin1(), false);
    // A text without hex digits yields no bytes and returns false, leaving the selection
    // unchanged.
    return !bytes.isEmpty() && m_doc->ReplaceSelection(bytes);
}

void HexEdit::paste() {
    // The result is dropped; refusals reach the user only through the document's own signals.
    pasteHex(QApplication::clipboard()->text());
}

} // namespace cm
