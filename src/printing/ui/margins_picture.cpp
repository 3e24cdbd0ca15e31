/*
 * Paints a schematic page for the margins tab: a shadowed white sheet whose height follows the
 * widget and whose width is 0.7 of that height, a grey gutter strip on its left, a filled header
 * band, a footer rule, and a dotted body filled with ragged lines. Every size is a fraction of the
 * sheet, so the picture scales with the widget.
 */
#include "printing/ui/margins_picture.h"

#include <QPainter>

#include <cmath>

namespace cm {

void MarginsPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet keeps 4 pixels above and below. For example, a 200-pixel-high widget gives a 192
    // by 134.4 sheet, centred horizontally.
    const double h = height() - 8, w = h * 0.7;
    const QRectF sheet((width() - w) / 2, 4, w, h);
    p.fillRect(sheet.translated(3, 3), palette().shadow());
    p.fillRect(sheet, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(sheet);
    const double m = w * 0.12, gutter = w * 0.05;
    const QRectF body = sheet.adjusted(m + gutter, h * 0.16, -m * 0.8, -h * 0.16);
    const QRectF header(body.left(), sheet.top() + h * 0.05, body.width(), h * 0.09);
    const QRectF footer(body.left(), body.bottom() + h * 0.02, body.width(), h * 0.09);
    p.fillRect(QRectF(sheet.left(), sheet.top(), gutter, h), QColor(230, 230, 230));
    p.fillRect(header, QColor(200, 200, 200));
    p.drawRect(header);
    p.drawLine(footer.topLeft(), footer.topRight());
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawRect(body);
    p.setPen(QColor(90, 90, 90));
    // Lines are spaced 7 pixels apart. The fmod term shortens each right end by up to a third of
    // the body width, varying with y, so the lines look like ragged text.
    for (double y = body.top() + 6; y < body.bottom() - 2; y += 7)
        p.drawLine(QPointF(body.left() + 3, y), QPointF(body.right() - 3 - std::fmod(y * 7, body.width() / 3), y));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(header, Qt::AlignCenter, tr("Header"));
    p.drawText(footer, Qt::AlignCenter, tr("Footer"));
}

} // namespace cm
