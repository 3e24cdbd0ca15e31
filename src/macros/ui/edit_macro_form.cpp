/*
 * Builds the Edit Macro dialog: a memo with the macro text, a sorted list of command identifiers,
 * and an arrow button that inserts the selected identifier. Text comes in and goes out with CR LF
 * line ends but is edited with LF, because the constructor and text() convert in opposite
 * directions. commandList builds the entries for the list from the editor's key bindings.
 */
#include "macros/ui/edit_macro_form.h"

#include "platform/editor/editor_commands.h"
#include "platform/editor/key_bindings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace cm {

EditMacroForm::EditMacroForm(const QString& text, const QStringList& commands, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditMacroForm"));
    setWindowTitle(QStringLiteral("Edit Macro"));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo works with LF line ends, so the CR LF from macroToText is converted here and
    // restored by text().
    Memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Commands = new QListWidget(this);
    Commands->setObjectName(QStringLiteral("Commands"));
    Commands->addItems(commands);
    // Sorting puts the list in alphabetical order. A command with several bindings still appears
    // once per binding.
    Commands->setSortingEnabled(true);
    Commands->sortItems();
    // Selecting the first row lets the arrow button work without a click first. With an empty list
    // there is no current item, and moveCommand returns at once.
    if (Commands->count() > 0)
        Commands->setCurrentRow(0);
    btnMove = new QPushButton(QStringLiteral("<-"), this);
    btnMove->setObjectName(QStringLiteral("btnMove"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnMove);
    middle->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Memo, 3);
    top->addLayout(middle);
    top->addWidget(Commands, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(560, 380);

    connect(btnMove, &QPushButton::clicked, this, &EditMacroForm::moveCommand);
    // A double-click inserts the item just like the button does; moveCommand ignores the clicked
    // item and uses the current one.
    connect(Commands, &QListWidget::itemDoubleClicked, this, &EditMacroForm::moveCommand);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString EditMacroForm::text() const {
    return Memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QStringList EditMacroForm::commandList(const KeyBindings& bindings) {
    // ecChar is added by hand ahead of the bound commands. A command without a name is listed as
    // its number, which macroFromText also accepts.
    QStringList out{QStringLiteral("ecChar")};
    for (const KeyBinding& b : bindings.list()) {
        const QString name = editorCommandName(b.command);
        out << (name.isEmpty() ? QString::number(b.command) : name);
    }
    return out;
}

void EditMacroForm::moveCommand() {
    QListWidgetItem* item = Commands->currentItem();
    if (!item)
        return;
    QTextCursor cursor = Memo->textCursor();
    // Moving to the start of the block makes the new line land above the caret's line and pushes
    // that line down unchanged. The two leading blanks match macroToText's indentation.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(QStringLiteral("  ") + item->text() + QLatin1Char('\n'));
    // The caret ends up after the inserted line, at the start of the original line, so repeated
    // inserts stack in the order they were chosen.
    Memo->setTextCursor(cursor);
    Memo->setFocus();
}

} // namespace cm
