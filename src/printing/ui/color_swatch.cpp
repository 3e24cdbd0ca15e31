/*
 * A fixed 24×20 swatch: a dotted one-pixel frame in the window-text colour, filled inside a
 * 3-pixel inset; setColor repaints it.
 */
#include "printing/ui/color_swatch.h"

#include <QPainter>

namespace cm {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void ColorSwatch::setColor(const QColor& color) {
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.fillRect(rect().adjusted(3, 3, -3, -3), m_color);
}

} // namespace cm
