/*
 * A modal dialog with one colour button per editor colour, filled from an EditorColors value and
 * read back into one. Colours travel as BGR integers. They are converted to QColor for the buttons
 * and back in colors(), so the form's values use the same encoding as the editor options.
 */
#include "appearance/ui/edit_colors_form.h"

#include "platform/widgets/bgr_color.h"
#include "platform/widgets/color_button.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

TEditColorsForm::TEditColorsForm(const EditorColors& colors, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditColorsForm"));
    setWindowTitle(tr("Editor Colors"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each call adds one labelled row in call order, names the button so it can be found by object
    // name, and returns it for the matching member.
    auto picker = [this, form](const char* name, const QString& label, BgrColor value) {
        auto* button = new ColorButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setColor(bgrToColor(int(value)));
        auto* text = new QLabel(label, this);
        text->setBuddy(button);
        form->addRow(text, button);
        return button;
    };
    C = picker("C", tr("Color:"), colors.color);
    SF = picker("SF", tr("Selection foreground:"), colors.selectionForeground);
    SB = picker("SB", tr("Selection background:"), colors.selectionBackground);
    RE = picker("RE", tr("Right edge color:"), colors.rightEdge);
    SH = picker("SH", tr("Scroll hint color:"), colors.scrollHint);
    G = picker("G", tr("Gutter color:"), colors.gutter);
    CFG = picker("CFG", tr("Current line foreground:"), colors.currentLineForeground);
    CBG = picker("CBG", tr("Current line background:"), colors.currentLineBackground);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fixed at the laid-out size, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

// Reads the buttons' current colours whether or not the dialog was accepted, so the caller checks
// exec first.
EditorColors TEditColorsForm::colors() const {
    auto bgr = [](const ColorButton* b) { return BgrColor(colorToBgr(b->color())); };
    EditorColors c;
    c.color = bgr(C);
    c.selectionForeground = bgr(SF);
    c.selectionBackground = bgr(SB);
    c.rightEdge = bgr(RE);
    c.scrollHint = bgr(SH);
    c.gutter = bgr(G);
    c.currentLineForeground = bgr(CFG);
    c.currentLineBackground = bgr(CBG);
    return c;
}

} // namespace cm
