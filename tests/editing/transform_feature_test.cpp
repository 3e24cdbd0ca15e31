// The Text menu's commands on the active document.
#include "editing/ui/transform_feature.h"
#include "support/fake_feature_host.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QAction>

namespace cm {

namespace {
// Installs the feature into a fake host before each test; run triggers the command registered
// under the given id, and text returns the editor's bytes.
struct Transforms : ::testing::Test {
    test::FakeFeatureHost host;
    TransformFeature feature;
    void SetUp() override { feature.install(host); }
    void run(const char* id) { host.commands().action(CommandId(id))->trigger(); }
    QByteArray text() { return host.editor().utf8Bytes(); }
};
} // namespace

TEST_F(Transforms, SelectionIsReplacedAsOneUndoStep) {
    host.editor().loadUtf8("say JOHN MCDONALD\nand 12.5 kg\n");
    // Columns count from 1 and the end is exclusive, so the selection runs from the J of "JOHN"
    // through "12.5", stopping before " kg".
    host.editor().selectRange(1, 5, 2, 9);
    run("TNameCase");
    // Only the selected part changes: "and" after the line break starts a word and becomes "And".
    EXPECT_EQ(text(), QByteArray("say John McDonald\nAnd 12.5 kg\n"));
    host.editor().undo();
    EXPECT_EQ(text(), QByteArray("say JOHN MCDONALD\nand 12.5 kg\n"));
    EXPECT_FALSE(host.editor().canUndo());
    host.editor().selectRange(1, 5, 2, 9);
    run("StripNAlphanumeric"); // the line break goes too
    EXPECT_EQ(text(), QByteArray("say JOHNMCDONALDand125 kg\n"));
    host.editor().undo();
    EXPECT_EQ(text(), QByteArray("say JOHN MCDONALD\nand 12.5 kg\n"));
}

TEST_F(Transforms, RefusalsChangeNothing) {
    host.editor().loadUtf8("abc");
    // Each refusal below must leave the text and the undo history unchanged.
    run("UppercaseSelection1"); // no selection: beep
    host.editor().selectAllText();
    host.document().hexView = true;
    {
        // Two OK answers are queued for the two message boxes the hex view produces, one per
        // command, and their texts are collected.
        test::MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok});
        run("UppercaseSelection1");
        run("TransposeCharacters1");
        EXPECT_EQ(answers.texts, QStringList(2, QStringLiteral("You cannot use this feature in the hex editor.")));
    }
    host.document().hexView = false;
    host.hasDocument = false;
    // With no active document the command does nothing.
    run("LowercaseSelection1");
    EXPECT_EQ(text(), QByteArray("abc"));
    EXPECT_FALSE(host.editor().canUndo());
}

TEST_F(Transforms, TransposeSwapsAroundTheCaretEvenInOverwriteMode) {
    host.editor().loadUtf8("ab\xF0\x9F\x98\x80 c\n");
    host.editor().setInsertMode(false);
    // The character left of the caret and the one under it swap, and the caret stays on column 2.
    host.editor().setCaret(1, 2);
    run("TransposeCharacters1");
    EXPECT_EQ(text(), QByteArray("ba\xF0\x9F\x98\x80 c\n"));
    EXPECT_EQ(host.editor().caretColumn(), 2);
    host.editor().setCaret(1, 3); // a character beyond the BMP is one column
    run("TransposeCharacters1");
    EXPECT_EQ(text(), QByteArray("b\xF0\x9F\x98\x80"
                                 "a c\n"));
    host.editor().undo();
    EXPECT_EQ(text(), QByteArray("ba\xF0\x9F\x98\x80 c\n"));
    // Column 1 has nothing to its left, and column 6 lies past the five characters b, a, the wide
    // character, space and c.
    for (int column : {1, 6}) { // nothing left of the caret, nothing under it
        host.editor().setCaret(1, column);
        run("TransposeCharacters1");
        EXPECT_EQ(text(), QByteArray("ba\xF0\x9F\x98\x80 c\n")) << column;
    }
}

} // namespace cm
