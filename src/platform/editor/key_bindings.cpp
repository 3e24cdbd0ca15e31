/*
 * Builds the editor's default key map, answers which command a keystroke runs, and writes and
 * reads the map as text. Every lookup scans the list in order and takes the first hit, so the
 * order of add() calls in defaults matters. For example, Copy is bound to Ctrl+Insert before
 * Ctrl+C, so keyForCommand returns Ctrl+Insert. Two-stroke bindings are found by asking
 * startsTwoStroke about the first key, then commandForKeys with both strokes.
 */
#include "platform/editor/key_bindings.h"

#include <Qt>
#include "platform/editor/editor_commands.h"

namespace cm {

namespace {
// Modifiers are cast to int so they can be ORed with Qt::Key values into one combined key.
constexpr int kCtrl = int(Qt::ControlModifier);
constexpr int kShift = int(Qt::ShiftModifier);
constexpr int kAlt = int(Qt::AltModifier);
} // namespace

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    // The plain key runs the command, and Shift with the same key runs its selecting variant. That
    // variant sits ec::Selection above the command.
    auto move = [&b](int command, int key) {
        b.add(command, key);
        b.add(command + ec::Selection, key | kShift);
    };
    move(ec::Up, Qt::Key_Up);
    b.add(ec::ScrollUp, kCtrl | Qt::Key_Up);
    move(ec::Down, Qt::Key_Down);
    b.add(ec::ScrollDown, kCtrl | Qt::Key_Down);
    move(ec::Left, Qt::Key_Left);
    move(ec::WordLeft, kCtrl | Qt::Key_Left);
    move(ec::Right, Qt::Key_Right);
    move(ec::WordRight, kCtrl | Qt::Key_Right);
    move(ec::PageDown, Qt::Key_PageDown);
    move(ec::PageBottom, kCtrl | Qt::Key_PageDown);
    move(ec::PageUp, Qt::Key_PageUp);
    move(ec::PageTop, kCtrl | Qt::Key_PageUp);
    move(ec::LineStart, Qt::Key_Home);
    move(ec::EditorTop, kCtrl | Qt::Key_Home);
    move(ec::LineEnd, Qt::Key_End);
    move(ec::EditorBottom, kCtrl | Qt::Key_End);
    b.add(ec::ToggleMode, Qt::Key_Insert);
    b.add(ec::Copy, kCtrl | Qt::Key_Insert);
    b.add(ec::Cut, kShift | Qt::Key_Delete);
    b.add(ec::Paste, kShift | Qt::Key_Insert);
    b.add(ec::DeleteChar, Qt::Key_Delete);
    b.add(ec::DeleteLastChar, Qt::Key_Backspace);
    // Shift+Backspace deletes backwards just like plain Backspace.
    b.add(ec::DeleteLastChar, kShift | Qt::Key_Backspace);
    b.add(ec::DeleteLastWord, kCtrl | Qt::Key_Backspace);
    b.add(ec::Undo, kAlt | Qt::Key_Backspace);
    b.add(ec::Redo, kAlt | kShift | Qt::Key_Backspace);
    b.add(ec::LineBreak, Qt::Key_Return);
    b.add(ec::LineBreak, kShift | Qt::Key_Return);
    b.add(ec::LineBreak, Qt::Key_Enter);
    b.add(ec::Tab, Qt::Key_Tab);
    b.add(ec::ShiftTab, kShift | Qt::Key_Backtab);
    b.add(ec::ShiftTab, kShift | Qt::Key_Tab);
    b.add(ec::ContextHelp, Qt::Key_F1);
    b.add(ec::SelectAll, kCtrl | Qt::Key_A);
    b.add(ec::Copy, kCtrl | Qt::Key_C);
    b.add(ec::Paste, kCtrl | Qt::Key_V);
    b.add(ec::Cut, kCtrl | Qt::Key_X);
    b.add(ec::BlockIndent, kCtrl | kShift | Qt::Key_I);
    b.add(ec::BlockUnindent, kCtrl | kShift | Qt::Key_U);
    b.add(ec::LineBreak, kCtrl | Qt::Key_M);
    b.add(ec::InsertLine, kCtrl | Qt::Key_N);
    b.add(ec::DeleteWord, kCtrl | Qt::Key_T);
    b.add(ec::DeleteLine, kCtrl | Qt::Key_Y);
    b.add(ec::DeleteEOL, kCtrl | kShift | Qt::Key_Y);
    b.add(ec::Undo, kCtrl | Qt::Key_Z);
    b.add(ec::Redo, kCtrl | kShift | Qt::Key_Z);
    // Qt::Key_0 to Key_9 are consecutive, as are the ten marker commands. Ctrl+digit jumps to a
    // marker and Ctrl+Shift+digit sets it.
    for (int i = 0; i < 10; ++i) {
        b.add(ec::GotoMarker0 + i, kCtrl | (Qt::Key_0 + i));
        b.add(ec::SetMarker0 + i, kCtrl | kShift | (Qt::Key_0 + i));
    }
    b.add(ec::NormalSelect, kCtrl | kShift | Qt::Key_N);
    b.add(ec::ColumnSelect, kCtrl | kShift | Qt::Key_C);
    b.add(ec::LineSelect, kCtrl | kShift | Qt::Key_L);
    b.add(ec::MatchBracket, kCtrl | kShift | Qt::Key_B);
    return b;
}

void KeyBindings::removeKey(int key) {
    // Two-stroke bindings whose first stroke is this key are kept.
    m_list.removeIf([key](const KeyBinding& k) { return k.key == key && k.key2 == 0; });
}

int KeyBindings::commandForKey(int key) const {
    // Two-stroke bindings are skipped; -1 when no single-stroke binding matches.
    for (const KeyBinding& k : m_list)
        if (k.key == key && k.key2 == 0)
            return k.command;
    return -1;
}

bool KeyBindings::startsTwoStroke(int key) const {
    for (const KeyBinding& k : m_list)
        if (k.key == key && k.key2 != 0)
            return true;
    return false;
}

int KeyBindings::commandForKeys(int key, int key2) const {
    // With key2 equal to 0, this finds the same command as commandForKey.
    for (const KeyBinding& k : m_list)
        if (k.key == key && k.key2 == key2)
            return k.command;
    return -1;
}

int KeyBindings::keyForCommand(int command) const {
    for (const KeyBinding& k : m_list)
        if (k.command == command && k.key != 0)
            return k.key;
    return 0;
}

QString KeyBindings::toStored() const {
    QStringList parts;
    parts.reserve(m_list.size());
    for (const KeyBinding& k : m_list) {
        // Keys are printed as unsigned hex, so a combination with the top bit set gets no minus
        // sign and parses back through toUInt. For example, command 5 on Ctrl+A (0x04000000 |
        // 0x41) becomes "5:4000041".
        QString entry = QString::number(k.command) + QLatin1Char(':') + QString::number(uint(k.key), 16);
        if (k.key2 != 0)
            entry += QLatin1Char(':') + QString::number(uint(k.key2), 16);
        parts.append(entry);
    }
    return parts.join(QLatin1Char(','));
}

bool KeyBindings::fromStored(const QString& text) {
    // Parses into a local list and assigns it only at the end, so any failure returns with the
    // current bindings unchanged.
    QList<KeyBinding> list;
    const QString trimmed = text.trimmed();
    // Empty or blank text is valid and clears every binding.
    if (!trimmed.isEmpty()) {
        const QStringList entries = trimmed.split(QLatin1Char(','));
        for (const QString& entry : entries) {
            const QStringList fields = entry.trimmed().split(QLatin1Char(':'));
            // A stray comma leaves an empty entry with one field, which rejects the whole text.
            if (fields.size() < 2 || fields.size() > 3)
                return false;
            bool ok1 = false, ok2 = false, ok3 = true;
            KeyBinding k;
            k.command = fields[0].toInt(&ok1);
            k.key = int(fields[1].toUInt(&ok2, 16));
            if (fields.size() == 3)
                k.key2 = int(fields[2].toUInt(&ok3, 16));
            // The command must be 0 to 0xFFFF; the keys are only checked for being valid hex.
            if (!ok1 || !ok2 || !ok3 || k.command < 0 || k.command > 0xFFFF)
                return false;
            list.append(k);
        }
    }
    m_list = std::move(list);
    return true;
}

} // namespace cm
