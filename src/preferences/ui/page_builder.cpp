/*
 * Creates each control on the page, sets it from the value it is bound to, and appends to the
 * shared store list a step that copies the control's state back into that value. Nothing is
 * written until the owner runs those steps. Every control becomes a row of the page's form layout,
 * labelled when a caption is given. The bound pointers are captured raw, so the values must
 * outlive the stored steps.
 */
#include "preferences/ui/page_builder.h"

#include "platform/widgets/bgr_color.h"

#include <QFontDialog>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <optional>

namespace cm {

namespace {
// Button text for a font: name plus point size, e.g. "Mono" at 10 points gives "Mono 10".
QString fontCaption(const FontSpec& f) {
    return f.name + QLatin1Char(' ') + QString::number(f.pointSize);
}
} // namespace

// The form layout is created on the page itself, so it becomes the page's layout; stores is held
// by reference and must outlive the builder.
PageBuilder::PageBuilder(QWidget* page, StoreSteps& stores)
    : m_page(page), m_layout(new QFormLayout(page)), m_stores(stores) {}

// An empty caption makes the field span the whole row with no label; otherwise the label's buddy
// is set so its mnemonic focuses the field.
void PageBuilder::row(const QString& caption, QWidget* field) {
    if (caption.isEmpty()) {
        m_layout->addRow(field);
        return;
    }
    auto* label = new QLabel(caption, m_page);
    label->setBuddy(field);
    m_layout->addRow(label, field);
}

void PageBuilder::note(const QString& text) {
    auto* label = new QLabel(text, m_page);
    label->setWordWrap(true);
    m_layout->addRow(label);
}

// The value is read once now and written back only when the stored step runs; the box takes a
// full-width row because its caption is on the box itself.
QCheckBox* PageBuilder::check(const char* name, const QString& caption, bool* value) {
    auto* box = new QCheckBox(caption, m_page);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(*value);
    m_stores.push_back([box, value] { *value = box->isChecked(); });
    row({}, box);
    return box;
}

// Like check but bound to one flag of an option set: the stored step sets or clears only that flag
// and leaves the others in the set untouched.
QCheckBox* PageBuilder::option(const char* name, const QString& caption, EditorOptionSet* set, EditorOption opt) {
    auto* box = new QCheckBox(caption, m_page);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(set->testFlag(opt));
    m_stores.push_back([box, set, opt] { set->setFlag(opt, box->isChecked()); });
    row({}, box);
    return box;
}

// The lower bound is raised to 0, so min -5 with max 99 gives the range 0..99; a loaded value
// outside the range is clamped by the spin box when it is set.
DigitSpinBox* PageBuilder::number(const char* name, const QString& caption, int* value, int min, int max) {
    auto* box = new DigitSpinBox(m_page);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(std::max(0, min), max);
    box->setValue(*value);
    m_stores.push_back([box, value] { *value = box->value(); });
    row(caption, box);
    return box;
}

// Shared by list and enumList: creates and lays out the combo box but binds nothing, leaving the
// index load and the store step to the caller.
QComboBox* PageBuilder::makeList(const char* name, const QString& caption, const QStringList& items) {
    auto* box = new QComboBox(m_page);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    row(caption, box);
    return box;
}

// The stored step writes the current index as it is, which is -1 if the box ends with no
// selection.
QComboBox* PageBuilder::list(const char* name, const QString& caption, const QStringList& items, int* index) {
    auto* box = makeList(name, caption, items);
    box->setCurrentIndex(*index);
    m_stores.push_back([box, index] { *index = box->currentIndex(); });
    return box;
}

ColorButton* PageBuilder::color(const char* name, const QString& caption, BgrColor* value) {
    auto* button = new ColorButton(m_page);
    button->setObjectName(QString::fromLatin1(name));
    showBgrColor(button, *value);
    // Only a colour the user chose is written: an unchanged "none" stays none.
    auto chosen = std::make_shared<std::optional<BgrColor>>();
    // Each pick is shown on the button and kept in the shared optional as 0x00BBGGRR; the optional
    // lives as long as the two lambdas that hold it.
    QObject::connect(button, &ColorButton::colorChanged, button, [button, chosen](const QColor& c) {
        *chosen = BgrColor(colorToBgr(c));
        showBgrColor(button, **chosen);
    });
    m_stores.push_back([chosen, value] {
        if (*chosen)
            *value = **chosen;
    });
    row(caption, button);
    return button;
}

// The font dialog works on a shared copy of the value, so a pick changes only the copy and the
// button text; the store step copies it back whole, even when nothing was picked.
QPushButton* PageBuilder::font(const char* name, const QString& caption, FontSpec* value) {
    auto* button = new QPushButton(fontCaption(*value), m_page);
    button->setObjectName(QString::fromLatin1(name));
    auto chosen = std::make_shared<FontSpec>(*value);
    QObject::connect(button, &QPushButton::clicked, button, [button, chosen] {
        QFont initial(chosen->name, chosen->pointSize);
        initial.setBold(chosen->bold);
        initial.setItalic(chosen->italic);
        initial.setUnderline(chosen->underline);
        initial.setStrikeOut(chosen->strikeOut);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, button);
        if (!ok)
            return;
        chosen->name = f.family();
        // A font sized in pixels reports a point size of -1, so the previous point size is kept in
        // that case.
        chosen->pointSize = f.pointSize() > 0 ? f.pointSize() : chosen->pointSize;
        chosen->bold = f.bold();
        chosen->italic = f.italic();
        chosen->underline = f.underline();
        chosen->strikeOut = f.strikeOut();
        button->setText(fontCaption(*chosen));
    });
    m_stores.push_back([chosen, value] { *value = *chosen; });
    row(caption, button);
    return button;
}

} // namespace cm
