#pragma once
// "Hex Editor Colors": one colour button for each of the hex view's nine colours.
#include "hex/ui/hex_edit.h"

#include <QDialog>

#include <array>

namespace cm {

class ColorButton;

class THexColorsForm : public QDialog {
    Q_OBJECT
public:
    explicit THexColorsForm(const THexColors& colors, QWidget* parent = nullptr);

    THexColors colors() const;
    // The buttons in the order of their labels.
    ColorButton* button(int index) const { return m_buttons[index]; }
    static constexpr int kCount = 9;

private:
    THexColors m_colors;
    std::array<ColorButton*, kCount> m_buttons{};
};

} // namespace cm
