/*
 * Paints the chart window's 128 cells and turns pointer moves and button releases into calls on
 * that window. Each paint reads the window's settings afresh, and painting and hit testing both
 * build their geometry from this widget's own size, so a click always lands on the cell that was
 * drawn there. A hover hands the window the cell index and the cell's outer corner in screen
 * coordinates; a right-button release opens the context menu; any other release reports the cell
 * as clicked.
 */
#include "utilities/ui/chart_area.h"

#include "utilities/ui/ascii_chart_window.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace cm {

ChartArea::ChartArea(AsciiChartWindow* chart) : QWidget(chart), m_chart(chart) {
    setObjectName(QStringLiteral("ChartArea"));
    // Without tracking, move events come only while a button is held, and the hover hints would
    // never appear.
    setMouseTracking(true);
    // 8 × 16 = 128, the number of cells painted.
    setMinimumSize(8 * 40, 16 * 14);
}

ChartGeometry ChartArea::geometryNow() const {
    ChartGeometry g;
    g.clientWidth = width();
    g.clientHeight = height();
    // Zero strip, status and top heights: the cells use this widget's client area alone, starting
    // at its own top edge.
    g.stripHeight = 0;
    g.statusHeight = 0;
    g.top = 0;
    return g;
}

void ChartArea::paintEvent(QPaintEvent*) {
    const AsciiChartSettings& s = m_chart->settings();
    const ChartGeometry g = geometryNow();
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    QFont small = font();
    small.setPointSize(8);
    // An empty font name falls back to the widget's own font family.
    QFont chars(s.fontName.isEmpty() ? font().family() : s.fontName, s.fontSize);
    const QFontMetrics charMetrics(chars);
    for (int i = 0; i < 128; ++i) {
        // The base shifts the codes shown; with a base of 128, cell 5 shows code 133.
        const int code = i + s.fontBase;
        const QRect cell = g.cellRect(i);
        p.setFont(small);
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(cell.left() + 2, cell.top() + 3 + QFontMetrics(small).ascent(), chartCodeLabel(code, s.showHex));
        p.setPen(palette().color(QPalette::WindowText));
        // Codes below 32 have no glyph, so their abbreviation is drawn, centred right of the
        // 24-pixel label column.
        if (code < 32) {
            const QRect text = cell.adjusted(24, 1, 0, 0);
            p.drawText(text, Qt::AlignCenter, controlCodeAbbreviation(code));
        } else {
            p.setFont(chars);
            const QString c = chartCharacter(code);
            // The clip keeps a wide glyph out of the label column and out of the neighbouring
            // cells.
            const QRect clip(QPoint(cell.left() + 24, cell.top() + 1), QPoint(cell.right(), cell.bottom() + 1));
            p.save();
            p.setClipRect(clip);
            // Centres the glyph in the width right of the label column: for a 40-pixel cell and an
            // 8-pixel advance, x = left + 24 + (40 - 8 - 24) / 2 = left + 28.
            const int x = cell.left() + 24 + (cell.width() - charMetrics.horizontalAdvance(c) - 24) / 2;
            const int y = cell.top() + 1 + (cell.height() - charMetrics.height()) / 2 + charMetrics.ascent();
            p.drawText(x, y, c);
            // Restoring drops the clip, so the next cell's label is not cut off.
            p.restore();
        }
        // Raised cells.
        p.setPen(palette().color(QPalette::Light));
        // Light edges on the left and top, dark edges on the right and bottom.
        p.drawLine(cell.bottomLeft(), cell.topLeft());
        p.drawLine(cell.topLeft(), cell.topRight());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.drawLine(cell.bottomRight(), QPoint(cell.left() - 1, cell.bottom()));
    }
}

void ChartArea::mouseMoveEvent(QMouseEvent* event) {
    const ChartGeometry g = geometryNow();
    // hitTest gives a negative index outside every cell, and then nothing is reported.
    const int index = g.hitTest(event->position().toPoint().x(), event->position().toPoint().y());
    // The hint is anchored one pixel past the cell's bottom-right corner, mapped to the screen.
    if (index >= 0)
        m_chart->pointAt(index, mapToGlobal(g.cellRect(index).bottomRight() + QPoint(1, 1)));
}

void ChartArea::mouseReleaseEvent(QMouseEvent* event) {
    // A right-button release only opens the menu and never counts as a click on a cell.
    if (event->button() == Qt::RightButton) {
        m_chart->showContextMenu(event->globalPosition().toPoint());
        return;
    }
    const int index = geometryNow().hitTest(event->position().toPoint().x(), event->position().toPoint().y());
    if (index >= 0)
        m_chart->clickCell(index);
}

} // namespace cm
