#include "compare/core/text_search.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(TextSearch, ForwardBackwardAndWholeWords) {
    TLines lines;
    lines.Add("foo xfoo foo");
    lines.Add("nothing");
    lines.Add("FOO");
    SearchOptions o{"foo", false, false};
    EXPECT_EQ(FindInLines(lines, {1, 0}, o, true), QPoint(5, 0));
    EXPECT_EQ(FindInLines(lines, {12, 0}, o, true), QPoint(0, 2));
    o.caseSensitive = true;
    EXPECT_EQ(FindInLines(lines, {12, 0}, o, true), std::nullopt); // no wrap-around
    o.caseSensitive = false;
    o.wholeWords = true;
    EXPECT_EQ(FindInLines(lines, {1, 0}, o, true), QPoint(9, 0));
    o.wholeWords = false;
    // Backward right after a forward find (caret at the match end) finds
    // the previous match on the same line first.
    EXPECT_EQ(FindInLines(lines, {12, 0}, o, false), QPoint(5, 0));
    EXPECT_EQ(FindInLines(lines, {3, 2}, o, false), QPoint(9, 0));
    EXPECT_EQ(FindInLines(lines, {3, 5}, o, true), std::nullopt); // caret past the end
    // Matches do not overlap.
    EXPECT_EQ(FindForwardInLine("aaa", {"aa", true, false}, 1), -1);
}
