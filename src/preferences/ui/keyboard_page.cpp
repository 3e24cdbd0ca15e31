/*
 * Shows key bindings as lists of command and keystroke, and edits them through a dialog.
 * KeyboardPage keeps a working copy of the bindings. Edit opens a KeystrokeEditor on its own copy,
 * and only OK brings that copy back and refills the list. The editor gives each row at most one
 * keystroke and refuses one already used alone by another command.
 */
#include "preferences/ui/keyboard_page.h"

#include "platform/editor/editor_commands.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cm {

namespace {
QTreeWidget* makeList(const QStringList& heads, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels(heads);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    return list;
}

QString keyText(int key) {
    // The stored int is a combined key and modifiers, shown in the platform's own text form.
    return QKeySequence(QKeyCombination::fromCombined(key)).toString(QKeySequence::NativeText);
}
} // namespace

// With no name for the command, its number is shown instead.
QString keyCommandText(int command) {
    const QString name = editorCommandName(command);
    return name.isEmpty() ? QString::number(command) : name;
}

QString keyStrokeText(const KeyBinding& b) {
    // Key 0 means unbound.
    if (b.key == 0)
        return QStringLiteral("<none>");
    QString text = keyText(b.key);
    // A two-stroke binding is shown as "first, second".
    if (b.key2 != 0)
        text += QStringLiteral(", ") + keyText(b.key2);
    return text;
}

void fillKeyList(QTreeWidget* list, const KeyBindings& bindings) {
    list->clear();
    for (const KeyBinding& b : bindings.list())
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{keyCommandText(b.command), keyStrokeText(b)}));
}

KeystrokeEditor::KeystrokeEditor(const KeyBindings& bindings, QWidget* parent) : QDialog(parent), m_bindings(bindings) {
    setWindowTitle(tr("Keystroke Editor"));
    auto* layout = new QVBoxLayout(this);
    list = makeList({tr("Command"), tr("Keystroke")}, this);
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    keyEdit = new QKeySequenceEdit(this);
    // Only the first combination is taken (see btnSet).
    btnSet = new QPushButton(tr("&Set"), this);
    btnClear = new QPushButton(tr("&Clear"), this);
    row->addWidget(new QLabel(tr("Keystroke:"), this));
    row->addWidget(keyEdit, 1);
    row->addWidget(btnSet);
    row->addWidget(btnClear);
    layout->addLayout(row);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnSet, &QPushButton::clicked, this, [this] {
        const QKeySequence seq = keyEdit->keySequence();
        if (!seq.isEmpty())
            assign(list->indexOfTopLevelItem(list->currentItem()), seq[0].toCombined());
    });
    connect(btnClear, &QPushButton::clicked, this,
            [this] { assign(list->indexOfTopLevelItem(list->currentItem()), 0); });
    fillKeyList(list, m_bindings);
    resize(480, 420);
}

bool KeystrokeEditor::assign(int row, int key) {
    // Refuses rows out of range, e.g. -1 when nothing is selected.
    if (row < 0 || row >= m_bindings.size())
        return false;
    for (int i = 0; i < m_bindings.size(); ++i) {
        const KeyBinding& other = m_bindings.list()[i];
        // Only single-stroke bindings on other rows conflict; a two-stroke one starting with the
        // same key does not, and key 0 (Clear) never conflicts. E.g. Ctrl+K bound alone on row 3
        // blocks it for row 5.
        if (key != 0 && i != row && other.key == key && other.key2 == 0) {
            QMessageBox::warning(this, tr("Warning"),
                                 tr("%1 is already bound to %2.").arg(keyText(key), keyCommandText(other.command)));
            return false;
        }
    }
    KeyBinding& b = m_bindings.list()[row];
    b.key = key;
    // The second stroke is always cleared, so an assigned binding is single-stroke.
    b.key2 = 0;
    // Only the keystroke column of that row is updated.
    list->topLevelItem(row)->setText(1, keyStrokeText(b));
    return true;
}

KeyboardPage::KeyboardPage(const KeyBindings& bindings, const QList<QStringList>& commands, QWidget* parent)
    : QWidget(parent), m_working(bindings) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    KeyCmdList = makeList({tr("Command"), tr("Keystroke")}, this);
    left->addWidget(KeyCmdList);
    btnEdit = new QPushButton(tr("&Edit"), this);
    left->addWidget(btnEdit, 0, Qt::AlignLeft);
    layout->addLayout(left, 1);
    commandList = makeList({tr("Program command"), tr("Shortcut")}, this);
    for (const QStringList& c : commands)
        commandList->addTopLevelItem(new QTreeWidgetItem(c));
    layout->addWidget(commandList, 1);
    fillKeyList(KeyCmdList, m_working);
    connect(btnEdit, &QPushButton::clicked, this, &KeyboardPage::edit);
}

void KeyboardPage::edit() {
    // The editor works on a copy: Cancel leaves the bindings shown before.
    KeystrokeEditor editor(m_working, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The editor's edited copy replaces the working bindings only after OK.
    m_working = editor.bindings();
    fillKeyList(KeyCmdList, m_working);
}

} // namespace cm
