// Text I/O, lines, caret, undo and the modified flag of the editor control.
#include "platform/editor/editor.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace cm {

TEST(EditorText, LoadKeepsEveryByte) {
    Editor e;
    // The explicit length 15 keeps the embedded NUL, which would otherwise end the literal; the
    // text also mixes CRLF, LF, lone CR and a two-byte UTF-8 é.
    const QByteArray bytes("a\r\nb\nc\rd\0e\r\n\xC3\xA9", 15);
    e.loadUtf8(bytes);
    EXPECT_EQ(e.utf8Bytes(), bytes);
    EXPECT_FALSE(e.canUndo());
    // Loading is not an undoable edit and leaves the document unmodified.
    EXPECT_FALSE(e.isDocModified());
    EXPECT_FALSE(e.modifiedBeyondUndo());
    e.loadUtf8(QByteArray());
    EXPECT_TRUE(e.utf8Bytes().isEmpty());
}

// Listeners learn what changed in byte spans; loading is not a change.
TEST(EditorText, ContentChangesReportMergedByteSpans) {
    Editor e;
    QSignalSpy spy(&e, &Editor::contentChanged);
    e.loadUtf8("\xC3\xA9 one\ntwo\n");
    EXPECT_EQ(spy.count(), 0);
    e.setCaret(2, 1);
    e.insertAtCaret("xy");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).value<QList<ContentChange>>(), (QList<ContentChange>{{7, 0, 2}}));
    e.replaceRange(1, 1, 1, 2, "E");
    ASSERT_EQ(spy.count(), 1);
    // Replacing é (2 bytes) at offset 0 with "E" (1 byte) gives {0, 2, 1}.
    EXPECT_EQ(spy.takeFirst().at(0).value<QList<ContentChange>>(), (QList<ContentChange>{{0, 2, 1}}));
    e.undo();
    ASSERT_EQ(spy.count(), 1);
    // Undo reports the reverse change, removing 1 byte and inserting 2.
    EXPECT_EQ(spy.takeFirst().at(0).value<QList<ContentChange>>(), (QList<ContentChange>{{0, 1, 2}}));
}

TEST(EditorText, LinesHaveNoPhantomLastLine) {
    Editor e;
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\r\n", 1}, {"a\nb", 2}, {"a\n\n", 2}, {"\n", 1}};
    for (const auto& c : cases) {
        e.loadUtf8(c.text);
        EXPECT_EQ(e.lineCount(), c.lines) << c.text;
    }
    e.loadUtf8("one\r\ntwo \xC3\xA9\r\n");
    EXPECT_EQ(e.lineText(1), QStringLiteral("one"));
    EXPECT_EQ(e.lineText(2), QStringLiteral("two \u00E9"));
    // The length is 5 characters ("two é"), not 6 bytes, and does not count the CRLF.
    EXPECT_EQ(e.lineLength(2), 5);
    EXPECT_EQ(e.lineText(3), QString());
    EXPECT_EQ(e.lineText(0), QString());
}

TEST(EditorText, CaretCountsCharactersAndClamps) {
    Editor e;
    e.loadUtf8("\xC3\xA9\xC3\xA9x\nab\n");
    // Column 3 comes after the two é characters, before x, though its byte offset is 4.
    e.setCaret(1, 3);
    EXPECT_EQ(e.caretLine(), 1);
    EXPECT_EQ(e.caretColumn(), 3);
    e.insertAtCaret(QStringLiteral("Y"));
    EXPECT_EQ(e.lineText(1), QStringLiteral("\u00E9\u00E9Yx"));
    EXPECT_EQ(e.caretColumn(), 4);

    EditorOptions o = e.options();
    o.options &= ~EditorOptionSet(EditorOption::ScrollPastEol);
    e.applyOptions(o);
    e.setCaret(2, 50);
    EXPECT_EQ(e.caretLine(), 2);
    // Without virtual space, column 50 is clamped to 3, the position just after "ab".
    EXPECT_EQ(e.caretColumn(), 3);
    e.setCaret(99, 1);
    EXPECT_EQ(e.caretLine(), 3);

    o.options |= EditorOption::ScrollPastEol; // virtual space past the line end
    e.applyOptions(o);
    e.setCaret(2, 6);
    // With virtual space on, column 6 lies past the end of "ab" and is kept as given.
    EXPECT_EQ(e.caretColumn(), 6);
}

TEST(EditorText, InsertAtCaretIsOneStepAndNeverOverwrites) {
    Editor e;
    e.loadUtf8("abcdef");
    e.setInsertMode(false);
    e.setCaret(1, 2);
    // Overwrite mode is on, yet insertAtCaret still inserts and replaces nothing.
    e.insertAtCaret(QStringLiteral("XY\nZ"));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("aXY\nZbcdef"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abcdef"));

    e.selectRange(1, 2, 1, 4);
    EXPECT_EQ(e.selectedText(), QStringLiteral("bc"));
    e.insertAtCaret(QStringLiteral("-"));
    // An existing selection ("bc") is replaced by the inserted text.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("a-def"));
}

TEST(EditorText, UndoBlocksNest) {
    Editor e;
    e.loadUtf8("x");
    {
        UndoBlock outer(e);
        e.setCaret(1, 2);
        e.replaceSelection(QStringLiteral("1"));
        {
            UndoBlock inner(e);
            e.replaceSelection(QStringLiteral("2"));
        }
        // The inner block ended without closing the step, so "3" still belongs to the outer one.
        e.replaceSelection(QStringLiteral("3"));
    }
    EXPECT_EQ(e.utf8Bytes(), QByteArray("x123"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("x"));
    // One undo took back all three edits, leaving no further undo.
    EXPECT_FALSE(e.canUndo());
}

TEST(EditorText, ModifiedFlagFollowsUndoHistoryAndSaves) {
    Editor e;
    QSignalSpy spy(&e, &Editor::statusChanged);
    e.loadUtf8("text");
    e.setCaret(1, 5);
    e.insertAtCaret(QStringLiteral("!"));
    EXPECT_TRUE(e.isDocModified());
    e.undo();
    EXPECT_FALSE(e.isDocModified()); // load, type, undo all: not modified

    e.insertAtCaret(QStringLiteral("1"));
    // The save point moves to "text1", so the state reachable by undoing everything is no longer
    // the saved one, which is what modifiedBeyondUndo reports.
    e.markSaved();
    EXPECT_FALSE(e.isDocModified());
    EXPECT_TRUE(e.modifiedBeyondUndo());
    e.insertAtCaret(QStringLiteral("2"));
    EXPECT_TRUE(e.isDocModified());
    e.undo();
    EXPECT_FALSE(e.isDocModified()); // back at the saved text
    e.undo();
    // Undoing back to "text" leaves the document unlike the saved "text1"; redo returns to the
    // save point.
    EXPECT_TRUE(e.isDocModified()); // save, type, undo all: the file differs
    e.redo();
    EXPECT_FALSE(e.isDocModified());

    bool sawModified = false;
    for (const auto& args : spy)
        sawModified = sawModified || (args.at(0).value<StatusChanges>() & StatusChange::Modified);
    EXPECT_TRUE(sawModified);
}

TEST(EditorText, ModifiedBeyondUndoSurvivesUndoingToTheOldSavePoint) {
    Editor e;
    e.loadUtf8("abc");
    e.setCaret(1, 4);
    e.insertAtCaret(QStringLiteral("d"));
    // Set by hand, the flag keeps the document modified even after undoing back to the loaded
    // text.
    e.setModifiedBeyondUndo(true); // e.g. the text was rewritten outside the history
    e.undo();
    EXPECT_TRUE(e.isDocModified());

    e.loadUtf8("abc");
    e.insertAtCaret(QStringLiteral("d"));
    // Once the history is cleared the loaded text cannot be reached by undo, so the document stays
    // modified until setDocModified(false).
    e.clearUndoHistory();
    EXPECT_TRUE(e.isDocModified());
    EXPECT_TRUE(e.modifiedBeyondUndo());
    e.setDocModified(false);
    EXPECT_FALSE(e.isDocModified());
}

TEST(EditorText, ReplaceAllTextIsOneStepAndKeepsBookmarksByLine) {
    Editor e;
    e.loadUtf8("l1\nl2\nl3\nl4\n");
    e.setBookmark(2, 3, 2);
    e.setBookmark(7, 4, 1);
    e.setCaret(3, 2);
    e.replaceAllText(QStringLiteral("L1\nL2\nL3\nL4\n"));
    int line = 0, column = 0;
    ASSERT_TRUE(e.bookmark(2, &line, &column));
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 2);
    ASSERT_TRUE(e.bookmark(7, &line, &column));
    EXPECT_EQ(line, 4);
    EXPECT_EQ(e.caretLine(), 3);
    EXPECT_EQ(e.caretColumn(), 2);
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("l1\nl2\nl3\nl4\n"));
    // The whole replacement is one step: a single undo restores the text and empties the history.
    EXPECT_FALSE(e.canUndo());
}

TEST(EditorText, BookmarksFollowEdits) {
    Editor e;
    e.loadUtf8("a\nb\nc\n");
    e.setBookmark(0, 2, 1);
    e.setCaret(1, 1);
    e.insertAtCaret(QStringLiteral("new\n"));
    int line = 0;
    ASSERT_TRUE(e.bookmark(0, &line, nullptr));
    EXPECT_EQ(line, 3);
    e.clearBookmark(0);
    EXPECT_FALSE(e.bookmark(0, &line, nullptr));
    // A cleared bookmark and one that was never set both report false.
    EXPECT_FALSE(e.bookmark(10, &line, nullptr));
}

TEST(EditorText, EolStyleIsWhatLineBreaksInsert) {
    Editor e;
    e.loadUtf8("ab");
    e.setEolStyle(EolStyle::CrLf);
    e.setCaret(1, 2);
    e.execute(509); // ecLineBreak
    // Under CrLf a line break inserts "\r\n", even though the loaded text contains none.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("a\r\nb"));
}

TEST(EditorText, StatusChangesAreReportedAtOnce) {
    Editor e;
    e.loadUtf8("one\ntwo\n");
    QSignalSpy spy(&e, &Editor::statusChanged);
    e.setCaret(2, 2);
    ASSERT_FALSE(spy.isEmpty());
    StatusChanges seen;
    // The flags may arrive over several emissions, so they are ORed together before the check.
    for (const auto& args : spy)
        seen |= args.at(0).value<StatusChanges>();
    EXPECT_TRUE(seen & StatusChange::CaretY);
    EXPECT_TRUE(seen & StatusChange::CaretX);
    spy.clear();
    e.selectRange(1, 1, 1, 3);
    ASSERT_FALSE(spy.isEmpty());
    // The last emission after selecting must carry the Selection flag.
    EXPECT_TRUE(spy.last().at(0).value<StatusChanges>() & StatusChange::Selection);
    spy.clear();
    e.setReadOnly(true);
    e.setInsertMode(false);
    seen = {};
    for (const auto& args : spy)
        seen |= args.at(0).value<StatusChanges>();
    EXPECT_TRUE(seen & StatusChange::ReadOnly);
    EXPECT_TRUE(seen & StatusChange::InsertMode);
}

TEST(EditorText, ReplaceRangeIgnoresOverwriteModeAndWordAt) {
    Editor e;
    e.loadUtf8("foo_bar(x1, \xC3\xA9t\xC3\xA9)");
    e.setInsertMode(false);
    // The end column is exclusive, so columns 1 to 4 replace "foo" alone, even though overwrite
    // mode is on.
    e.replaceRange(1, 1, 1, 4, QStringLiteral("//"));
    EXPECT_EQ(e.utf8Bytes(), QByteArray("//_bar(x1, \xC3\xA9t\xC3\xA9)"));
    e.undo();
    int start = 0, end = 0;
    EXPECT_EQ(e.wordAt(1, 3, &start, &end), QStringLiteral("foo_bar"));
    EXPECT_EQ(start, 1);
    // The word spans columns 1 to 8, exclusive, so the underscore counts as part of the word.
    EXPECT_EQ(end, 8);
    EXPECT_EQ(e.wordAt(1, 8), QStringLiteral("foo_bar")); // just after the word
    // Column 11 is the position between "1" and the comma, just after "x1".
    EXPECT_EQ(e.wordAt(1, 11), QStringLiteral("x1"));
    EXPECT_EQ(e.wordAt(1, 14), QStringLiteral("\u00E9t\u00E9"));
    // Column 12 lies between the comma and the space, so no word touches it.
    EXPECT_EQ(e.wordAt(1, 12), QString());
}

} // namespace cm
