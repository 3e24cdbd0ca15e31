// Caret moves and selection extension of HexDocument.
#include "hex/core/hex_document.h"

namespace cm {

// Clamps pos to existing bytes; empty data gives 0 and forces the hex area. It then extends the
// selection from a fixed anchor or clears it, and every call emits dataChanged and notify.
void HexDocument::moveCaret(qint64 pos, int nibble, bool inChars, bool extend) {
    const qint64 size = DataSize();
    if (size == 0) {
        pos = 0;
        nibble = 0;
        inChars = false;
    } else {
        pos = qBound<qint64>(0, pos, size - 1);
    }
    if (inChars)
        nibble = 0;
    const qint64 old = GetCursorPos();
    if (extend && size > 0) {
        qint64 g = pos;
        if (m_selAnchor < 0) {
            qint64 anchor = old;
            // In insert mode the caret stands between bytes.
            if (insertMode()) {
                // Example: in insert mode, a caret at 5 moving left to 3 selects 3-4; moving right
                // to 8 selects 5-7.
                if (g < anchor)
                    --anchor;
                else if (g > anchor)
                    --g;
            }
            m_selAnchor = anchor;
            m_selStart = qMin(anchor, g);
            m_selEnd = qMax(anchor, g);
        } else if (g < m_selAnchor) {
            m_selStart = g;
            m_selEnd = m_selAnchor;
        } else {
            m_selStart = m_selAnchor;
            // qMax keeps the end from falling below the anchor when g - 1 < anchor.
            m_selEnd = qMax(m_selAnchor, insertMode() ? g - 1 : g);
        }
    } else {
        m_selAnchor = m_selStart = m_selEnd = -1;
    }
    m_caret = pos;
    m_nibble = qBound(0, nibble, 1);
    m_inChars = inChars;
    emit dataChanged();
    notify();
}

void HexDocument::moveLeft(bool extend) {
    const qint64 p = GetCursorPos();
    if (m_inChars) {
        moveCaret(p > 0 ? p - 1 : 0, 0, true, extend);
    } else if (m_nibble == 1) {
        moveCaret(p, 0, false, extend);
    } else if (p > 0) {
        moveCaret(p - 1, 1, false, extend);
    }
}

void HexDocument::moveRight(bool extend) {
    const qint64 p = GetCursorPos();
    const bool atEnd = p + 1 >= DataSize();
    if (m_inChars) {
        if (!atEnd)
            moveCaret(p + 1, 0, true, extend);
    } else if (m_nibble == 0 && DataSize() > 0) {
        moveCaret(p, 1, false, extend);
    } else if (!atEnd) {
        moveCaret(p + 1, 0, false, extend);
    }
}

void HexDocument::moveUp(bool extend) {
    const qint64 p = GetCursorPos();
    if (p >= m_bytesPerLine)
        moveCaret(p - m_bytesPerLine, m_nibble, m_inChars, extend);
}

void HexDocument::moveDown(bool extend) {
    const qint64 p = GetCursorPos();
    if (p / m_bytesPerLine + 1 < rowCount())
        moveCaret(p + m_bytesPerLine, m_nibble, m_inChars, extend);
}

void HexDocument::moveRowStart(bool ctrl, bool extend) {
    const qint64 p = GetCursorPos();
    moveCaret(ctrl ? 0 : p - p % m_bytesPerLine, 0, m_inChars, extend);
}

void HexDocument::moveRowEnd(bool ctrl, bool extend) {
    const qint64 p = GetCursorPos();
    // Both targets may lie past the data (Ctrl on empty data gives -1); moveCaret clamps them.
    const qint64 target = ctrl ? DataSize() - 1 : p - p % m_bytesPerLine + m_bytesPerLine - 1;
    moveCaret(target, 0, m_inChars, extend);
}

void HexDocument::moveRowLastChar(bool extend) {
    const qint64 p = GetCursorPos();
    moveCaret(p - p % m_bytesPerLine + m_bytesPerLine - 1, 0, true, extend);
}

void HexDocument::movePage(qint64 rows, bool extend) {
    const qint64 p = GetCursorPos();
    // Example: 16 bytes per line, p 37 (row 2, column 5), rows 10, 5 rows: row 4, target 69, which
    // moveCaret clamps if the last row is short.
    const qint64 row = qBound<qint64>(0, p / m_bytesPerLine + rows, rowCount() - 1);
    moveCaret(row * m_bytesPerLine + p % m_bytesPerLine, m_nibble, m_inChars, extend);
}

void HexDocument::switchArea() {
    if (DataSize() > 0)
        moveCaret(GetCursorPos(), 0, !m_inChars, false);
}

} // namespace cm
