/*
 * Checks the line rules behind the editing commands: the word run at a caret column, a comment
 * marker at column 1, go-to-line input checks, hex view offsets, and choosing the next bookmark by
 * number. The functions take plain values, so no editor is needed. Lines and columns are 1-based.
 */
#include "editing/core/line_rules.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

TEST(LineRules, WordRunAtTheCaret) {
    const QString line = QStringLiteral("a = a + 1");
    // The run is end-exclusive, so the single "a" at column 5 gives start 5 and end 6.
    EXPECT_EQ(wordRunAt(line, 5, {}).start, 5); // the second 'a', not the first
    EXPECT_EQ(wordRunAt(line, 5, {}).end, 6);
    // Column 2 is just past the first "a", so the run ending there is taken.
    EXPECT_EQ(wordRunAt(line, 2, {}).start, 1);    // just after a word
    EXPECT_TRUE(wordRunAt(line, 9, {}).isEmpty()); // digits are no letters without a highlighter
    // The third argument lists the word characters, and with "a1" the "1" at column 9 forms a run.
    EXPECT_EQ(wordRunAt(line, 9, QStringLiteral("a1")).start, 9);
    EXPECT_TRUE(wordRunAt(QStringLiteral("ab   cd"), 4, {}).isEmpty());
    EXPECT_TRUE(wordRunAt(QString(), 1, {}).isEmpty());
    // Every character of "foo_bar" is in the list, so from column 5 the run spans the whole word,
    // columns 1 to 8.
    const ColumnRun far = wordRunAt(QStringLiteral("foo_bar"), 5, QStringLiteral("abfor_"));
    EXPECT_EQ(far.start, 1);
    EXPECT_EQ(far.end, 8);
}

TEST(LineRules, CommentMarker) {
    EXPECT_TRUE(startsWithCommentMarker(QStringLiteral("//    x := 1;"), QStringLiteral("//")));
    EXPECT_FALSE(startsWithCommentMarker(QStringLiteral("  // x"), QStringLiteral("//")));
    // Matching is case-sensitive, so "rem" does not match "REM".
    EXPECT_FALSE(startsWithCommentMarker(QStringLiteral("REM x"), QStringLiteral("rem")));
    EXPECT_FALSE(startsWithCommentMarker(QStringLiteral("x"), QString()));
}

TEST(LineRules, GotoLineChecks) {
    using C = GotoLineCheck;
    struct Case {
        const char* line;
        const char* column;
        int lines;
        C expected;
    } cases[] = {
        {"3", "1", 5, C::Ok},
        {"5", "200", 5, C::Ok},
        {"0", "1", 5, C::InvalidLine},
        {"6", "1", 5, C::InvalidLine},
        {"2", "0", 5, C::InvalidColumn},
        {"x", "1", 5, C::InvalidNumber},
        {"2", "", 5, C::InvalidNumber},
        {"1", "1", 0, C::Ok},
        {"2", "1", 0, C::InvalidLine},
        {"0", "0", 5, C::InvalidColumn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkGotoLine(QString::fromLatin1(c.line), QString::fromLatin1(c.column), c.lines).check, c.expected)
            << c.line << "," << c.column;
    EXPECT_EQ(gotoLineMessage(C::InvalidLine), QStringLiteral("Invalid line number!"));
}

TEST(LineRules, HexViewPosition) {
    // A "0x", "0X" or "$" prefix means hex and plain digits mean decimal. Hex digits without a
    // prefix, a lone "$" and a negative value give -1.
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("0x1F")), 31);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("0X1f")), 31);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("$1F")), 31);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("31")), 31);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("1F")), -1);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("$")), -1);
    EXPECT_EQ(parseHexViewPosition(QStringLiteral("$-1")), -1);
}

TEST(LineRules, NextAndPreviousBookmarkGoByNumber) {
    BookmarkLines marks;
    // BookmarkLines maps a bookmark number to its line.
    marks[2] = 40;
    marks[5] = 10;
    marks[7] = 20;
    EXPECT_EQ(nextBookmark(marks, 40, true), 5);
    EXPECT_EQ(nextBookmark(marks, 10, true), 7);
    EXPECT_EQ(nextBookmark(marks, 20, true), -1); // no wrap-around
    EXPECT_EQ(nextBookmark(marks, 20, false), 5);
    EXPECT_EQ(nextBookmark(marks, 40, false), -1);
    EXPECT_EQ(nextBookmark(marks, 33, true), 2); // off every bookmark: the lowest
    EXPECT_EQ(nextBookmark(marks, 33, false), 2);
    EXPECT_EQ(nextBookmark(BookmarkLines{}, 1, true), -1);
    marks[1] = 20; // two on one line: the lowest number decides
    EXPECT_EQ(nextBookmark(marks, 20, true), 2);
}

} // namespace
} // namespace cm
