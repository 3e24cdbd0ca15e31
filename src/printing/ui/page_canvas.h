#pragma once
// What the print engine draws a page with, in device units (y down). The
// printer and the preview paint through QPainter; a PDF file is written
// directly (pdf_canvas.h).
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace cm {

class PrintFont;

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void fillRect(const QRectF& rect, const QColor& color) = 0;
    virtual void drawLine(const QLineF& line, const QColor& color, double width) = 0;
    virtual void drawRect(const QRectF& rect, const QColor& color, double width) = 0;
    // Clips everything after it to rect, until resetClip().
    virtual void setClip(const QRectF& rect) = 0;
    virtual void resetClip() = 0;
    // One line of text in one font, its left end on the baseline.
    virtual void drawText(const PrintFont& font, QPointF baseline, QStringView text, const QColor& color) = 0;
};

// Draws on a painter; plain ASCII goes as glyph runs, anything else is
// shaped by the painter.
class PainterCanvas : public PageCanvas {
public:
    explicit PainterCanvas(QPainter& painter);
    void fillRect(const QRectF& rect, const QColor& color) override;
    void drawLine(const QLineF& line, const QColor& color, double width) override;
    void drawRect(const QRectF& rect, const QColor& color, double width) override;
    void setClip(const QRectF& rect) override;
    void resetClip() override;
    void drawText(const PrintFont& font, QPointF baseline, QStringView text, const QColor& color) override;

private:
    QPainter& m_painter;
    bool m_glyphRuns = true;
    bool m_clipped = false;
    std::vector<quint32> m_glyphs;
    std::vector<QPointF> m_positions;
};

} // namespace cm
