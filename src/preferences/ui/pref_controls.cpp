#include "preferences/ui/pref_controls.h"

#include "platform/widgets/bgr_color.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace cm {

DigitSpinBox::DigitSpinBox(QWidget* parent) : QSpinBox(parent) {
    setMinimum(0);
}

void DigitSpinBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))) {
        ++m_beeps;
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setMinimumWidth(80);
    connect(this, &QPushButton::clicked, this, &ColorButton::pick);
}

void ColorButton::setColor(BgrColor color) {
    m_color = color;
    const bool none = color > 0xFFFFFF;
    QPixmap swatch(40, 14);
    swatch.fill(none ? Qt::transparent : bgrToColor(int(color)));
    if (!none) {
        QPainter p(&swatch);
        p.setPen(Qt::black);
        p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    setText(none ? tr("None") : QString());
}

void ColorButton::pick() {
    const QColor initial = m_color > 0xFFFFFF ? QColor(Qt::white) : bgrToColor(int(m_color));
    const QColor chosen = QColorDialog::getColor(initial, this);
    if (!chosen.isValid())
        return;
    setColor(BgrColor(colorToBgr(chosen)));
    emit colorChosen(m_color);
}

} // namespace cm
