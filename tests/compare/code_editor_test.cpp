/*
 * Exercises the CodeEditor widget through its public calls. The gutter width follows the line
 * count, and a tab maps between client pixels and text columns. The top line is clamped on a long
 * file. Typed text and clipboard copies join lines with LF, and read-only mode blocks keystrokes.
 * Each test builds its own 400 by 300 editor, and those that send keys or clicks show it first.
 */
#include "compare/ui/code_editor.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace cm;

TEST(CodeEditor, GutterFollowsLineCount) {
    CodeEditor view;
    view.resize(400, 300);
    view.Lines().Clear();
    EXPECT_EQ(view.GutterWidth(), 20);
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QString::number(i);
    view.Lines().AssignStrings(lines);
    // With 1000 lines the expected gutter is five character widths, so it scales with the font
    // rather than being a fixed pixel count.
    EXPECT_EQ(view.GutterWidth(), 5 * view.CharWidth());
}

TEST(CodeEditor, TabIsFourColumnsAndClickPlacesCaretAfterIt) {
    CodeEditor view;
    view.resize(400, 300);
    view.show();
    view.Lines().AssignStrings({"\tx"});
    // One pixel past the first character cell after the margin falls inside the tab's span, and
    // the click is expected to put the caret at column 1, after the tab.
    const int x = view.GutterWidth() + CodeEditor::LeftMargin + view.CharWidth() + 1;
    EXPECT_EQ(view.ClientToText({x, CodeEditor::TopMargin + 1}), QPoint(1, 0));
    // Column 2 lies after the four-column tab and x, so its client x is LeftMargin plus five
    // character widths, with no gutter added, unlike the click position above.
    EXPECT_EQ(view.TextToClient({2, 0}).x(), CodeEditor::LeftMargin + 5 * view.CharWidth());
}

TEST(CodeEditor, ScrollingIsExactForLongFiles) {
    CodeEditor view;
    view.resize(400, 300);
    QStringList lines;
    for (int i = 0; i < 70000; ++i)
        lines << QString();
    view.Lines().AssignStrings(lines);
    view.ScrollToLine(1001);
    EXPECT_EQ(view.TopLine(), 1001);
    view.SetTopLine(1000000);
    EXPECT_EQ(view.TopLine(), 70000 - view.VisibleLines() + 1);
}

TEST(CodeEditor, TypingAndClipboardUseLf) {
    CodeEditor view;
    view.resize(400, 300);
    view.show();
    view.setFocus();
    view.Lines().AssignStrings({"ab", "cd"});
    QTest::keyClicks(&view, "X");
    EXPECT_EQ(view.Lines().Strings(0), "Xab");
    view.core().SelectAll();
    view.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Xab\ncd");
    view.SetReadOnly(true);
    QTest::keyClicks(&view, "Y");
    EXPECT_EQ(view.Lines().Strings(0), "Xab");
}
