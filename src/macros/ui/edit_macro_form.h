#pragma once
// "Edit Macro": the macro's text form in a memo, and the bound editor
// commands to insert from.
#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace cm {

class KeyBindings;

class EditMacroForm : public QDialog {
    Q_OBJECT
public:
    EditMacroForm(const QString& text, const QStringList& commands, QWidget* parent = nullptr);

    QString text() const;
    // "ecChar" and the identifier (or number) of every bound command, once per binding.
    static QStringList commandList(const KeyBindings& bindings);

    QPlainTextEdit* Memo;
    QListWidget* Commands;
    QPushButton* btnMove;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    // Puts the selected identifier on a new line before the caret's line.
    void moveCommand();
};

} // namespace cm
