/*
 * Draws a HexDocument as rows of offset, marker, hex digits and characters, and maps clicks and
 * caret positions to those columns. relayout() turns the font, line size and grouping into the
 * column-edge table m_colX, which painting, hit-testing and horizontal scrolling all index.
 * Vertical position is the row m_topRow; the int scroll bar is mapped to it in buckets of
 * m_rowsPerStep rows, so files with more rows than an int can hold still scroll. Document state
 * changes arrive through onStateChanged, which relays out and emits the narrower signals only when
 * their cached value differs. Property setters either relay out, when column widths change, or
 * just repaint.
 */
#include "hex/ui/hex_edit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace cm {
namespace {
// Scroll bar values are int: very large files scroll several rows per step.
constexpr qint64 kMaxScrollSteps = 1000000000;

// Channel-wise complement with full alpha, e.g. (255, 0, 0) gives (0, 255, 255).
QColor inverse(const QColor& c) {
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}
} // namespace

// Builds a monospace font and default colors, then wires document signals. An empty document is
// created and relayout() runs before any paint, because columnX() indexes m_colX, which is empty
// until relayout fills it.
HexEdit::HexEdit(QWidget* parent) : QAbstractScrollArea(parent), m_doc(new HexDocument(this)) {
    setObjectName(QStringLiteral("HexEdit"));
    m_font = QFont(QStringLiteral("Courier"), 12);
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_colors.Background = palette().color(QPalette::Base);
    m_colors.Offset = Qt::black;
    m_colors.OddColumn = bgrToColor(0xFF0000);
    m_colors.EvenColumn = bgrToColor(0x800000);
    m_colors.ChangedBackground = bgrToColor(0xA8FFFF);
    m_colors.ChangedText = bgrToColor(0x000080);
    m_colors.CursorFrame = bgrToColor(0x800000);
    m_colors.PositionBackground = bgrToColor(0x000080);
    m_colors.PositionText = Qt::white;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(m_doc, &HexDocument::stateChanged, this, &HexEdit::onStateChanged);
    connect(m_doc, &HexDocument::dataChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_doc, &HexDocument::errorOccurred, this, &HexEdit::errorOccurred);
    m_doc->CreateEmptyFile(QStringLiteral("Untitled"));
    relayout();
}

HexEdit::~HexEdit() = default;

// Relays out and returns to the top even when loading fails, so the view matches whatever the
// document now holds.
bool HexEdit::loadFromFile(const QString& path, QString* error) {
    const bool ok = m_doc->LoadFromFile(path, error);
    relayout();
    scrollToRow(0);
    return ok;
}

bool HexEdit::saveToFile(const QString& path, QString* error) {
    return m_doc->SaveToFile(path, error, true);
}

// Streams the document in 1 MiB pieces rather than one buffer. The first failed read or short
// write stops the loop and returns false.
bool HexEdit::writeData(QIODevice& out, QString* error) const {
    constexpr qint64 chunk = 1 << 20;
    QByteArray bytes;
    for (qint64 pos = 0; pos < m_doc->DataSize(); pos += chunk) {
        if (!m_doc->BufferFromFile(pos, chunk, &bytes) || out.write(bytes) != bytes.size()) {
            if (error)
                *error = out.errorString();
            return false;
        }
    }
    return true;
}

// After the shell's own write, the document counts as unmodified and as no longer a read-only
// file.
void HexEdit::markSaved() {
    m_doc->setModified(false);
    m_doc->setReadOnlyFile(false);
}

void HexEdit::createEmptyFile(const QString& name) {
    m_doc->CreateEmptyFile(name);
    relayout();
    scrollToRow(0);
}

// ---------------------------------------------------------------- properties

void HexEdit::setBytesPerLine(int n) {
    // Relays out only when the document accepts the new line size.
    if (m_doc->setBytesPerLine(n))
        relayout();
}

void HexEdit::setBytesPerColumn(int n) {
    m_bytesPerColumn = qMax(1, n);
    relayout();
}

void HexEdit::setOffsetDisplay(TOffsetDisplayStyle s) {
    m_offsetDisplay = s;
    relayout();
}

void HexEdit::setOffsetSeparator(QChar c) {
    m_offsetSeparator = c;
    viewport()->update();
}

void HexEdit::setCaretStyle(TCaretStyle s) {
    m_caretStyle = s;
    viewport()->update();
}

void HexEdit::setAutoCaretMode(bool on) {
    m_autoCaretMode = on;
    viewport()->update();
}

void HexEdit::setMaskWhiteSpaces(bool on) {
    m_maskWhiteSpaces = on;
    viewport()->update();
}

void HexEdit::setMaskChar(QChar c) {
    m_maskChar = c;
    viewport()->update();
}

void HexEdit::setShowMarkerColumn(bool on) {
    m_showMarkerColumn = on;
    relayout();
}

void HexEdit::setFocusFrame(bool on) {
    m_focusFrame = on;
    viewport()->update();
}

void HexEdit::setColors(const THexColors& c) {
    m_colors = c;
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, c.Background);
    viewport()->setPalette(pal);
    viewport()->update();
}

void HexEdit::setHexFont(const QFont& f) {
    m_font = f;
    relayout();
}

void HexEdit::setGridLineWidth(int w) {
    m_gridLineWidth = qMax(0, w);
    viewport()->update();
}

void HexEdit::setScrollBars(int s) {
    // Clamped to 0..3 (e.g. 5 becomes 3). Bit 1 decides the horizontal bar and bit 2 the vertical
    // bar, and a set bit means "as needed".
    m_scrollBars = qBound(0, s, 3);
    setHorizontalScrollBarPolicy((m_scrollBars & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((m_scrollBars & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// In auto mode the mode decides: a left line while inserting and a full block while overwriting.
// The stored style is then ignored.
TCaretStyle HexEdit::effectiveCaretStyle() const {
    if (m_autoCaretMode)
        return m_doc->insertMode() ? csLeftLine : csFull;
    return m_caretStyle;
}

// ---------------------------------------------------------------- layout

void HexEdit::relayout() {
    // The width of 'w' is used as the cell width. Row height is the font height plus one pixel
    // above and one below, matching the baseline y + 1 + ascent in paintRow.
    const QFontMetrics fm(m_font);
    m_charWidth = qMax(1, fm.horizontalAdvance(QLatin1Char('w')));
    m_rowHeight = fm.height() + 2;
    m_ascent = fm.ascent();
    const int bpl = m_doc->BytesPerLine();
    const qint64 size = m_doc->DataSize();
    // The offset column is sized for the last row's start offset. For example, size 100 with 16
    // bytes per line gives (99 / 16) * 16 = 96.
    const qint64 last = size == 0 ? 0 : (size - 1) / bpl * bpl;
    m_offsetChars = size == 0 ? int(emptyOffsetText(m_offsetDisplay, m_offsetSeparator).size())
                              : cm::offsetChars(m_offsetDisplay, last);
    // Column layout: 0 offset, 1 marker, 2..2*bpl+1 two digit cells per byte, 2*bpl+2 spacer, then
    // one character cell per byte. That gives 3*bpl+3 columns; one more entry holds the right end.
    const int cols = 3 * bpl + 3;
    m_colX.assign(cols + 1, 0);
    int x = 0;
    for (int c = 0; c < cols; ++c) {
        m_colX[c] = x;
        int w = m_charWidth;
        if (c == 0)
            w = m_offsetChars * m_charWidth;
        else if (c == 1)
            w = m_showMarkerColumn ? m_charWidth : 0;
        else if (c <= 2 * bpl + 1 && c % (2 * m_bytesPerColumn) == 1)
            w = 2 * m_charWidth; // the gap after each group of digits
        x += w;
    }
    m_colX[cols] = x;
    updateScrollBars();
    viewport()->update();
}

int HexEdit::visibleRows() const {
    // At least one row, even when the viewport is shorter than a row, so paging and scroll ranges
    // never use zero.
    return qMax(1, viewport()->height() / qMax(1, m_rowHeight));
}

void HexEdit::updateScrollBars() {
    const qint64 maxTop = qMax<qint64>(0, m_doc->rowCount() - visibleRows());
    // Rows per scroll-bar step grow so the range fits an int. For example, 3,000,000,000
    // scrollable rows give 4 rows per step and a range of 0..750,000,000.
    m_rowsPerStep = maxTop / kMaxScrollSteps + 1;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, int(maxTop / m_rowsPerStep));
    v->setPageStep(qMax(1, int(visibleRows() / m_rowsPerStep)));
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, qMax(0, m_colX.back() - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(m_charWidth);
    // Clamps the top row after the row count or height changed, so the view never starts past the
    // last full page.
    m_topRow = qBound<qint64>(0, m_topRow, maxTop);
}

void HexEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Visible rows and viewport width both feed the scroll ranges, so they are recomputed on every
    // resize.
    updateScrollBars();
}

// The scroll bar only knows buckets of m_rowsPerStep rows. For example, with 4 rows per step, top
// row 10 and bar value 2, fromBar is 8. Both are in bucket 2, so row 10 stays. Only moving to
// another bucket takes the bar's row.
void HexEdit::scrollContentsBy(int, int) {
    const qint64 maxTop = qMax<qint64>(0, m_doc->rowCount() - visibleRows());
    const qint64 fromBar = qint64(verticalScrollBar()->value()) * m_rowsPerStep;
    // Keep an exact row set by scrollToRow when the bar cannot show it.
    if (fromBar / m_rowsPerStep != m_topRow / m_rowsPerStep)
        m_topRow = qMin(fromBar, maxTop);
    viewport()->update();
}

void HexEdit::scrollToRow(qint64 row) {
    const qint64 maxTop = qMax<qint64>(0, m_doc->rowCount() - visibleRows());
    m_topRow = qBound<qint64>(0, row, maxTop);
    // m_topRow is set before the bar moves, so the scrollContentsBy call that Qt makes for the new
    // value sees the same bucket and keeps the exact row.
    verticalScrollBar()->setValue(int(m_topRow / m_rowsPerStep));
    viewport()->update();
}

void HexEdit::ensureCaretVisible() {
    // Scrolls just enough to put the caret row on the first or last visible row, then does the
    // same horizontally for its cell.
    const qint64 row = m_doc->caretRow();
    if (row < m_topRow)
        scrollToRow(row);
    else if (row >= m_topRow + visibleRows())
        scrollToRow(row - visibleRows() + 1);
    const int bpl = m_doc->BytesPerLine();
    const qint64 p = m_doc->GetCursorPos();
    // The caret cell is in the character area at 2*bpl+3 + byte-in-row, or in the digit area at 2
    // + 2*byte-in-row + nibble.
    const int col = m_doc->InCharField() ? 2 * bpl + 3 + int(p % bpl) : 2 + 2 * int(p % bpl) + m_doc->caretNibble();
    QScrollBar* h = horizontalScrollBar();
    if (columnX(col) < h->value())
        h->setValue(columnX(col));
    else if (columnX(col) + m_charWidth > h->value() + viewport()->width())
        h->setValue(columnX(col) + m_charWidth - viewport()->width());
}

// upper_bound finds the first edge right of x, so the column before it is the one containing x.
// The result is clamped to the real columns: left of 0 gives 0, and past the right end gives the
// last character cell.
int HexEdit::columnAt(int x) const {
    auto it = std::upper_bound(m_colX.begin(), m_colX.end(), x);
    const int col = int(it - m_colX.begin()) - 1;
    return qBound(0, col, int(m_colX.size()) - 2);
}

// Maps a viewport point to byte, nibble and area, with the horizontal scroll added back. Offset
// and marker columns count as the first digit, and the row comes from y in row-height steps from
// m_topRow. The result can lie past the data end; the callers pass it to moveCaret.
bool HexEdit::hitTest(const QPoint& pt, qint64* pos, int* nibble, bool* inChars) const {
    const int bpl = m_doc->BytesPerLine();
    int col = columnAt(pt.x() + horizontalScrollBar()->value());
    const qint64 row = m_topRow + qMax(0, pt.y()) / m_rowHeight;
    if (col < 2)
        col = 2;
    if (col == 2 * bpl + 2)
        col -= 1; // the spacer never holds the caret
    if (col <= 2 * bpl + 1) {
        *inChars = false;
        *pos = row * bpl + (col - 2) / 2;
        *nibble = (col - 2) % 2;
    } else {
        *inChars = true;
        *pos = row * bpl + (col - (2 * bpl + 3));
        *nibble = 0;
    }
    return true;
}

// ---------------------------------------------------------------- painting

void HexEdit::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_colors.Background);
    p.setFont(m_font);
    // Everything is drawn in content coordinates; the translation applies the horizontal scroll.
    p.translate(-horizontalScrollBar()->value(), 0);
    const qint64 rows = m_doc->rowCount();
    const qint64 caretRow = m_doc->caretRow();
    int y = 0;
    // Paints from m_topRow until the rows run out or the viewport is full. The caret is only drawn
    // while focused, so focus changes repaint.
    for (qint64 row = m_topRow; row < rows && y < viewport()->height(); ++row, y += m_rowHeight) {
        paintRow(p, row, y);
        if (row == caretRow && hasFocus())
            paintCaret(p, row, y);
    }
    // Grid lines run only down to y, the bottom of the last painted row, and sit one pixel left of
    // each column edge.
    if (m_gridLineWidth > 0) {
        p.setPen(QPen(palette().color(QPalette::Mid), m_gridLineWidth));
        for (int c = 1; c < int(m_colX.size()); ++c)
            p.drawLine(m_colX[c] - 1, 0, m_colX[c] - 1, y);
        for (int yy = m_rowHeight - 1; yy < y; yy += m_rowHeight)
            p.drawLine(0, yy, m_colX.back(), yy);
    }
}

void HexEdit::paintRow(QPainter& p, qint64 row, int y) {
    const int bpl = m_doc->BytesPerLine();
    const qint64 size = m_doc->DataSize();
    const int baseline = y + 1 + m_ascent;
    auto cell = [&](int col, const QString& text, const QColor& fg, const QColor& bg) {
        const QRect r(columnX(col), y, columnWidth(col), m_rowHeight);
        if (bg != m_colors.Background)
            p.fillRect(r, bg);
        p.setPen(fg);
        p.drawText(r.left(), baseline, text);
    };
    // An empty document shows only the empty offset text in its one row.
    if (size == 0) {
        cell(0, emptyOffsetText(m_offsetDisplay, m_offsetSeparator), m_colors.Offset, m_colors.Background);
        return;
    }
    cell(0, offsetText(m_offsetDisplay, row * bpl, m_offsetChars, m_offsetSeparator), m_colors.Offset,
         m_colors.Background);
    const int marker = m_doc->markerOfRow(row);
    if (marker >= 0 && m_showMarkerColumn) {
        const QRect r(columnX(1), y, columnWidth(1), m_rowHeight);
        p.fillRect(r, m_colors.PositionBackground);
        QFont small(QStringLiteral("Arial"));
        // The marker number uses three quarters of the hex font's point size, e.g. 12 pt gives 9.
        // A non-positive result, as when the font has no point size, falls back to 6.
        small.setPointSizeF(qRound(m_font.pointSizeF() * 0.75) > 0 ? qRound(m_font.pointSizeF() * 0.75) : 6);
        p.save();
        p.setFont(small);
        p.setPen(m_colors.PositionText);
        p.drawText(r, Qt::AlignCenter, QString::number(marker));
        p.restore();
    }
    const QColor fontColor = palette().color(QPalette::Text);
    const TTranslationType tr = m_doc->Translation();
    const bool swap = m_doc->SwapNibbles();
    for (int k = 0; k < bpl; ++k) {
        const qint64 pos = row * bpl + k;
        if (pos >= size)
            break;
        const uchar b = m_doc->byteAt(pos);
        const bool marked = m_doc->isMarked(pos);
        const bool selected = m_doc->isSelected(pos);
        // Alternating groups take the even or odd column color, so byte groups stand apart.
        const QColor& group = digitGroupParity(k, m_bytesPerColumn) ? m_colors.EvenColumn : m_colors.OddColumn;
        for (int d = 0; d < 2; ++d) {
            QColor fg = marked ? m_colors.ChangedText : group;
            QColor bg = marked ? m_colors.ChangedBackground : m_colors.Background;
            // Selected cells swap colors. An unselected-looking marked cell becomes ChangedText on
            // ChangedBackground swapped. A plain digit gets the group color as background with its
            // inverse as text, since after the swap the text would be the background color.
            if (selected) {
                std::swap(fg, bg);
                if (!marked)
                    fg = inverse(group);
            }
            cell(2 + 2 * k + d, QString(digitChar(b, d, swap)), fg, bg);
        }
        QColor fg = marked ? m_colors.ChangedText : fontColor;
        QColor bg = marked ? m_colors.ChangedBackground : m_colors.Background;
        if (selected)
            std::swap(fg, bg);
        cell(2 * bpl + 3 + k, QString(displayChar(tr, b, m_maskWhiteSpaces, m_maskChar)), fg, bg);
    }
}

// Draws two things: a frame around the caret byte's cell in the other area, only when data exists,
// and the caret itself. The frame is a style focus rectangle or a CursorFrame rectangle.
void HexEdit::paintCaret(QPainter& p, qint64, int y) {
    const int bpl = m_doc->BytesPerLine();
    const qint64 pos = m_doc->GetCursorPos();
    const int k = int(pos % bpl);
    const bool inChars = m_doc->InCharField();
    const int col = inChars ? 2 * bpl + 3 + k : 2 + 2 * k + m_doc->caretNibble();
    const int partner = inChars ? 2 + 2 * k : 2 * bpl + 3 + k;
    const QRect partnerRect(columnX(partner), y, m_charWidth, m_rowHeight);
    if (m_doc->DataSize() > 0) {
        if (m_focusFrame) {
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            opt.rect = partnerRect;
            opt.backgroundColor = m_colors.Background;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        } else {
            p.setPen(m_colors.CursorFrame);
            p.setBrush(Qt::NoBrush);
            p.drawRect(partnerRect.adjusted(0, 0, -1, -1));
        }
    }
    // The caret inverts what lies under it, like a system caret.
    QRect r(columnX(col), y, m_charWidth, m_rowHeight - 2);
    switch (effectiveCaretStyle()) {
    case csFull:
        break;
    case csLeftLine:
        r.setWidth(2);
        break;
    case csBottomLine:
        r = QRect(r.left(), y + m_rowHeight - 4, m_charWidth, 2);
        break;
    }
    p.save();
    // XOR drawing inverts the pixels below, so the glyph under the caret stays readable. Painting
    // the same rectangle twice would restore it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(r, inverse(m_colors.CursorFrame));
    p.restore();
}

// ---------------------------------------------------------------- state

void HexEdit::onStateChanged() {
    // Relays out on every state change, since edits can change the row count and the offset width.
    relayout();
    const qint64 caret = m_doc->GetCursorPos();
    if (caret != m_lastCaret) {
        m_lastCaret = caret;
        ensureCaretVisible();
        emit caretMoved(caret);
    }
    // No selection is encoded as -1/-1. The cache starts at -2, so the first state change always
    // emits selectionChanged, just as the -1 caret cache makes the first change emit caretMoved.
    const qint64 lo = m_doc->hasSelection() ? m_doc->selLow() : -1;
    const qint64 hi = m_doc->hasSelection() ? m_doc->selHigh() : -1;
    if (lo != m_lastSelLow || hi != m_lastSelHigh) {
        m_lastSelLow = lo;
        m_lastSelHigh = hi;
        emit selectionChanged();
    }
    if (m_doc->isModified() != m_lastModified) {
        m_lastModified = m_doc->isModified();
        emit modifiedChanged(m_lastModified);
    }
    if (m_doc->insertMode() != m_lastInsert) {
        m_lastInsert = m_doc->insertMode();
        emit insertModeChanged(m_lastInsert);
    }
    // The general signal is emitted after the specific ones, on every state change.
    emit stateChanged();
}

void HexEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaint so the caret, drawn only with focus, appears.
    viewport()->update();
}

void HexEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // A drag that loses focus ends, so later mouse moves without a press do not extend the
    // selection.
    m_mouseSelecting = false;
    viewport()->update();
}

} // namespace cm
