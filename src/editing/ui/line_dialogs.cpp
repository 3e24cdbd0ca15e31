/*
 * Provides two modal dialogs that work directly on an Editor reference. The Goto Line form shows
 * the last and current line numbers, prefills its fields with the caret position, and on OK
 * validates them with checkGotoLine. It then either moves the caret or extends the selection to
 * the target, and it stays open afterwards. The Select Range form reads four integers and passes
 * them to selectRange. It closes only when every field parses.
 */
#include "editing/ui/line_dialogs.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "editing/core/line_rules.h"
#include "editing/ui/edit_actions.h"
#include "platform/editor/editor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

namespace {

// Adds a label in column 0 and an edit in column 1 of the given row. The label is the edit's
// buddy, so its mnemonic focuses the edit.
QLineEdit* addEdit(QGridLayout* grid, int row, const QString& caption, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    auto* label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QPushButton* addButton(QVBoxLayout* box, const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    box->addWidget(b);
    return b;
}

} // namespace

TGotoLineForm::TGotoLineForm(Editor& editor, QWidget* parent) : QDialog(parent), m_editor(editor) {
    setObjectName(QStringLiteral("GotoLineForm"));
    setWindowTitle(tr("Goto Line"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* info = new QGridLayout(panel);
    LLine = new QLabel(panel);
    LLine->setObjectName(QStringLiteral("LLine"));
    CLine = new QLabel(panel);
    CLine->setObjectName(QStringLiteral("CLine"));
    info->addWidget(new QLabel(tr("Last Line:"), panel), 0, 0, Qt::AlignRight);
    info->addWidget(LLine, 0, 1);
    info->addWidget(new QLabel(tr("Current Line:"), panel), 1, 0, Qt::AlignRight);
    info->addWidget(CLine, 1, 1);
    left->addWidget(panel);
    auto* grid = new QGridLayout;
    Line = addEdit(grid, 0, tr("&Line:"), "Line", this);
    Column = addEdit(grid, 1, tr("&Column:"), "Column", this);
    left->addLayout(grid);
    ExtendSelection = new QCheckBox(tr("E&xtend selection"), this);
    ExtendSelection->setObjectName(QStringLiteral("ExtendSelection"));
    left->addWidget(ExtendSelection);
    outer->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    OKBtn = addButton(buttons, tr("OK"), "OKBtn", this);
    CancelBtn = addButton(buttons, tr("Cancel"), "CancelBtn", this);
    HelpBtn = addButton(buttons, tr("&Help"), "HelpBtn", this);
    buttons->addStretch();
    outer->addLayout(buttons);
    OKBtn->setDefault(true);

    // The labels use the locale's number format, while the edit fields get plain digits so that
    // checkGotoLine can read them back.
    const QLocale locale;
    const int lines = editor.lineCount();
    const int caret = editor.caretLine();
    // When the caret line is beyond the line count, the caret number is shown instead. For
    // example, with 40 lines and the caret on 41, the label shows "41", unformatted.
    LLine->setText(caret > lines ? QString::number(caret) : locale.toString(lines));
    CLine->setText(locale.toString(caret));
    Line->setText(QString::number(caret));
    Column->setText(QString::number(editor.caretColumn()));
    Line->setFocus();
    Line->selectAll();

    connect(Line, &QLineEdit::textChanged, this, &TGotoLineForm::updateOk);
    connect(Column, &QLineEdit::textChanged, this, &TGotoLineForm::updateOk);
    // OKBtnClick never calls accept(), so a successful jump leaves the form open. Only Cancel
    // rejects.
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { emit helpRequested(QStringLiteral("index")); });
    updateOk();
    resize(266, 117);
}

void TGotoLineForm::updateOk() {
    // Whitespace counts as text here, so a field holding only spaces still enables OK and is left
    // to checkGotoLine to reject.
    OKBtn->setEnabled(!Line->text().isEmpty() && !Column->text().isEmpty());
}

bool TGotoLineForm::OKBtnClick() {
    // OKBtnClick does nothing and returns false while either field is empty.
    if (!OKBtn->isEnabled())
        return false;
    // Checked before anything moves, so a rejected jump leaves the selection alone.
    const GotoTarget target = checkGotoLine(Line->text(), Column->text(), m_editor.lineCount());
    if (target.check != GotoLineCheck::Ok) {
        QMessageBox::critical(this, tr("Error"), gotoLineMessage(target.check));
        return false;
    }
    // With Extend selection checked, the selection runs from the current caret to the target;
    // otherwise only the caret moves.
    if (ExtendSelection->isChecked())
        m_editor.selectRange(m_editor.caretLine(), m_editor.caretColumn(), target.line, target.column);
    else
        m_editor.setCaret(target.line, target.column);
    m_editor.ensureCursorVisible();
    // The form stays open, so the Current Line label is refreshed to the new caret line.
    CLine->setText(QLocale().toString(m_editor.caretLine()));
    return true;
}

TSelectRangeForm::TSelectRangeForm(Editor& editor, QWidget* parent) : QDialog(parent), m_editor(editor) {
    setObjectName(QStringLiteral("SelectRangeForm"));
    setWindowTitle(tr("Select Range"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* from = new QGroupBox(tr("Start from:"), this);
    auto* fromGrid = new QGridLayout(from);
    Edit1 = addEdit(fromGrid, 0, tr("&Line:"), "Edit1", from);
    Edit2 = addEdit(fromGrid, 1, tr("&Column:"), "Edit2", from);
    auto* to = new QGroupBox(tr("Up to:"), this);
    auto* toGrid = new QGridLayout(to);
    Line = addEdit(toGrid, 0, tr("L&ine:"), "Line", to);
    Column = addEdit(toGrid, 1, tr("C&olumn:"), "Column", to);
    auto* row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(to);
    left->addLayout(row);
    outer->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    OKBtn = addButton(buttons, tr("OK"), "OKBtn", this);
    CancelBtn = addButton(buttons, tr("Cancel"), "CancelBtn", this);
    HelpBtn = addButton(buttons, tr("&Help"), "HelpBtn", this);
    buttons->addStretch();
    outer->addLayout(buttons);
    OKBtn->setDefault(true);
    Edit1->setFocus();
    // All four fields must be non-empty before OK is enabled.
    for (QLineEdit* e : {Edit1, Edit2, Line, Column})
        connect(e, &QLineEdit::textChanged, this, &TSelectRangeForm::updateOk);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { emit helpRequested(QStringLiteral("welcometopic")); });
    updateOk();
    resize(266, 117);
}

void TSelectRangeForm::updateOk() {
    OKBtn->setEnabled(!Edit1->text().isEmpty() && !Edit2->text().isEmpty() && !Line->text().isEmpty() &&
                      !Column->text().isEmpty());
}

bool TSelectRangeForm::OKBtnClick() {
    if (!OKBtn->isEnabled())
        return false;
    int values[4];
    QLineEdit* edits[4] = {Edit1, Edit2, Line, Column};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Each field is trimmed and parsed in order, start line, start column, end line, end
        // column. For example, " 12 " gives 12, while "1.5" fails. The first failure shows one
        // message and stops.
        values[i] = edits[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            QMessageBox::critical(this, tr("Error"), tr("Invalid numbers entered!"));
            return false;
        }
    }
    // No range check is done here; the four values go to selectRange unchanged.
    selectRange(m_editor, values[0], values[1], values[2], values[3]);
    // The form closes only after a successful selection.
    accept();
    return true;
}

} // namespace cm
