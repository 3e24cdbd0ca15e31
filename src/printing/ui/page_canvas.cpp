/*
 * Implements the page canvas over a QPainter, for the printer and the preview. Fills, lines and
 * rectangles map directly to painter calls with a pen built from the given colour and width.
 * Clipping brackets the painter state with save and restore. Text goes out as a glyph run from the
 * print font's ASCII layout when the paint engine allows it, and otherwise through the painter's
 * own text drawing.
 */
#include "printing/ui/page_canvas.h"

#include "printing/ui/print_font.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>

namespace cm {

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter) {
    // A recording (the preview's pages) keeps text as text only when it
    // comes with its characters; glyph runs would be stored as outlines.
    const QPaintEngine* engine = painter.paintEngine();
    // A painter with no engine gets no glyph runs either. Only a non-picture engine turns them on.
    m_glyphRuns = engine && engine->type() != QPaintEngine::Picture;
}

void PainterCanvas::fillRect(const QRectF& rect, const QColor& color) {
    m_painter.fillRect(rect, color);
}

void PainterCanvas::drawLine(const QLineF& line, const QColor& color, double width) {
    QPen pen(color);
    pen.setWidthF(width);
    m_painter.setPen(pen);
    m_painter.drawLine(line);
}

void PainterCanvas::drawRect(const QRectF& rect, const QColor& color, double width) {
    QPen pen(color);
    pen.setWidthF(width);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(rect);
}

void PainterCanvas::setClip(const QRectF& rect) {
    // Clips do not nest. A previous clip's saved state is restored first, so each save is matched
    // by exactly one restore.
    resetClip();
    m_painter.save();
    m_painter.setClipRect(rect);
    m_clipped = true;
}

void PainterCanvas::resetClip() {
    // Only restores what setClip saved, so calling resetClip with no clip set does nothing.
    if (m_clipped)
        m_painter.restore();
    m_clipped = false;
}

void PainterCanvas::drawText(const PrintFont& font, QPointF baseline, QStringView text, const QColor& color) {
    m_painter.setPen(color);
    double width = 0;
    // layoutAscii fills the reused glyph and position buffers. When it declines, or glyph runs are
    // off, the painter lays out the text itself with the print font's QFont.
    if (m_glyphRuns && font.layoutAscii(text, &m_glyphs, &m_positions, &width)) {
        QGlyphRun run;
        run.setRawFont(font.raw());
        run.setGlyphIndexes(QList<quint32>(m_glyphs.begin(), m_glyphs.end()));
        run.setPositions(QList<QPointF>(m_positions.begin(), m_positions.end()));
        // A glyph run carries no QFont, so underline and strike-out have to be copied onto the run
        // itself.
        run.setUnderline(font.font().underline());
        run.setStrikeOut(font.font().strikeOut());
        m_painter.drawGlyphRun(baseline, run);
        return;
    }
    m_painter.setFont(font.font());
    m_painter.drawText(baseline, text.toString());
}

} // namespace cm
