// The feature's commands as the main window runs them.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/shell/command_registry.h"
#include "support/file_fixtures.h"
#include "support/main_window_fixture.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace cm {
namespace {

class EditCommandsFeatureTest : public test::MainWindowTest {
protected:
    void SetUp() override { useSettings({}); }
    // When no action has that object name, this records a failure and returns null. Callers
    // dereference the result at once.
    static QAction* action(TCalamint_MainForm& main, const char* name) {
        auto* a = main.findChild<QAction*>(QLatin1String(name));
        EXPECT_TRUE(a) << name;
        return a;
    }
};

TEST_F(EditCommandsFeatureTest, CommandsRunOnTheActiveDocument) {
    TCalamint_MainForm main;
    main.firstShow({});
    // Runs before OpenFile, so the command has no active editor to work on.
    action(main, "SortUsingCurrentOptions1")->trigger(); // no document: nothing happens

    TEditForm* form = main.OpenFile(writeFile("s.txt", "pear two\napple one\n"));
    ASSERT_TRUE(form);
    Editor* e = form->editor();
    // Sorts the document by whole lines: "apple one" moves above "pear two".
    action(main, "SortUsingCurrentOptions1")->trigger();
    EXPECT_EQ(e->utf8Bytes(), QByteArray("apple one\npear two\n"));

    e->setCaret(2, 5);
    // Book3 sets bookmark 3 on the caret line. bookmark() then reads the line back, which is 2.
    action(main, "Book3")->trigger();
    int line = 0;
    ASSERT_TRUE(e->bookmark(3, &line, nullptr));
    EXPECT_EQ(line, 2);
    // Enabled and checked states are only read after UpdateCommandStates has refreshed them.
    main.UpdateCommandStates();
    EXPECT_TRUE(action(main, "TBItem6")->isEnabled());  // bookmark 3
    EXPECT_FALSE(action(main, "TBItem7")->isEnabled()); // bookmark 4 is unset
    EXPECT_TRUE(action(main, "Book3")->isChecked());

    {
        // MessageBoxAnswers answers each box with Ok and records its text, so the word count
        // message is checked without a user.
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        action(main, "WordCount")->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        // The sorted text has four words and 15 non-space characters: 5 + 3 + 4 + 3.
        EXPECT_EQ(answers.texts[0], QStringLiteral("Words: \t\t\t4\r\nNon-space characters: \t15"));
    }

    // The window is made active and the editor focused so the Ctrl+K press reaches the editor.
    QApplication::setActiveWindow(&main);
    e->setFocus();
    // Column 6 is just after "apple", so deleting to the end of the line drops " one".
    e->setCaret(1, 6);
    QTest::keyClick(e, Qt::Key_K, Qt::ControlModifier); // Delete to EOL
    EXPECT_EQ(e->lineText(1), QStringLiteral("apple"));
    // Word wrap is read back from the editor, and then from the action's checked state after a
    // refresh.
    action(main, "ToggleWordWrap")->trigger();
    EXPECT_TRUE(e->wordWrap());
    main.UpdateCommandStates();
    EXPECT_TRUE(action(main, "ToggleWordWrap")->isChecked());
}

// Answers the next input box with a text.
void answerInput(const QString& text) {
    QTimer::singleShot(20, [text] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QInputDialog*>(w); box && box->isVisible()) {
                box->setTextValue(text);
                box->accept();
                return;
            }
        answerInput(text);
    });
}

TEST_F(EditCommandsFeatureTest, BookmarksAndGotoInTheHexView) {
    TCalamint_MainForm main;
    main.firstShow({});
    // A 100-byte file gives valid offsets 0 to 99 and several hex rows.
    TEditForm* form = main.OpenFile(writeFile("h.txt", QByteArray(100, 'x')));
    ASSERT_TRUE(form);
    HexEdit* hex = form->ensureHexEdit();
    QString error;
    ASSERT_TRUE(hex->loadFromFile(form->fileName(), &error));
    form->showHexView();
    ASSERT_TRUE(form->isHexView());
    HexDocument* doc = hex->document();
    // Every position below is computed from BytesPerLine, so the test holds for any row width.
    const int perLine = hex->BytesPerLine();

    // Row 2, column 3. The marker set by Book2 stores the row, 2, and not the byte offset.
    ASSERT_TRUE(doc->Seek(2 * perLine + 3, 0, true));
    action(main, "Book2")->trigger();
    EXPECT_EQ(doc->GetMarker(2), 2);
    ASSERT_TRUE(doc->Seek(0, 0, true));
    main.UpdateCommandStates(); // as the menu does when it opens
    EXPECT_FALSE(action(main, "TBItem4")->isEnabled());
    // The cursor moves to the start of the marked row, offset 2 * perLine, and the column 3 used
    // when setting it is not kept.
    action(main, "TBItem5")->trigger();
    EXPECT_EQ(doc->GetCursorPos(), 2 * perLine);

    // Go to line in the hex view takes a byte offset, and "0x1F" parses as 31.
    answerInput(QStringLiteral("0x1F"));
    action(main, "GotoLine1")->trigger();
    EXPECT_EQ(doc->GetCursorPos(), 31);
    {
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        // 100 is one past the last offset of the file, so it is rejected with a message and the
        // cursor stays at 31.
        answerInput(QStringLiteral("100"));
        action(main, "GotoLine1")->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.texts[0], QStringLiteral("Invalid position entered."));
        EXPECT_EQ(doc->GetCursorPos(), 31);
    }
    {
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        // NextBookmark shows a message in the hex view instead of moving.
        action(main, "NextBookmark")->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.texts[0], QStringLiteral("You cannot use this feature in the hex editor."));
    }
    action(main, "ClearBookmark")->trigger();
    // GetMarker returns -1 once the marker is cleared.
    EXPECT_EQ(doc->GetMarker(2), -1);
}

// Types as the keyboard would, through the editor's command table.
void type(Editor& e, const QString& text) {
    // A '\n' is sent as LineBreak with no character and every other character as Char, so
    // auto-indent and bracket closing run as they do for typing.
    for (const QChar c : text)
        e.execute(c == QLatin1Char('\n') ? ec::LineBreak : ec::Char, c == QLatin1Char('\n') ? QChar() : c);
}

TEST_F(EditCommandsFeatureTest, IndentationKnowsTheLanguage) {
    TCalamint_MainForm main;
    main.firstShow({});
    TEditForm* form = main.OpenFile(writeFile("a.cpp", ""));
    ASSERT_TRUE(form);
    Editor* e = form->editor();
    EditorOptions o = e->options();
    o.tabWidth = 4;
    // Auto indent with four spaces per level, as the expected texts below assume.
    o.options |= EditorOptionSet(EditorOption::AutoIndent) | EditorOption::TabsToSpaces;
    e->applyOptions(o);
    type(*e, QStringLiteral("int f() {\nreturn 1;\n}"));
    // After the "{" line the next line gets four spaces. Typing "}" on the copied indent takes it
    // back to column 1.
    EXPECT_EQ(e->allText(), QStringLiteral("int f() {\n    return 1;\n}"));
    // The added indent undoes with its Enter.
    e->setCaret(2, 14);
    type(*e, QStringLiteral("\n"));
    EXPECT_EQ(e->lineText(3), QStringLiteral("    "));
    // The Enter and its added indent come back as one undo step.
    e->undo();
    EXPECT_EQ(e->allText(), QStringLiteral("int f() {\n    return 1;\n}"));

    // Brackets close themselves only once the setting is on.
    e->loadUtf8("");
    type(*e, QStringLiteral("g(x"));
    EXPECT_EQ(e->allText(), QStringLiteral("g(x"));
    // The action toggles the setting, and it is triggered again at the end to switch it back off.
    action(main, "AutoCloseBrackets1")->trigger();
    e->loadUtf8("");
    type(*e, QStringLiteral("g(x"));
    EXPECT_EQ(e->allText(), QStringLiteral("g(x)"));
    // The typed ")" steps over the one that was inserted automatically, so the text ends as
    // "g(x);" and not "g(x));".
    type(*e, QStringLiteral(");"));
    EXPECT_EQ(e->allText(), QStringLiteral("g(x);"));
    action(main, "AutoCloseBrackets1")->trigger();

    // Another language, its own opener; an unknown one, the plain copy of the indent.
    TEditForm* py = main.OpenFile(writeFile("b.py", ""));
    ASSERT_TRUE(py);
    py->editor()->applyOptions(o);
    // Python adds a level after "def f():", but "{" adds none, so the third line keeps four
    // spaces.
    type(*py->editor(), QStringLiteral("def f():\nx = {\n"));
    EXPECT_EQ(py->editor()->allText(), QStringLiteral("def f():\n    x = {\n    "));
    TEditForm* txt = main.OpenFile(writeFile("c.txt", ""));
    ASSERT_TRUE(txt);
    txt->editor()->applyOptions(o);
    // For a .txt file the new line copies the two-space indent and the brace adds nothing.
    type(*txt->editor(), QStringLiteral("  a {\n"));
    EXPECT_EQ(txt->editor()->allText(), QStringLiteral("  a {\n  "));
}

TEST_F(EditCommandsFeatureTest, DuplicateAndMoveLinesWithTheirOwnKeys) {
    TCalamint_MainForm main;
    main.firstShow({});
    TEditForm* form = main.OpenFile(writeFile("l.txt", "one\ntwo\nthree\n"));
    ASSERT_TRUE(form);
    Editor* e = form->editor();
    QApplication::setActiveWindow(&main);
    e->setFocus();
    e->setCaret(2, 2);
    QTest::keyClick(e, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(e->utf8Bytes(), QByteArray("one\ntwo\ntwo\nthree\n"));
    EXPECT_EQ(e->caretLine(), 2);
    QTest::keyClick(e, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(e->utf8Bytes(), QByteArray("two\none\ntwo\nthree\n"));
    e->setCaret(3, 1);
    QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(e->utf8Bytes(), QByteArray("two\none\nthree\ntwo\n"));
    // Undo reverts only the last move.
    e->undo();
    EXPECT_EQ(e->utf8Bytes(), QByteArray("two\none\ntwo\nthree\n"));
    // The selected lines go together.
    e->selectRange(1, 1, 2, 2);
    action(main, "DuplicateLine1")->trigger();
    EXPECT_EQ(e->utf8Bytes(), QByteArray("two\none\ntwo\none\ntwo\nthree\n"));

    // Their keys belong to nothing else: no other command, no editor key.
    for (const char* id : {"DuplicateLine1", "MoveLineUp1", "MoveLineDown1"}) {
        const QKeySequence key = action(main, id)->shortcut();
        ASSERT_FALSE(key.isEmpty()) << id;
        int holders = 0;
        for (QAction* a : main.findChildren<QAction*>())
            if (a->shortcuts().contains(key))
                ++holders;
        EXPECT_EQ(holders, 1) << id;
        // toCombined gives the first key press of the sequence as one int, and -1 means no editor
        // command.
        EXPECT_EQ(e->keyBindings().commandForKey(key[0].toCombined()), -1) << id;
        EXPECT_FALSE(e->keyBindings().startsTwoStroke(key[0].toCombined())) << id;
    }
}

} // namespace
} // namespace cm
