#pragma once
// The dialog's own controls: number boxes that take only digits, and a
// button that shows and picks a colour.
#include "platform/editor/editor_types.h"

#include <QPushButton>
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

// Colours as 0x00BBGGRR; "none" (an out-of-range value) shows as blank.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    BgrColor color() const { return m_color; }
    void setColor(BgrColor color);

signals:
    // The user picked a colour (not emitted by setColor).
    void colorChosen(cm::BgrColor color);

private:
    void pick();
    BgrColor m_color = 0;
};

} // namespace cm
