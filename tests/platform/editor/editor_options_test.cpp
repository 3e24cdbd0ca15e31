// The option set reaches the Scintilla component as intended.
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_gutter.h"

#include <gtest/gtest.h>

namespace cm {

using B = QsciScintillaBase;

// Each option is checked by reading back the Scintilla property it sets.
TEST(EditorOptions, MappingToTheComponent) {
    Editor e;
    EditorOptions o;
    o.tabWidth = 3;
    o.rightEdge = 72;
    o.options =
        EditorOptionSet(EditorOption::ScrollPastEof) | EditorOption::TabsToSpaces | EditorOption::ShowSpecialChars;
    o.scrollBars = ScrollBars::Vertical;
    o.extraLineSpacing = 3;
    e.applyOptions(o);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETTABWIDTH), 3);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETEDGECOLUMN), 72);
    // A non-zero rightEdge turns on the edge line at that column; 0 turns it off, as the second
    // apply shows.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETEDGEMODE), B::EDGE_LINE);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETENDATLASTLINE), 0); // scrolling past the end: inverted flag
    // Without ScrollPastEol the user cannot move the caret into virtual space past a line's end.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS) & B::SCVS_USERACCESSIBLE, 0);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETUSETABS), 0);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETVIEWWS), B::SCWS_VISIBLEALWAYS);
    // ScrollBars::Vertical turns the horizontal bar off and the vertical bar on.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETHSCROLLBAR), 0);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETVSCROLLBAR), 1);
    // The 3 extra pixels may be split between ascent and descent, so only their sum is checked.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETEXTRAASCENT) + e.SendScintilla(B::SCI_GETEXTRADESCENT), 3);
    // options() returns exactly what was applied.
    EXPECT_EQ(e.options(), o);

    // Assigning a single option clears the others, so ScrollPastEof is now off and ENDATLASTLINE
    // reads 1.
    o.options = EditorOption::ScrollPastEol;
    o.rightEdge = 0;
    o.insertMode = false;
    o.readOnly = true;
    e.applyOptions(o);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETENDATLASTLINE), 1);
    EXPECT_NE(e.SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS) & B::SCVS_USERACCESSIBLE, 0);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETEDGEMODE), B::EDGE_NONE);
    EXPECT_FALSE(e.insertMode());
    EXPECT_TRUE(e.isReadOnly());
    // With insert mode off the overwrite caret is used, and its default shape maps to a block.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_BLOCK); // overwrite caret

    // Shapes Scintilla lacks are drawn by the editor itself.
    o.insertMode = true;
    o.insertCaret = CaretShape::HorizontalLine;
    e.applyOptions(o);
    // The component's caret is hidden so the editor can draw the horizontal line itself.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_INVISIBLE);
    e.setInsertMode(false);
    // Switching insert mode changes the caret style at once, without applying the options again.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_BLOCK);
    e.setInsertMode(true);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_INVISIBLE);
    o.insertCaret = CaretShape::VerticalLine;
    e.applyOptions(o);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_LINE);
}

// A feature's margin survives the options being applied again (the template re-applied).
TEST(EditorOptions, FeatureMarginsSurviveReapplying) {
    Editor e;
    e.applyOptions(EditorOptions{});
    const int changes = e.allocateMargin("changes");
    // The first margin handed out to a feature is number 2.
    EXPECT_EQ(changes, 2);
    e.SendScintilla(B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(changes), 6L);
    // Asking again under the same name returns the same number rather than a new one.
    EXPECT_EQ(e.allocateMargin("changes"), changes);
    e.applyOptions(EditorOptions{});
    // Applying the options again kept the feature's width of 6 and left unallocated margin 3 at
    // width 0.
    EXPECT_EQ(e.SendScintilla(B::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(changes)), 6);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETMARGINWIDTHN, 3UL), 0); // nobody's
    // The remaining margins are handed out in order up to kLastMargin, and the last one can take a
    // width as well.
    for (int n = 3; n <= EditorSlots::kLastMargin; ++n)
        EXPECT_EQ(e.allocateMargin(QString::number(n)), n);
    e.SendScintilla(B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(EditorSlots::kLastMargin), 9L);
    EXPECT_EQ(e.SendScintilla(B::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(EditorSlots::kLastMargin)), 9);
}

TEST(EditorOptions, PagingFollowsHalfPageAndOneLess) {
    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    Editor e;
    e.resize(400, 400);
    e.loadUtf8(text);
    const int window = e.linesInWindow();
    // More than 4 lines must fit, so that window / 2 - 1 is still at least 1.
    ASSERT_GT(window, 4);
    const struct {
        EditorOptionSet options;
        int lines;
    } cases[] = {
        {{}, window},
        {EditorOption::HalfPageScroll, window / 2},
        {EditorOption::ScrollByOneLess, window - 1},
        {EditorOptionSet(EditorOption::HalfPageScroll) | EditorOption::ScrollByOneLess, window / 2 - 1},
    };
    for (const auto& c : cases) {
        EditorOptions o = e.options();
        o.options = c.options;
        e.applyOptions(o);
        e.setCaret(1, 1);
        e.execute(ec::PageDown);
        // Printing the option bits names the failing case.
        EXPECT_EQ(e.caretLine(), 1 + c.lines) << int(c.options);
        e.execute(ec::PageUp);
        // PageUp must move back by the same distance.
        EXPECT_EQ(e.caretLine(), 1) << int(c.options);
    }
}

TEST(EditorOptions, GutterNumbers) {
    GutterOptions g;
    g.digitCount = 3;
    // The arguments are the line, the document's line count and the gutter options; without
    // leading zeros, 7 prints as "7".
    EXPECT_EQ(EditorGutter::numberText(7, 50, g), QStringLiteral("7"));
    g.leadingZeros = true;
    EXPECT_EQ(EditorGutter::numberText(7, 50, g), QStringLiteral("007"));
    // 12345 lines need 5 digits, more than digitCount's 3, so the padding widens to "00007".
    EXPECT_EQ(EditorGutter::numberText(7, 12345, g), QStringLiteral("00007"));
    g.zeroStart = true;
    EXPECT_EQ(EditorGutter::numberText(1, 50, g), QStringLiteral("000"));
    g.leadingZeros = false;
    EXPECT_EQ(EditorGutter::numberText(10, 50, g), QStringLiteral("9"));
}

} // namespace cm
