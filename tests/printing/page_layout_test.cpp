/*
 * Checks the layout helpers that printing uses: splitting lines into rows by width with or without
 * wrapping, grouping rows into pages, placing the body, header and footer frames from margins,
 * expanding tabs while shifting highlight tokens, and grouping header or footer items into rows.
 * Every text measurement goes through kChars, so widths count characters and each expected row can
 * be worked out by hand.
 */
#include "printing/core/page_layout.h"

#include <gtest/gtest.h>

using namespace cm;

namespace {
// Every character is one unit wide.
const MeasureText kChars = [](QStringView s) { return double(s.size()); };
} // namespace

// Rows here read as line index, start offset and length. At width 4, "aaa bbb ccc" breaks after
// each blank, and the blank stays on the earlier row, so its rows start at 0, 4 and 8 with lengths
// 4, 4 and 3. "abcdefghij" has no blank and is cut hard every four characters. An empty line still
// gives one row of length 0.
TEST(PageLayout, WrapsAtBlanksThenHard) {
    const QStringList lines{QStringLiteral("short"), QStringLiteral("aaa bbb ccc"), QStringLiteral("abcdefghij"),
                            QString(), QStringLiteral("x")};
    const std::vector<LayoutRow> rows = layoutRows(lines, 4, true, kChars);
    const std::vector<LayoutRow> expected{{0, 0, 4}, {0, 4, 1}, {1, 0, 4}, {1, 4, 4}, {1, 8, 3},
                                          {2, 0, 4}, {2, 4, 4}, {2, 8, 2}, {3, 0, 0}, {4, 0, 1}};
    EXPECT_EQ(rows, expected);
    // Without wrap a line is one row however long.
    EXPECT_EQ(layoutRows(lines, 4, false, kChars).size(), 5u);
    // Narrower than one character still makes progress.
    EXPECT_EQ(layoutRows({QStringLiteral("abc")}, 0.5, true, kChars).size(), 3u);
}

// 10000 characters at 80 a row gives exactly 10000 / 80 = 125 rows, and none of them is shorter
// than 80.
TEST(PageLayout, LongLineWrapsIntoEqualRows) {
    const QString line(10000, QLatin1Char('x'));
    const std::vector<LayoutRow> rows = layoutRows({line}, 80, true, kChars);
    ASSERT_EQ(rows.size(), 125u);
    for (const LayoutRow& r : rows)
        EXPECT_EQ(r.length, 80);
}

// paginate returns the first row of each page. An empty document still has one page starting at
// row 0. 51 rows at 50 a page need a second page starting at row 50. A page size of 0 gives one
// row per page.
TEST(PageLayout, PaginatesRows) {
    EXPECT_EQ(paginate(0, 50), std::vector<int>{0});
    EXPECT_EQ(paginate(50, 50), std::vector<int>{0});
    EXPECT_EQ(paginate(51, 50), (std::vector<int>{0, 50}));
    EXPECT_EQ(paginate(3, 0), (std::vector<int>{0, 1, 2}));
}

// With mirroring on, the 5 mm gutter adds to the left margin on odd pages, so the body starts at
// 25 + 5 = 30. On even pages the side margins swap, so the body runs from 15 to 210 - 25 - 5 =
// 180. The header sits in the 15 mm above the top margin (10 to 25), and the footer sits in the 15
// mm below the bottom margin (272 to 287).
TEST(PageLayout, FrameFromMarginsWithMirroring) {
    PrintMargins m; // 25 left, 15 right, 25 top, 25 bottom, 15 header and footer
    m.mm[MarginGutter] = 5;
    m.mirror = true;
    const QSizeF a4(210, 297);
    const PageFrame odd = pageFrame(m, a4, 25.4, 25.4, 1); // one unit a mm
    EXPECT_EQ(odd.body, QRectF(QPointF(30, 25), QPointF(195, 272)));
    EXPECT_EQ(odd.header, QRectF(QPointF(30, 10), QPointF(195, 25)));
    EXPECT_EQ(odd.footer, QRectF(QPointF(30, 272), QPointF(195, 287)));
    const PageFrame even = pageFrame(m, a4, 25.4, 25.4, 2);
    EXPECT_EQ(even.body, QRectF(QPointF(15, 25), QPointF(180, 272)));
}

// Tokens read as start, length and attribute. The tab at column 2 with tab width 4 becomes two
// blanks reaching column 4, so the token over it grows from length 1 to 2 and the next token moves
// from 3 to 4. Two leading tabs at width 3 give six blanks.
TEST(PageLayout, TabsExpandAndMoveTokens) {
    std::vector<Token> tokens{{0, 2, 1}, {2, 1, 2}, {3, 1, 3}};
    EXPECT_EQ(expandTabs(QStringLiteral("ab\tc"), 4, &tokens), QStringLiteral("ab  c"));
    EXPECT_EQ(tokens, (std::vector<Token>{{0, 2, 1}, {2, 2, 2}, {4, 1, 3}}));
    EXPECT_EQ(expandTabs(QStringLiteral("\t\tx"), 3, nullptr), QStringLiteral("      x"));
}

TEST(PageLayout, BandRowsGroupByLineAndMirrorOnEvenPages) {
    HeaderFooter band;
    band.items = {{QStringLiteral("L2"), {}, 2, HFAlignment::Left},
                  {QStringLiteral("R1"), {}, 1, HFAlignment::Right},
                  {QStringLiteral("C1"), {}, 1, HFAlignment::Center}};
    band.mirrorPosition = true;
    std::vector<BandRow> odd = bandRows(band, 1);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].lineNumber, 1);
    EXPECT_EQ(odd[0].items[0].alignment, HFAlignment::Right);
    EXPECT_EQ(odd[1].items[0].alignment, HFAlignment::Left);
    std::vector<BandRow> even = bandRows(band, 2);
    EXPECT_EQ(even[0].items[0].alignment, HFAlignment::Left);
    EXPECT_EQ(even[0].items[1].alignment, HFAlignment::Center);
    EXPECT_EQ(even[1].items[0].alignment, HFAlignment::Right);
}
