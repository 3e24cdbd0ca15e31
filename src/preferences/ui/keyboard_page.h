#pragma once
// The "Keyboard" page: the editor's key table, which waits for OK, beside
// the program's commands with their shortcuts.
#include "platform/editor/key_bindings.h"

#include <QDialog>
#include <QStringList>

class QKeySequenceEdit;
class QPushButton;
class QTreeWidget;

namespace cm {

// A row's "Command": the editor command's identifier, or its number when unnamed.
QString keyCommandText(int command);
// A row's "Keystroke": the shortcut's text, "<none>" when it has none.
QString keyStrokeText(const KeyBinding& binding);
void fillKeyList(QTreeWidget* list, const KeyBindings& bindings);

// "Keystroke Editor": sets the key of the selected binding; a key already
// bound elsewhere is refused.
class KeystrokeEditor : public QDialog {
    Q_OBJECT
public:
    KeystrokeEditor(const KeyBindings& bindings, QWidget* parent = nullptr);
    const KeyBindings& bindings() const { return m_bindings; }
    // False (with a message) when another binding has this key.
    bool assign(int row, int key);

    QTreeWidget* list;
    QKeySequenceEdit* keyEdit;
    QPushButton* btnSet;
    QPushButton* btnClear;

private:
    KeyBindings m_bindings;
};

class KeyboardPage : public QWidget {
    Q_OBJECT
public:
    // commands: the program's commands as "name<TAB>shortcut" rows.
    KeyboardPage(const KeyBindings& bindings, const QList<QStringList>& commands, QWidget* parent = nullptr);
    const KeyBindings& bindings() const { return m_working; }
    void edit();

    QTreeWidget* KeyCmdList;
    QTreeWidget* commandList;
    QPushButton* btnEdit;

private:
    KeyBindings m_working;
};

} // namespace cm
