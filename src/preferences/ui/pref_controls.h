#pragma once
// The dialog's own controls: number boxes that take only digits, and the
// colour button's showing of 0x00BBGGRR values.
#include "platform/editor/editor_types.h"
#include "platform/widgets/color_button.h"

#include <QSpinBox>

namespace cm {

// Typing accepts digits and editing keys only; anything else beeps, so no
// minus sign can be typed. The lowest value is never below 0.
class DigitSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit DigitSpinBox(QWidget* parent = nullptr);
    int beeps() const { return m_beeps; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_beeps = 0;
};

// Shows a 0x00BBGGRR colour on the shared colour button; "none" (an
// out-of-range value) shows as the text "None".
void showBgrColor(ColorButton* button, BgrColor color);

} // namespace cm
