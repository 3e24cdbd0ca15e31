// Keys reach the editor through its binding list; menus keep their shortcuts.
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_qt.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace cm {

namespace {
// Records the id of every command reported to afterCommand, in order, and collects the character
// of each ec::Char command, so one test can check both the command sequence and the text that was
// typed.
struct Recorder : EditorCommandHook {
    QList<int> commands;
    QString typed;
    // The third argument is ignored; only the command id and its character are used.
    void afterCommand(int command, QChar ch, const void*) override {
        commands.append(command);
        if (command == ec::Char)
            typed += ch;
    }
};
} // namespace

TEST(EditorKeys, KeysRunTheirBoundCommandsAndTypingIsEcChar) {
    Editor e;
    Recorder rec;
    e.addCommandHook(&rec);
    e.loadUtf8("abc\ndef");
    QTest::keyClick(&e, Qt::Key_End);
    QTest::keyClicks(&e, QStringLiteral("xY"));
    QTest::keyClick(&e, Qt::Key_Return);
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    // Each key maps to exactly one command: End gives LineEnd, each printable key gives one Char,
    // Return gives LineBreak and Ctrl+Z gives Undo.
    EXPECT_EQ(rec.commands, (QList<int>{ec::LineEnd, ec::Char, ec::Char, ec::LineBreak, ec::Undo}));
    EXPECT_EQ(rec.typed, QStringLiteral("xY"));
    // Undo took back only the line break and left "xY" in place, so typing and the break are
    // separate undo steps: "abcxY\n\ndef" became "abcxY\ndef".
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abcxY\ndef"));

    // Ctrl+Shift+digit sets a bookmark even when the key arrives as the shifted symbol.
    QTest::keyClick(&e, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    // Null out-pointers are accepted here because the test only needs to know whether bookmark 1
    // exists.
    EXPECT_TRUE(e.bookmark(1, nullptr, nullptr));
    QTest::keyClick(&e, Qt::Key_Down);
    QTest::keyClick(&e, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(e.caretLine(), 1);

    // QScintilla's own key map is gone: Ctrl+L (its line cut) does nothing here.
    QTest::keyClick(&e, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abcxY\ndef"));
    // rec is declared after e, so it is destroyed first; removing it here means the editor no
    // longer refers to it when that happens.
    e.removeCommandHook(&rec);
}

TEST(EditorKeys, AKeyHookTakesKeysBeforeTheBindings) {
    struct RecordKey : EditorCommandHook {
        int taken = 0;
        bool keyPressed(int key) override {
            // A key arrives as its modifier bits ORed with the key code, so this matches only
            // Ctrl+Shift+R and not plain R.
            const bool mine = key == (int(Qt::ControlModifier | Qt::ShiftModifier) | Qt::Key_R);
            taken += mine;
            return mine;
        }
    } hook;
    Editor e;
    e.addCommandHook(&hook);
    e.loadUtf8("r");
    QTest::keyClick(&e, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_End);
    QTest::keyClick(&e, Qt::Key_R);
    EXPECT_EQ(hook.taken, 1);
    // The taken Ctrl+Shift+R inserted nothing, End moved past the "r" and plain R typed a second
    // "r", so "r" became "rr"; taken stays 1 because the hook saw plain R too but returned false.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("rr"));
    e.removeCommandHook(&hook);
}

TEST(EditorKeys, EditedBindingsTakeEffect) {
    Editor e;
    e.loadUtf8("abc");
    KeyBindings keys = e.keyBindings();
    const int ctrlT = int(Qt::ControlModifier) | Qt::Key_T;
    // Whatever was bound to Ctrl+T is dropped first, so SelectAll becomes the only command on that
    // key.
    keys.removeKey(ctrlT);
    keys.add(ec::SelectAll, ctrlT);
    keys.add(ec::UpperCase, int(Qt::ControlModifier) | Qt::Key_K, Qt::Key_U); // two strokes
    e.setKeyBindings(keys);
    QTest::keyClick(&e, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(e.selectedText(), QStringLiteral("abc"));
    QTest::keyClick(&e, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&e, Qt::Key_U);
    // The chord Ctrl+K then U ran UpperCase on the selection made by Ctrl+T, turning "abc" into
    // "ABC".
    EXPECT_EQ(e.utf8Bytes(), QByteArray("ABC"));
}

TEST(EditorKeys, BindingText) {
    EXPECT_EQ(keyBindingText({ec::Copy, 0, 0}), QStringLiteral("<none>"));
    EXPECT_EQ(keyBindingText({ec::Copy, int(Qt::ControlModifier) | Qt::Key_Semicolon, 0}), QStringLiteral("Ctrl+;"));
    // A non-zero second key is added after ", " as the second stroke of the chord.
    EXPECT_EQ(keyBindingText({ec::Copy, int(Qt::ControlModifier) | Qt::Key_K, Qt::Key_U}), QStringLiteral("Ctrl+K, U"));
}

TEST(EditorKeys, MenuShortcutsKeepPriority) {
    QMainWindow window;
    auto* editor = new Editor(&window);
    window.setCentralWidget(editor);
    int triggered = 0;
    auto* action = new QAction(QStringLiteral("Undo"), &window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    window.addAction(action);
    window.show();
    QApplication::setActiveWindow(&window);
    editor->setFocus();
    // The QAction shortcut only fires in an active window, so the test waits for activation before
    // it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->loadUtf8("text");
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_A);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
    // Had the editor's Undo run, the typed "a" would be gone and the text would read "text".
    EXPECT_EQ(editor->utf8Bytes(), QByteArray("texta")); // the menu took it, not the editor
}

TEST(EditorKeys, DroppedFilesGoToTheProgramOnlyWithTheOption) {
    Editor e;
    e.loadUtf8("text");
    QSignalSpy spy(&e, &Editor::filesDropped);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    // The drop is a drag-enter followed by a drop, both sent to the viewport, where the editor
    // receives mouse and drag events.
    auto drop = [&] {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.viewport(), &enter);
        QDropEvent ev(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e.viewport(), &ev);
    };
    drop();
    ASSERT_EQ(spy.size(), 1);
    // The signal carries the dropped URLs as a list; its first entry is the local path that was
    // dropped.
    EXPECT_EQ(spy.at(0).at(0).value<QList<QUrl>>().value(0).toLocalFile(), QStringLiteral("/tmp/a.txt"));
    EditorOptions o = e.options();
    // Only DropFiles is cleared; every other option stays as it was.
    o.options &= ~EditorOptionSet(EditorOption::DropFiles);
    e.applyOptions(o);
    drop();
    EXPECT_EQ(spy.size(), 1);
    // With the option off the drop emits nothing and does not insert the path into the text
    // either.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("text"));
}

} // namespace cm
