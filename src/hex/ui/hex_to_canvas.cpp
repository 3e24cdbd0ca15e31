/*
 * Turns a HexEdit's data into plain-text dump lines and paints them on a paged device. HexToCanvas
 * copies the editor's display settings in AssignFromEditor, builds each line through FormatLine
 * from the editor's bytes, and in DrawRange fits the font to Target's width and draws as many
 * lines as fit, returning the next start offset. printHexDump repeats DrawRange page by page until
 * that offset passes the end. The editor is held by QPointer, so if it is destroyed FormatLine
 * returns an empty string and DrawRange returns kNoSource.
 */
#include "hex/ui/hex_to_canvas.h"

#include "hex/ui/hex_edit.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace cm {
namespace {

// Font sizes tried while fitting a line to the page width.
constexpr qreal kMinFontSize = 1;
// Bounds for the one-point steps DrawRange takes while fitting the line.
constexpr qreal kMaxFontSize = 400;

// Uses the point size if one is set, otherwise converts pixels at 96 per inch, for example 13 px
// to 9.75 pt.
qreal fontSize(const QFont& f) {
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
}

} // namespace

HexToCanvas::HexToCanvas() : Font(QStringLiteral("Courier"), 12) {
    Font.setStyleHint(QFont::TypeWriter);
}

void HexToCanvas::AssignFromEditor() {
    if (!m_edit)
        return;
    Font = m_edit->hexFont();
    // The converted size is clamped to at least kMinFontSize.
    if (Font.pointSizeF() <= 0) // pixel sizes mean screen pixels: print the same size
        Font.setPointSizeF(qMax<qreal>(kMinFontSize, Font.pixelSize() * 72.0 / 96.0));
    BytesPerColumn = m_edit->BytesPerColumn();
    OffsetSeparator = m_edit->OffsetSeparator();
    OffsetDisplay = m_edit->OffsetDisplay();
    BytesPerLine = m_edit->BytesPerLine();
    SwapNibbles = m_edit->SwapNibbles();
    // The memory field, separators and character field are fixed whatever the editor shows;
    // printHexDump overrides MemFieldDisplay afterwards.
    MemFieldDisplay = odHexC;
    MemFieldSeparator = QLatin1Char(' ');
    DisplayCharField = true;
    CharFieldSeparator = QChar();
}

QString HexToCanvas::FormatLine(qint64 start, qint64 last) const {
    if (!m_edit)
        return {};
    HexDumpFormat f;
    f.bytesPerLine = BytesPerLine;
    f.bytesPerColumn = BytesPerColumn;
    f.offsetDisplay = OffsetDisplay;
    f.offsetSeparator = OffsetSeparator;
    f.memFieldDisplay = MemFieldDisplay;
    f.memFieldSeparator = MemFieldSeparator;
    f.displayCharField = DisplayCharField;
    f.charFieldSeparator = CharFieldSeparator;
    f.swapNibbles = SwapNibbles;
    const qint64 size = m_edit->document()->DataSize();
    // The start offset of the last line sizes the offset column, so every line has the same width;
    // for example, size 100 at 16 bytes per line gives 96.
    const qint64 lastRow = size == 0 ? 0 : (size - 1) / qMax(1, m_edit->BytesPerLine()) * m_edit->BytesPerLine();
    f.offsetChars = cm::offsetChars(OffsetDisplay, lastRow);
    f.translation = m_edit->Translation();
    f.maskWhiteSpaces = m_edit->MaskWhiteSpaces();
    f.maskChar = m_edit->MaskChar();
    HexDocument* doc = m_edit->document();
    // Bytes are read one at a time from the document.
    return formatDumpLine(f, start, last, [doc](qint64 p) { return doc->byteAt(p); });
}

qint64 HexToCanvas::DrawRange(QPainter& painter, qint64 start, const QString& header, const QString& footer,
                              qint64 last, QString* error) {
    if (BytesPerLine <= 0)
        return -1;
    if (!m_edit)
        return kNoSource;
    // last is clamped to the final byte, so asking beyond the data draws only what exists.
    last = qMin(last, m_edit->document()->DataSize() - 1);
    if (last < start)
        return -1;
    // The first line is formatted before fitting because its width is what is measured.
    QString line = FormatLine(start, last);
    const QFont saved = painter.font();
    QFont font = Font;
    const qreal width = Target.width();
    auto lineWidth = [&](const QFont& f) { return QFontMetricsF(f, painter.device()).horizontalAdvance(line); };
    qreal size = fontSize(font);
    font.setPointSizeF(size);
    if (StretchToFit) {
        while (lineWidth(font) < width && size + 1 <= kMaxFontSize)
            font.setPointSizeF(++size);
        while (lineWidth(font) > width && size - 1 >= kMinFontSize)
            font.setPointSizeF(--size);
    }
    // Shrink-only fitting: a line that already fits keeps its size.
    if (ShrinkToFit) {
        while (lineWidth(font) > width && size - 1 >= kMinFontSize)
            font.setPointSizeF(--size);
    }
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const int lineHeight = dumpLineHeight(qRound(fm.height()));
    const int lines = dumpLinesPerPage(Target.top(), Target.bottom(), lineHeight, !header.isEmpty(), !footer.isEmpty());
    // The painter's font is restored before reporting the error.
    if (lines <= 0) {
        painter.setFont(saved);
        if (error)
            *error = QStringLiteral("The page is too small for one line of the dump.");
        return kPageTooSmall;
    }
    int y = Target.top();
    const int ascent = qRound(fm.ascent());
    if (!header.isEmpty()) {
        painter.drawText(Target.left(), y + ascent, header);
        y += lineHeight;
    }
    for (int i = 0; i < lines; ++i) {
        painter.drawText(Target.left(), y + ascent, line);
        start += BytesPerLine;
        // Clamped to last + 1 so the caller sees the end; for example, with last 99 the step from
        // 96 to 112 returns 100.
        if (start > last) {
            start = last + 1;
            break;
        }
        line = FormatLine(start, last);
        y += lineHeight;
    }
    if (!footer.isEmpty())
        painter.drawText(Target.left(), Target.bottom() - lineHeight + ascent, footer);
    painter.setFont(saved);
    return start;
}

// Empty data fails with a message instead of printing a blank page.
bool printHexDump(HexEdit& edit, QPagedPaintDevice& device, int layoutStyle, const QString& fileName, QString* error) {
    const qint64 size = edit.document()->DataSize();
    if (size == 0) {
        if (error)
            *error = QStringLiteral("Nothing to print!");
        return false;
    }
    HexToCanvas canvas;
    canvas.setHexEditor(&edit);
    // Only shrinking applies, so text is not enlarged to fill a wide page.
    canvas.StretchToFit = false;
    canvas.AssignFromEditor();
    canvas.MemFieldDisplay = layoutStyle == 3 ? odDec : layoutStyle == 4 ? odOctal : odHexC;
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Unable to start printing.");
        return false;
    }
    const int w = device.width(), h = device.height();
    // A margin of one twentieth on each side; a page 2000 units wide prints between x 100 and
    // 1900.
    canvas.Target = QRect(QPoint(w / 20, h / 20), QPoint(w - w / 20, h - h / 20));
    const QString header = QStringLiteral("HexPrint:") + QFileInfo(fileName).fileName();
    qint64 start = 0;
    for (int page = 1;; ++page) {
        painter.fillRect(QRect(0, 0, w, h), Qt::white);
        painter.setPen(Qt::black);
        const qint64 next =
            canvas.DrawRange(painter, start, header, QStringLiteral("Page ") + QString::number(page), size - 1, error);
        if (next == HexToCanvas::kPageTooSmall) {
            painter.end();
            return false;
        }
        // -1 or an offset at or past the end means the last page has been drawn.
        if (next < 0 || next >= size)
            break;
        start = next;
        // A new page is started only when data remains for it.
        device.newPage();
    }
    painter.end();
    return true;
}

} // namespace cm
