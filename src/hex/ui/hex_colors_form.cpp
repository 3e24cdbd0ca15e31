/*
 * Builds the Hex Editor Colors dialog from the kFields table. Each entry gives a label, the
 * button's object name and a pointer to the THexColors member it edits. The constructor and
 * colors() walk the same table in the same order, so button i always maps to entry i.
 */
#include "hex/ui/hex_colors_form.h"

#include "platform/widgets/color_button.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

namespace {
struct Field {
    const char* label;
    const char* name;
    // A pointer to the THexColors member that this row reads and writes. The table after it is
    // sized by kCount, so it cannot hold more rows than there are buttons.
    QColor THexColors::*color;
};
// In the order the dialog lists them.
constexpr Field kFields[THexColorsForm::kCount] = {
    {"Background:", "Background", &THexColors::Background},
    {"Changed background:", "ChangedBackground", &THexColors::ChangedBackground},
    {"Changed text:", "ChangedText", &THexColors::ChangedText},
    {"Cursor frame:", "CursorFrame", &THexColors::CursorFrame},
    {"Even column:", "EvenColumn", &THexColors::EvenColumn},
    {"Odd column:", "OddColumn", &THexColors::OddColumn},
    {"Offset:", "Offset", &THexColors::Offset},
    {"Position background:", "PositionBackground", &THexColors::PositionBackground},
    {"Position text:", "PositionText", &THexColors::PositionText},
};
} // namespace

THexColorsForm::THexColorsForm(const THexColors& colors, QWidget* parent) : QDialog(parent), m_colors(colors) {
    setObjectName(QStringLiteral("HexColorsForm"));
    setWindowTitle(tr("Hex Editor Colors"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (int i = 0; i < kCount; ++i) {
        auto* button = new ColorButton(this);
        button->setObjectName(QString::fromLatin1(kFields[i].name));
        // Each button starts from the colour passed in, read through the member pointer.
        button->setColor(colors.*kFields[i].color);
        button->setMinimumWidth(80);
        form->addRow(tr(kFields[i].label), button);
        m_buttons[i] = button;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

THexColors THexColorsForm::colors() const {
    // Starting from the stored copy keeps any THexColors field the table does not list, while the
    // listed fields are taken from the buttons.
    THexColors out = m_colors;
    for (int i = 0; i < kCount; ++i)
        out.*kFields[i].color = m_buttons[i]->color();
    return out;
}

} // namespace cm
