/*
 * Checks the key binding table: its built-in defaults, its stored text form and how it is edited.
 * Keys are Qt modifier masks ORed with a Qt key code, and a lookup that finds nothing returns -1.
 * Stored forms are made with toStored and read back with fromStored, and whole tables are compared
 * with ==.
 */
#include "platform/editor/key_bindings.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>
#include <Qt>

namespace cm {

TEST(KeyBindings, DefaultsBindBookmarkDigits) {
    const KeyBindings keys = KeyBindings::defaults();
    for (int i = 0; i < 10; ++i) {
        // The marker commands are consecutive numbers: Ctrl plus digit i maps to GotoMarker0 + i
        // and Ctrl+Shift plus digit i maps to SetMarker0 + i, so i = 3 gives Ctrl+3 → GotoMarker0
        // + 3.
        EXPECT_EQ(keys.commandForKey(int(Qt::ControlModifier) | (Qt::Key_0 + i)), ec::GotoMarker0 + i);
        EXPECT_EQ(keys.commandForKey(int(Qt::ControlModifier | Qt::ShiftModifier) | (Qt::Key_0 + i)),
                  ec::SetMarker0 + i);
    }
    EXPECT_EQ(keys.commandForKey(Qt::Key_Up), ec::Up);
    EXPECT_EQ(keys.commandForKey(int(Qt::ShiftModifier) | Qt::Key_End), ec::SelLineEnd);
    EXPECT_EQ(keys.commandForKey(int(Qt::ControlModifier) | Qt::Key_F12), -1);
}

TEST(KeyBindings, StoredFormRoundTripsAwkwardKeys) {
    KeyBindings keys;
    keys.add(ec::Copy, int(Qt::ControlModifier) | Qt::Key_Semicolon); // "Ctrl+;"
    keys.add(ec::Paste, int(Qt::ControlModifier) | Qt::Key_Comma);    // "Ctrl+,"
    keys.add(ec::Cut, int(Qt::AltModifier) | Qt::Key_Colon);
    // The third argument is the second stroke of a chord, here Ctrl+K followed by U.
    keys.add(ec::Undo, int(Qt::ControlModifier) | Qt::Key_K, Qt::Key_U); // two strokes
    // Command 600 with key 0 is a binding without a shortcut; it must survive the round trip too,
    // because back is compared with keys as a whole.
    keys.add(600, 0);                                                    // no shortcut
    const QString stored = keys.toStored();
    KeyBindings back;
    ASSERT_TRUE(back.fromStored(stored)) << stored.toStdString();
    EXPECT_EQ(back, keys);
    EXPECT_EQ(back.commandForKeys(int(Qt::ControlModifier) | Qt::Key_K, Qt::Key_U), ec::Undo);
    EXPECT_TRUE(back.startsTwoStroke(int(Qt::ControlModifier) | Qt::Key_K));

    const KeyBindings defaults = KeyBindings::defaults();
    ASSERT_TRUE(back.fromStored(defaults.toStored()));
    EXPECT_EQ(back, defaults);
}

TEST(KeyBindings, MalformedStoredFormKeepsTheList) {
    KeyBindings keys = KeyBindings::defaults();
    // Each string is malformed in one way: a lone field, a non-numeric field, too many fields, an
    // empty entry, or a number out of range. A failed parse must leave the table exactly as it
    // was.
    for (const char* bad : {"1", "1:zz", "x:41", "1:41:42:43", "1:41,,2:42", "70000:41"}) {
        EXPECT_FALSE(keys.fromStored(QLatin1String(bad))) << bad;
        EXPECT_EQ(keys, KeyBindings::defaults()) << bad;
    }
    // An empty stored form is valid and clears the table.
    EXPECT_TRUE(keys.fromStored(QString()));
    EXPECT_TRUE(keys.isEmpty());
}

TEST(KeyBindings, EditingTheList) {
    KeyBindings keys = KeyBindings::defaults();
    const int ctrlT = int(Qt::ControlModifier) | Qt::Key_T;
    // Ctrl+T is freed first, so add meets no existing binding for it; keyForCommand then maps back
    // from the command to the key.
    keys.removeKey(ctrlT);
    EXPECT_EQ(keys.commandForKey(ctrlT), -1);
    keys.add(ec::UpperCase, ctrlT);
    EXPECT_EQ(keys.commandForKey(ctrlT), ec::UpperCase);
    EXPECT_EQ(keys.keyForCommand(ec::UpperCase), ctrlT);
}

} // namespace cm
