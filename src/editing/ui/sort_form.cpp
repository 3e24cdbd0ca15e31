/*
 * Builds the sort options dialog from a SortSettings value and reads the user's choices back
 * through settings(). Sort order is a pair of radio buttons; case, blank and numeric options are
 * check boxes; three switch strings are line edits in a form layout. Sort only accepts the dialog
 * and Cancel rejects it; acting on the result is up to the caller.
 */
#include "editing/ui/sort_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cm {

// Each control's object name matches its member name, so it can be looked up by name.
TSortForm::TSortForm(const SortSettings& s, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SortForm"));
    setWindowTitle(tr("Advanced Sort/Options"));
    // Removes the title-bar "?" button that Qt adds on some platforms.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* outer = new QVBoxLayout(this);

    auto* order = new QGroupBox(tr(" Sort Order "), this);
    order->setObjectName(QStringLiteral("SOrder"));
    auto* orderLayout = new QHBoxLayout(order);
    Ascending = new QRadioButton(tr("Ascending"), order);
    Descending = new QRadioButton(tr("Descending"), order);
    orderLayout->addWidget(Ascending);
    orderLayout->addWidget(Descending);
    outer->addWidget(order);

    // Adds a check box below the previous widget in the outer layout, so call order sets the
    // visual order.
    auto check = [this, outer](const QString& caption, const char* name, bool on) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        outer->addWidget(box);
        return box;
    };
    IgnoreCase = check(tr("&Ignore case"), "IgnoreCase", s.ignoreCase);
    IgnoreBlanks = check(tr("Ignore &leading blanks"), "IgnoreBlanks", s.ignoreBlanks);
    TreatNumeric = check(tr("&Treat sort items as &numeric"), "TreatNumeric", s.numeric);

    auto* form = new QFormLayout;
    // Each call adds one caption/edit row to the form, which is placed under the check boxes once
    // all three rows exist.
    auto edit = [this, form](const QString& caption, const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        form->addRow(caption, e);
        return e;
    };
    Edit1 = edit(tr("Switch 1:"), "Edit1", s.switch1);
    Edit2 = edit(tr("Switch 2:"), "Edit2", s.switch2);
    Edit3 = edit(tr("Switch 3:"), "Edit3", s.switch3);
    outer->addLayout(form);

    auto* note = new QLabel(tr("Calamint's complete switch handling routines are explained in program help."), this);
    note->setWordWrap(true);
    outer->addWidget(note);
    outer->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    SortBtn = new QPushButton(tr("Sort"), this);
    SortBtn->setObjectName(QStringLiteral("SortBtn"));
    SortBtn->setDefault(true);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(SortBtn);
    buttons->addWidget(CancelBtn);
    outer->addLayout(buttons);

    (s.ascending ? Ascending : Descending)->setChecked(true);
    connect(SortBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Initial size only; the layouts still control the minimum.
    resize(326, 296);
}

// Descending is not stored separately; it is implied by ascending being false.
SortSettings TSortForm::settings() const {
    SortSettings s;
    s.ascending = Ascending->isChecked();
    s.ignoreCase = IgnoreCase->isChecked();
    s.ignoreBlanks = IgnoreBlanks->isChecked();
    s.numeric = TreatNumeric->isChecked();
    s.switch1 = Edit1->text();
    s.switch2 = Edit2->text();
    s.switch3 = Edit3->text();
    return s;
}

} // namespace cm
