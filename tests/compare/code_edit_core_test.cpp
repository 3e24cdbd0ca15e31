/*
 * Checks CodeEditCore and its line store. Each line's offset counts its line break as two
 * characters. Undo groups edits in fixed ways: typing over a selection is two steps, while pasting
 * or a drag move is one. History keeps the last 100 actions, control characters are filtered, and
 * caret moves keep line ends and stop at word ends. A seeded random run ends with full undo and
 * redo round trips. The helpers text and state turn the store into one string; state puts the line
 * count in front so that differences in empty lines show.
 */
#include "compare/core/code_edit_core.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

using namespace cm;

namespace {
QString text(const CodeEditCore& e) {
    return e.Lines.ToStringList().join('\n');
}
QString state(const CodeEditCore& e) {
    return QString::number(e.Lines.Count()) + '|' + text(e);
}

void load(CodeEditCore& e, const QStringList& lines) {
    e.Lines.AssignStrings(lines);
}

void typeText(CodeEditCore& e, const QString& s) {
    for (QChar c : s)
        e.ProcessChar(c.unicode());
}
} // namespace

TEST(TLines, OffsetsAndPoints) {
    CodeEditCore e;
    load(e, {"ab", "cde"});
    EXPECT_EQ(e.Lines.GetLineObj(0).LinePos, 0);
    EXPECT_EQ(e.Lines.GetLineObj(1).LinePos, 4);
    EXPECT_EQ(e.PosToPoint(4), QPoint(0, 1));
    EXPECT_EQ(e.PosToPoint(3), QPoint(2, 0));
    EXPECT_EQ(e.PointToPos({3, 1}), 7);
    e.Lines.Insert(1, "xyz");
    EXPECT_EQ(e.Lines.GetLineObj(2).LinePos, 9);
    e.Lines.Put(0, "a");
    EXPECT_EQ(e.Lines.GetLineObj(2).LinePos, 8);
    e.Lines.Delete(1);
    EXPECT_EQ(e.Lines.GetLineObj(1).LinePos, 3);
    // Indexes outside 0 to Count()-1 throw std::out_of_range.
    EXPECT_THROW(e.Lines.GetLineObj(2), std::out_of_range);
    EXPECT_THROW(e.Lines.GetLineObj(-1), std::out_of_range);
}

TEST(TLines, ModifiedFlagsAndMaxLineLen) {
    CodeEditCore e;
    load(e, {"a", "b"});
    // Loading lines marks nothing modified; Put marks the store and only the line it changed.
    EXPECT_FALSE(e.Lines.Modified());
    EXPECT_FALSE(e.Lines.GetLineObj(0).Modified);
    e.Lines.Put(1, QString(80, 'x'));
    EXPECT_TRUE(e.Lines.Modified());
    EXPECT_TRUE(e.Lines.GetLineObj(1).Modified);
    EXPECT_FALSE(e.Lines.GetLineObj(0).Modified);
    EXPECT_EQ(e.Lines.MaxLineLen(), 80);
    e.Lines.Clear();
    // After Clear the store reports a maximum line length of 60, even though no line is left.
    EXPECT_EQ(e.Lines.MaxLineLen(), 60);
}

TEST(CodeEditCore, SetColorMovesOnlyDefaultColouredLines) {
    CodeEditCore e;
    load(e, {"a", "b"});
    e.Lines.GetLineObj(1).BackColor = 0x123456;
    e.SetColor(0xABCDEF);
    EXPECT_EQ(e.Lines.GetLineObj(0).BackColor, 0xABCDEFu);
    EXPECT_EQ(e.Lines.GetLineObj(1).BackColor, 0x123456u);
}

TEST(CodeEditCore, TypingOverSelectionUndoesInTwoSteps) {
    CodeEditCore e;
    load(e, {"hello world"});
    e.SetSelection(0, 3);
    e.ProcessChar(u'J');
    EXPECT_EQ(text(e), "Jlo world");
    // Typing over a selection records the deletion and the insertion as separate steps, so the
    // first undo brings back only the deleted "hel".
    EXPECT_EQ(e.UndoCount(), 2);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(text(e), "lo world");
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(text(e), "hello world");
    EXPECT_FALSE(e.Undo());
}

TEST(CodeEditCore, PasteOverSelectionUndoesInOneStepButNotAnEarlierDeletion) {
    CodeEditCore e;
    load(e, {"one two three"});
    e.SetSelection(0, 4); // "one "
    e.DeleteSelection();  // an unrelated deletion of its own
    e.SetCaretPt({3, 0});
    e.InsertText("!"); // plain insertion right after it
    EXPECT_EQ(text(e), "two! three");
    // Inserting after a separate DeleteSelection is not merged with it, so one undo removes just
    // the "!".
    ASSERT_TRUE(e.Undo()); // only the insertion
    EXPECT_EQ(text(e), "two three");

    e.SetSelection(0, 3);
    // The CRLF in the pasted text splits the line in two, and replacing the selection is then
    // undone as one step.
    e.InsertText("2\r\nlines");
    EXPECT_EQ(text(e), "2\nlines three");
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(text(e), "two three");
    ASSERT_TRUE(e.Redo());
    EXPECT_EQ(text(e), "2\nlines three");
}

TEST(CodeEditCore, HistoryKeepsTheLastHundredActions) {
    CodeEditCore e;
    load(e, {""});
    // 101 keystrokes each record their own step, but only the newest 100 stay, so a full undo
    // leaves the first "x".
    typeText(e, QString(101, 'x'));
    EXPECT_EQ(e.UndoCount(), 100);
    int undone = 0;
    while (e.Undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(text(e), "x");
}

TEST(CodeEditCore, DeleteAndBackspaceAtTheEndsDoNothing) {
    CodeEditCore e;
    load(e, {"ab", "cd"});
    e.SetCaretPt({0, 0});
    // Code 8 backspaces at the document start and code 7 deletes at its end; neither changes the
    // text or records an undo step.
    e.ProcessChar(8);
    e.SetCaretPt({2, 1});
    e.ProcessChar(7);
    EXPECT_EQ(text(e), "ab\ncd");
    EXPECT_FALSE(e.CanUndo());
}

TEST(CodeEditCore, CharacterFilter) {
    CodeEditCore e;
    load(e, {""});
    // DEL, a C1 control and Esc are dropped, while accented letters, CJK characters and tab are
    // inserted.
    e.ProcessChar(127);  // DEL
    e.ProcessChar(0x85); // a C1 control
    e.ProcessChar(27);   // Esc
    e.ProcessChar(u'\u00e9');
    e.ProcessChar(u'\u4e2d');
    e.ProcessChar(9);
    EXPECT_EQ(text(e), QString::fromUtf8("é中\t"));
}

TEST(CodeEditCore, EndThenUpKeepsLineEnds) {
    CodeEditCore e;
    load(e, {"long line here", "ab", "abcdef"});
    e.HandleKey(EditKey::End, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(6, 2));
    e.HandleKey(EditKey::Up, false, false, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(2, 1));
    e.HandleKey(EditKey::Up, false, false, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(14, 0));
    e.HandleKey(EditKey::Home, true, false, 10); // Shift extends
    EXPECT_EQ(e.SelLength(), 14);
}

TEST(CodeEditCore, WordMoves) {
    CodeEditCore e;
    load(e, {"foo  bar", "baz"});
    e.SetCaretPt({0, 0});
    // Word moves in "foo  bar": right from 0 skips the spaces to 5, then stops at the line end
    // (8), then wraps to (0,1). Left retraces 8 and then 5.
    e.HandleKey(EditKey::Right, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(5, 0));
    e.HandleKey(EditKey::Right, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(8, 0));
    e.HandleKey(EditKey::Right, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(0, 1));
    e.HandleKey(EditKey::Left, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(8, 0));
    e.HandleKey(EditKey::Left, false, true, 10);
    EXPECT_EQ(e.CaretPt(), QPoint(5, 0));
}

TEST(CodeEditCore, DragMoveSelectsTheMovedTextAndUndoesAsOne) {
    CodeEditCore e;
    load(e, {"abc def ghi"});
    e.SetSelection(0, 4); // "abc "
    // Target 8 is a position in the text before the move (the start of "ghi"), so "abc " lands
    // just before "ghi". The moved text ends up selected.
    e.MoveSelectionTo(8);
    EXPECT_EQ(text(e), "def abc ghi");
    EXPECT_EQ(e.SelText(), "abc ");
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(text(e), "abc def ghi");
    e.SetSelection(0, 4);
    // A target inside the selection changes nothing.
    e.MoveSelectionTo(2); // inside the selection: nothing
    EXPECT_EQ(text(e), "abc def ghi");
}

TEST(CodeEditCore, SelTextJoinsWithCrLf) {
    CodeEditCore e;
    load(e, {"ab", "cd", "ef"});
    e.SetSelStart(1);
    // Eight characters from 1 are "b", CRLF, "cd", CRLF and "e", so the selection spans the two
    // breaks, which SelText returns as CRLF.
    e.SetSelLength(8);
    EXPECT_EQ(e.SelText(), "b\r\ncd\r\ne");
    e.SelectAll();
    e.DeleteSelection();
    // Deleting everything leaves no lines at all, not one empty line.
    EXPECT_EQ(e.Lines.Count(), 0);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(text(e), "ab\ncd\nef");
}

// Random edit sequences: undoing everything restores the exact text,
// redoing everything gives the edited text back.
TEST(CodeEditCore, RandomEditsUndoAndRedoExactly) {
    // The fixed seed makes every round, and so any failing round number, reproducible.
    std::mt19937 rng(7);
    const QStringList snippets = {"x", "\r\n", "a\r\nb", "line\n", "\r", "tab\tz", ""};
    for (int round = 0; round < 300; ++round) {
        CodeEditCore e;
        QStringList start;
        for (int i = int(rng() % 4) + 1; i > 0; --i)
            start << QString("L%1 word").arg(i);
        load(e, start);
        const QString original = state(e);
        for (int step = 0; step < 30; ++step) {
            // Positions are drawn from 0 to EndPos()-2. An empty document gives total 0, so the
            // selection is always at 0.
            const int total = std::max(0, e.Lines.EndPos() - 2);
            const int a = total ? int(rng() % uint32_t(total + 1)) : 0;
            const int b = total ? int(rng() % uint32_t(total + 1)) : 0;
            switch (rng() % 8) {
            case 0:
                e.SetSelection(a, a);
                e.ProcessChar(u'q');
                break;
            case 1:
                e.SetSelection(a, a);
                // Code 13 is Enter, splitting the line at the caret.
                e.ProcessChar(13);
                break;
            case 2:
                e.SetSelection(a, a);
                e.ProcessChar(7);
                break;
            case 3:
                e.SetSelection(a, a);
                e.ProcessChar(8);
                break;
            case 4:
                e.SetSelection(a, b);
                e.InsertText(snippets[int(rng() % snippets.size())]);
                break;
            case 5:
                e.SetSelection(a, b);
                e.DeleteSelection();
                break;
            case 6:
                e.SetSelection(a, b);
                e.MoveSelectionTo(int(rng() % uint32_t(total + 1)));
                break;
            case 7:
                e.SetSelection(a, b);
                e.ProcessChar(u'Z');
                break;
            }
        }
        const QString edited = state(e);
        int steps = 0;
        while (e.Undo())
            ++steps;
        // Undoing everything must give back the loaded lines exactly, line count included.
        ASSERT_EQ(state(e), original) << "round " << round;
        while (e.Redo())
            --steps;
        // Redo must take exactly as many steps as undo did, and it must rebuild the edited text.
        ASSERT_EQ(steps, 0);
        ASSERT_EQ(state(e), edited) << "round " << round;
    }
}
