// The line and navigation commands on a real editor; each rewrite is one undo step.
#include <QMenu>
#include "editing/ui/edit_actions.h"
#include "editing/ui/insert_color_form.h"
#include "editing/ui/line_dialogs.h"
#include "platform/editor/editor.h"
#include "support/message_box_answers.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cm {
namespace {

// Selection bounds as returned by selectionBounds, compared field by field through the defaulted
// ==.
struct Selection {
    int startLine, startColumn, endLine, endColumn;
    bool operator==(const Selection&) const = default;
};

Selection selection(const Editor& e) {
    Selection s{};
    e.selectionBounds(&s.startLine, &s.startColumn, &s.endLine, &s.endColumn);
    return s;
}

// One undo takes the text back to before, and nothing is left to undo.
void expectOneUndoStep(Editor& e, const QByteArray& before) {
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), before);
    // An empty undo stack after the one undo shows that the command recorded a single step since
    // the text was loaded.
    EXPECT_FALSE(e.canUndo());
}

TEST(EditCommands, SelectWordTakesTheRunAtOrJustBeforeTheCaret) {
    Editor e;
    e.loadUtf8("a = a + 1");
    // Column 5 lies on the second "a", so that one is chosen over the first.
    e.setCaret(1, 5);
    selectWord(e);
    EXPECT_EQ(selection(e), (Selection{1, 5, 1, 6}));
    e.setCaret(1, 2);
    selectWord(e);
    EXPECT_EQ(e.selectedText(), QStringLiteral("a"));
    // Column 8 sits between "+" and a space, and neither counts as a word character.
    e.setCaret(1, 8);
    selectWord(e);
    EXPECT_FALSE(e.hasSelection());
}

TEST(EditCommands, SelectLineAndRange) {
    Editor e;
    e.loadUtf8("first\n  second line\nthird\n");
    e.setCaret(2, 5);
    selectLine(e);
    EXPECT_EQ(e.selectedText(), QStringLiteral("  second line"));
    selectRange(e, 1, 3, 3, 99);
    EXPECT_EQ(selection(e), (Selection{1, 3, 3, 6}));
}

TEST(EditCommands, MatchBraceSelect) {
    Editor e;
    e.loadUtf8("x(a[b]c)y");
    // From before an opening bracket the selection includes both brackets. From before a closing
    // one, below, it covers only the inside.
    e.setCaret(1, 2); // before '('
    EXPECT_TRUE(matchBraceSelect(e));
    EXPECT_EQ(e.selectedText(), QStringLiteral("(a[b]c)"));
    e.setCaret(1, 8); // before ')'
    EXPECT_TRUE(matchBraceSelect(e));
    EXPECT_EQ(e.selectedText(), QStringLiteral("a[b]c"));
    e.setCaret(1, 3); // not a bracket
    EXPECT_FALSE(matchBraceSelect(e));
    EXPECT_FALSE(e.hasSelection());
    e.loadUtf8("(open");
    e.setCaret(1, 1);
    // An unmatched bracket returns false and leaves the caret where it was.
    EXPECT_FALSE(matchBraceSelect(e));
    EXPECT_EQ(e.caretColumn(), 1);
}

TEST(EditCommands, CommentAddAndRemove) {
    Editor e;
    const QByteArray original = "    x := 1;\nnext";
    e.loadUtf8(original);
    e.setInsertMode(false); // inserted, never typed over
    e.setCaret(1, 7);
    // The marker goes in at column 1 even in overwrite mode, and the caret moves right by its
    // length, from 7 to 9.
    commentAdd(e, QStringLiteral("//"));
    EXPECT_EQ(e.lineText(1), QStringLiteral("//    x := 1;"));
    EXPECT_EQ(e.caretColumn(), 9);
    EXPECT_TRUE(commentRemove(e, QStringLiteral("//")));
    EXPECT_EQ(e.utf8Bytes(), original);
    EXPECT_EQ(e.caretColumn(), 7);
    // This undo takes back the removal, and the one inside expectOneUndoStep takes back the
    // addition.
    e.undo();
    EXPECT_EQ(e.lineText(1), QStringLiteral("//    x := 1;"));
    expectOneUndoStep(e, original);

    e.loadUtf8("  // x");
    e.setCaret(1, 1);
    // The marker only counts at column 1, so the indented "// x" stays, and an empty marker
    // removes nothing.
    EXPECT_FALSE(commentRemove(e, QStringLiteral("//")));
    EXPECT_FALSE(commentRemove(e, QString()));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("  // x"));
    e.loadUtf8("//x");
    e.setCaret(1, 2);
    // Column 2 minus the marker's length of 2 would be 0, so the caret ends at column 1.
    EXPECT_TRUE(commentRemove(e, QStringLiteral("//")));
    EXPECT_EQ(e.caretColumn(), 1);
}

TEST(EditCommands, TypedInsertsAreOneStepAndHonourOverwrite) {
    Editor e;
    e.loadUtf8("abcdefgh");
    e.setCaret(1, 3);
    // The nine inserted characters form a single undo step.
    typeAtCaret(e, QStringLiteral("$00008000"));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("ab$00008000cdefgh"));
    expectOneUndoStep(e, "abcdefgh");
    e.setInsertMode(false);
    e.setCaret(1, 3);
    // In overwrite mode "XY" replaces "cd" instead of shifting it.
    typeAtCaret(e, QStringLiteral("XY"));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abXYefgh"));
    expectOneUndoStep(e, "abcdefgh");
}

TEST(EditCommands, InsertDateTimeReplacesTheSelection) {
    Editor e;
    e.loadUtf8("keep SELECTED keep");
    e.selectRange(1, 6, 1, 14);
    insertDateTime(e, true);
    const QString line = e.lineText(1);
    EXPECT_FALSE(line.contains(QStringLiteral("SELECTED")));
    EXPECT_TRUE(line.startsWith(QStringLiteral("keep "))) << qPrintable(line);
    EXPECT_TRUE(line.contains(QStringLiteral("M, "))) << qPrintable(line);
    expectOneUndoStep(e, "keep SELECTED keep");
    EXPECT_FALSE(insertedShortDateInUse());
    // The boolean picks the format, and after a call with false insertedShortDateInUse reports
    // true.
    insertDateTime(e, false);
    EXPECT_TRUE(insertedShortDateInUse());
}

TEST(EditCommands, IndentIsOneStepAndNeedsASelection) {
    Editor e;
    const QByteArray original = "a\nb\nc\n";
    e.loadUtf8(original);
    // Without a selection the call returns false and the text stays as loaded.
    EXPECT_FALSE(indentSelection(e, true));
    e.selectRange(1, 1, 2, 2);
    ASSERT_TRUE(indentSelection(e, true));
    EXPECT_NE(e.utf8Bytes(), original);
    expectOneUndoStep(e, original);
}

TEST(EditCommands, NextAndPreviousBookmarkByNumber) {
    Editor e;
    e.loadUtf8(QByteArray("line\n").repeated(10));
    e.setBookmark(2, 8, 1);
    e.setBookmark(5, 3, 1);
    e.setBookmark(7, 6, 1);
    e.setCaret(8, 1); // on bookmark 2
    ASSERT_TRUE(gotoNextBookmark(e, true));
    EXPECT_EQ(e.caretLine(), 3);
    ASSERT_TRUE(gotoNextBookmark(e, true));
    EXPECT_EQ(e.caretLine(), 6);
    // No bookmark number follows 7, so the call returns false and the caret stays put.
    EXPECT_FALSE(gotoNextBookmark(e, true));
    EXPECT_EQ(e.caretLine(), 6);
    ASSERT_TRUE(gotoNextBookmark(e, false));
    EXPECT_EQ(e.caretLine(), 3);
    e.setCaret(1, 1);
    ASSERT_TRUE(gotoNextBookmark(e, false));
    EXPECT_EQ(e.caretLine(), 8);
}

TEST(EditCommands, WordCountOfTheWholeText) {
    Editor e;
    e.loadUtf8(" two  words\nand\tmore");
    // The selection is ignored and the whole text is counted.
    e.selectRange(1, 1, 1, 3);
    const WordCount n = wordCount(e);
    EXPECT_EQ(n.words, 3u);
    EXPECT_EQ(n.characters, 16u);
}

TEST(EditCommands, SoftWrapRestoresTheScrollSettings) {
    Editor e;
    EditorOptions options = e.options();
    options.scrollBars = ScrollBars::Horizontal;
    options.options |= EditorOption::ScrollPastEof;
    options.options |= EditorOption::ScrollPastEol;
    e.applyOptions(options);
    // WrapMemory keeps the scroll settings that turning wrap on clears, so turning it off with the
    // same memory restores them.
    WrapMemory memory;
    setSoftWrap(e, true, memory);
    EXPECT_TRUE(e.wordWrap());
    EXPECT_EQ(e.options().scrollBars, ScrollBars::None);
    EXPECT_FALSE(e.options().options & EditorOption::ScrollPastEol);
    EXPECT_FALSE(e.options().options & EditorOption::ScrollPastEof);
    setSoftWrap(e, false, memory);
    EXPECT_FALSE(e.wordWrap());
    EXPECT_EQ(e.options().scrollBars, ScrollBars::Horizontal);
    EXPECT_TRUE(e.options().options & EditorOption::ScrollPastEol);
    EXPECT_TRUE(e.options().options & EditorOption::ScrollPastEof);
}

TEST(EditCommands, WrapSelectionIsOneStep) {
    Editor e;
    const QByteArray original = "keep\naaa bbb ccc ddd\nkeep";
    e.loadUtf8(original);
    e.selectRange(2, 1, 2, 16);
    // "aaa bbb " is 8 characters, so the line breaks after the space and the next line starts with
    // "ccc".
    ASSERT_TRUE(wrapSelection(e, 8, nullptr));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("keep\naaa bbb \nccc ddd\nkeep"));
    expectOneUndoStep(e, original);
}

TEST(EditCommands, GotoLineChecksBeforeMovingAndStaysOpen) {
    Editor e;
    e.loadUtf8("one\ntwo\nthree\n");
    e.setCaret(2, 2);
    TGotoLineForm form(e);
    EXPECT_EQ(form.LLine->text(), QStringLiteral("3"));
    EXPECT_EQ(form.Line->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Column->text(), QStringLiteral("2"));
    form.Column->clear();
    // An empty column disables OK.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    form.Column->setText(QStringLiteral("3"));
    form.ExtendSelection->setChecked(true);
    for (const char* line : {"0", "4", "x"}) {
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        form.Line->setText(QLatin1String(line));
        EXPECT_FALSE(form.OKBtnClick());
        EXPECT_EQ(answers.texts.size(), 1);
        EXPECT_FALSE(e.hasSelection()) << line; // nothing changed on a rejected jump
        EXPECT_EQ(e.caretLine(), 2);
    }
    form.ExtendSelection->setChecked(false);
    form.Line->setText(QStringLiteral("3"));
    EXPECT_TRUE(form.OKBtnClick());
    EXPECT_EQ(e.caretLine(), 3);
    EXPECT_EQ(e.caretColumn(), 3);
    form.Line->setText(QStringLiteral("1"));
    form.ExtendSelection->setChecked(true);
    EXPECT_TRUE(form.OKBtnClick()); // still open: a second jump
    // With ExtendSelection on, the selection spans from the new position (1,3) back to the
    // previous caret (3,3).
    EXPECT_EQ(selection(e), (Selection{1, 3, 3, 3}));
}

TEST(EditCommands, SelectRangeRejectsBadNumbers) {
    Editor e;
    e.loadUtf8("abc\ndef\n");
    TSelectRangeForm form(e);
    // OK stays disabled while the fields are empty.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    form.Edit1->setText(QStringLiteral("1"));
    form.Edit2->setText(QStringLiteral("2"));
    form.Line->setText(QStringLiteral("2"));
    form.Column->setText(QStringLiteral("z"));
    {
        test::MessageBoxAnswers answers({QMessageBox::Ok});
        EXPECT_FALSE(form.OKBtnClick());
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.texts[0], QStringLiteral("Invalid numbers entered!"));
    }
    form.Column->setText(QStringLiteral("3"));
    EXPECT_TRUE(form.OKBtnClick());
    // Edit1 and Edit2 give the start (1,2) and Line and Column the end (2,3), which selects
    // "bc\nde".
    EXPECT_EQ(e.selectedText(), QStringLiteral("bc\nde"));
}

TEST(EditCommands, InsertColorFormFormatsAndParses) {
    TInsertColorForm form;
    // The default value 32768 is 0x008000 in decimal, and button 2 shows the same value as
    // "#008000".
    EXPECT_EQ(form.valueText(), QStringLiteral("32768"));
    form.Group->button(2)->click();
    EXPECT_EQ(form.valueText(), QStringLiteral("#008000"));
    form.Edit1->setText(QStringLiteral("#FF0000"));
    emit form.Edit1->textEdited(form.Edit1->text());
    EXPECT_EQ(form.color(), 0xFFu); // red in the lowest byte
    form.Group->button(1)->click();
    // Button 1 writes the value as "$" followed by eight hex digits.
    EXPECT_EQ(form.valueText(), QStringLiteral("$000000FF"));
    // With AUpdate off, edits leave color() alone. Turning it back on applies the current text,
    // "12".
    form.AUpdate->setChecked(false);
    form.Edit1->setText(QStringLiteral("12"));
    emit form.Edit1->textEdited(form.Edit1->text());
    EXPECT_EQ(form.color(), 0xFFu);
    form.AUpdate->setChecked(true); // applies the text at once
    EXPECT_EQ(form.color(), 12u);
    form.Edit1->setText(QStringLiteral("not a colour"));
    EXPECT_EQ(form.valueText(), QStringLiteral("not a colour")); // inserted as it is
}

} // namespace
} // namespace cm
