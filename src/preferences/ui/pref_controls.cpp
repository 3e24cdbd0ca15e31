/*
 * Filters spin box typing to digits and shows a 0x00BBGGRR colour, or the word None, on a colour
 * button.
 */
#include "preferences/ui/pref_controls.h"

#include "platform/widgets/bgr_color.h"

#include <QApplication>
#include <QKeyEvent>

namespace cm {

DigitSpinBox::DigitSpinBox(QWidget* parent) : QSpinBox(parent) {
    setMinimum(0);
}

void DigitSpinBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    // Printable input other than one digit beeps and is consumed; keys such as arrows and
    // Backspace, which carry no printable text, reach the spin box.
    if (printable && !(text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))) {
        ++m_beeps;
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void showBgrColor(ColorButton* button, BgrColor color) {
    // Any value with bits above the low 24 counts as none.
    const bool none = color > 0xFFFFFF;
    if (!none)
        button->setColor(bgrToColor(int(color)));
    button->setText(none ? ColorButton::tr("None") : QString());
    button->setToolButtonStyle(none ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

} // namespace cm
