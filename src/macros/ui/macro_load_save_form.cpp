/*
 * Edits the load and save macro settings in a dialog. The constructor builds two identical rows,
 * each with a path field, a browse button and a run count. A caller reads settings() after the
 * dialog is accepted. It returns the copy taken at construction with only the two file names and
 * two counts replaced from the widgets, so fields the form does not show pass through unchanged.
 */
#include "macros/ui/macro_load_save_form.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

namespace cm {

namespace {
// One filter shared by both browse buttons.
const QString kFilter = QStringLiteral("Macros (*.clm)");
} // namespace

MacroLoadSaveForm::MacroLoadSaveForm(const MacroSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("MLSForm"));
    setWindowTitle(QStringLiteral("Macro For File Load/Save"));
    auto* group = new QGroupBox(QStringLiteral(" Macro to run on file load/save "), this);
    auto* grid = new QGridLayout(group);
    // edit and runs are references to the member pointers, so each call fills On_Load/On_Load_Run
    // or On_Save/On_Save_Run.
    auto row = [&](int r, const QString& caption, QLineEdit*& edit, QSpinBox*& runs, const QString& name,
                   const QString& value, int count) {
        edit = new QLineEdit(value, group);
        edit->setObjectName(name);
        edit->setMinimumWidth(280);
        auto* browse = new QPushButton(QStringLiteral("..."), group);
        browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
        browse->setObjectName(name + QStringLiteral("_Browse"));
        runs = new QSpinBox(group);
        runs->setObjectName(name + QStringLiteral("_Run"));
        // QSpinBox clamps to this range, so a stored count of 0 is shown, and returned, as 1.
        runs->setRange(1, INT_MAX);
        runs->setValue(count);
        grid->addWidget(new QLabel(caption, group), r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(browse, r, 2);
        grid->addWidget(new QLabel(QStringLiteral("Times to run:"), group), r, 3);
        grid->addWidget(runs, r, 4);
        // The slot captures the line edit pointer itself, not the reference parameter.
        QLineEdit* target = edit;
        connect(browse, &QPushButton::clicked, this, [this, target] {
            const QString file = QFileDialog::getOpenFileName(this, QString(), target->text(), kFilter);
            // A cancelled file dialog returns an empty name and keeps the current text.
            if (!file.isEmpty())
                target->setText(file);
        });
    };
    row(0, QStringLiteral("On file load:"), On_Load, On_Load_Run, QStringLiteral("On_Load"), settings.loadFile,
        settings.loadRuns);
    row(1, QStringLiteral("On file save:"), On_Save, On_Save_Run, QStringLiteral("On_Save"), settings.saveFile,
        settings.saveRuns);
    grid->setColumnStretch(1, 1);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The width is fixed at 560; the height is whatever the layout asks for.
    resize(560, sizeHint().height());
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

MacroSettings MacroLoadSaveForm::settings() const {
    // Starting from the stored copy keeps every setting the form does not edit.
    MacroSettings s = m_settings;
    s.loadFile = On_Load->text();
    s.saveFile = On_Save->text();
    s.loadRuns = On_Load_Run->value();
    s.saveRuns = On_Save_Run->value();
    return s;
}

} // namespace cm
