// The search engine through the editor: selection, one undo step, bookmarks.
#include "platform/editor/editor.h"

#include <gtest/gtest.h>

namespace cm {

TEST(EditorSearch, FindSelectsTheMatchByCharacters) {
    Editor e;
    e.loadUtf8("\xC3\xA9t\xC3\xA9 caf\xC3\xA9 CAF\xC3\x89");
    EXPECT_EQ(e.searchReplace(QStringLiteral("caf\u00E9"), {}, SearchOption::EntireScope), 1);
    int line = 0, column = 0, endLine = 0, endColumn = 0;
    e.selectionBounds(&line, &column, &endLine, &endColumn);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(endColumn, 9);
    EXPECT_EQ(e.searchReplace(QStringLiteral("caf\u00E9"), {}, {}), 1);
    EXPECT_EQ(e.selectedText(), QStringLiteral("CAF\u00C9"));
    EXPECT_EQ(e.searchReplace(QStringLiteral("caf\u00E9"), {}, SearchOption::MatchCase), 0);
}

TEST(EditorSearch, PromptedReplaceIsOneUndoStepAndKeepsBookmarks) {
    Editor e;
    e.loadUtf8("a x\nb x\nc x\nd x\n");
    e.setBookmark(3, 2, 3);
    e.setBookmark(5, 4, 1);
    int asked = 0;
    e.setReplacePrompt([&asked](const QString&, const QString&, int line, int column) {
        EXPECT_EQ(column, 3);
        ++asked;
        return line == 1 ? ReplaceAction::Skip : line == 2 ? ReplaceAction::Replace : ReplaceAction::ReplaceAll;
    });
    const SearchOptions options = SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll |
                                  SearchOption::Prompt | SearchOption::EntireScope;
    EXPECT_EQ(e.searchReplace(QStringLiteral("x"), QStringLiteral("yy"), options), 4);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("a x\nb yy\nc yy\nd yy\n"));
    int line = 0;
    ASSERT_TRUE(e.bookmark(3, &line, nullptr));
    EXPECT_EQ(line, 2);
    ASSERT_TRUE(e.bookmark(5, &line, nullptr));
    EXPECT_EQ(line, 4);
    EXPECT_TRUE(e.isDocModified());
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("a x\nb x\nc x\nd x\n"));
    EXPECT_FALSE(e.canUndo());
    EXPECT_FALSE(e.isDocModified());
}

TEST(EditorSearch, ReplaceAllWithoutPromptKeepsBookmarksAcrossTheRewrittenRange) {
    Editor e;
    e.loadUtf8("old\nold\nold\n");
    e.setBookmark(0, 2, 1);
    const SearchOptions options =
        SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::EntireScope;
    EXPECT_EQ(e.searchReplace(QStringLiteral("old"), QStringLiteral("new"), options), 3);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("new\nnew\nnew\n"));
    int line = 0;
    ASSERT_TRUE(e.bookmark(0, &line, nullptr));
    EXPECT_EQ(line, 2);
    e.setReadOnly(true);
    EXPECT_EQ(e.searchReplace(QStringLiteral("new"), QStringLiteral("x"), options), 1); // finds, changes nothing
    EXPECT_EQ(e.utf8Bytes(), QByteArray("new\nnew\nnew\n"));
}

// Replace-all keeps positions and matched texts aside rather than the text
// in Scintilla's history: undo, redo and the modified flag must behave as
// with any other one-step change, for growing, shrinking and same-length
// replacements and for matches that differ in case.
TEST(EditorSearch, ReplaceAllUndoesAndRedoesAsOneStep) {
    const QByteArray original = "Old x old\nnothing\nOLD caf\xc3\xa9 old\n";
    const SearchOptions all =
        SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::EntireScope;
    for (const char* with : {"new", "n", "longer text", ""}) {
        Editor e;
        e.loadUtf8(original);
        QByteArray expected = "X x X\nnothing\nX caf\xc3\xa9 X\n";
        expected.replace("X", with);
        ASSERT_EQ(e.searchReplace(QStringLiteral("old"), QString::fromUtf8(with), all), 4);
        EXPECT_EQ(e.utf8Bytes(), expected);
        EXPECT_TRUE(e.isDocModified());
        e.undo();
        EXPECT_EQ(e.utf8Bytes(), original) << with;
        EXPECT_FALSE(e.isDocModified());
        EXPECT_FALSE(e.canUndo());
        ASSERT_TRUE(e.canRedo());
        e.redo();
        EXPECT_EQ(e.utf8Bytes(), expected);
        EXPECT_TRUE(e.isDocModified());
        // A later edit is its own step; undoing both gives the original.
        e.insertAtCaret(QStringLiteral("!"));
        e.undo();
        EXPECT_EQ(e.utf8Bytes(), expected);
        e.undo();
        EXPECT_EQ(e.utf8Bytes(), original);
    }
}

// Case-folded matches of different byte lengths (the Kelvin sign folds to
// k): undo must give back each matched text at its own length.
TEST(EditorSearch, ReplaceAllOfMatchesOfDifferentLengthsUndoes) {
    const QByteArray original = "k K \xe2\x84\xaa k\n\xe2\x84\xaa\xe2\x84\xaa end\n";
    const SearchOptions all =
        SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::EntireScope;
    Editor e;
    e.loadUtf8(original);
    ASSERT_EQ(e.searchReplace(QString(QChar(0x212A)), QStringLiteral("xy"), all), 6);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("xy xy xy xy\nxyxy end\n"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), original);
    e.redo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("xy xy xy xy\nxyxy end\n"));
}

TEST(EditorSearch, EditAfterUndoingAReplaceAllDropsItsRedo) {
    Editor e;
    e.loadUtf8("old old\n");
    const SearchOptions all =
        SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::EntireScope;
    ASSERT_EQ(e.searchReplace(QStringLiteral("old"), QStringLiteral("brand new"), all), 2);
    e.undo();
    e.insertAtCaret(QStringLiteral("x"));
    EXPECT_FALSE(e.canRedo());
    e.redo(); // nothing to redo: the text stays
    EXPECT_EQ(e.utf8Bytes(), QByteArray("xold old\n"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("old old\n"));
    EXPECT_FALSE(e.canUndo());
}

// Inside a larger undo step the run is recorded the usual way, so one undo
// takes back the whole step in order.
TEST(EditorSearch, ReplaceAllInsideALargerStepUndoesWithIt) {
    Editor e;
    e.loadUtf8("old\nold\n");
    const SearchOptions all =
        SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::EntireScope;
    {
        UndoBlock block(e);
        e.insertAtCaret(QStringLiteral("old old "));
        EXPECT_EQ(e.searchReplace(QStringLiteral("old"), QStringLiteral("newer"), all), 4);
        e.insertAtCaret(QStringLiteral("tail"));
    }
    EXPECT_EQ(e.utf8Bytes(), QByteArray("newer newer newer\nnewertail\n"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("old\nold\n"));
    EXPECT_FALSE(e.canUndo());
}

} // namespace cm
