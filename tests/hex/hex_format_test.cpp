/*
 * Checks the text formatting helpers that the editor and printer use: offset prefixes in each
 * style, digit order and grouping, whole dump lines, and how many lines fit on a page. Each test
 * calls the free functions directly with fixed inputs and compares exact strings or counts.
 */
#include "hex/core/hex_format.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(HexFormat, OffsetStylesFirstAndLastRowOf1000Bytes) {
    struct Case {
        TOffsetDisplayStyle style;
        int chars;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {odHexC, 6, "0x000:", "0x3E0:"}, {odHexGeneral, 6, "0000h:", "03E0h:"}, {odHexDelphi, 6, "$000d:", "$3E0d:"},
        {odDec, 4, "  0:", "992:"},      {odOctal, 8, "o 00000:", "o 01740:"},  {odNone, 0, " ", " "},
    };
    for (const Case& c : cases) {
        // 992 is the start of the last 16-byte row of 1000 bytes; 0x3E0 needs three digits plus 3
        // characters of prefix and separator, giving 6.
        const int chars = offsetChars(c.style, 992);
        EXPECT_EQ(chars, c.chars) << c.style;
        EXPECT_EQ(offsetText(c.style, 0, chars, QLatin1Char(':')), QLatin1String(c.first)) << c.style;
        EXPECT_EQ(offsetText(c.style, 992, chars, QLatin1Char(':')), QLatin1String(c.last)) << c.style;
    }
    // With no data the offset shrinks to a single digit.
    EXPECT_EQ(emptyOffsetText(odHexC, QLatin1Char(':')), QStringLiteral("0x0:"));
    EXPECT_EQ(emptyOffsetText(odNone, QLatin1Char(':')), QStringLiteral("   "));
    EXPECT_EQ(octalText(0), QStringLiteral("00"));
    EXPECT_EQ(octalText(8), QStringLiteral("010"));
    // Octal text keeps a leading zero: 255 is 377 in octal, shown as "0377".
    EXPECT_EQ(octalText(255), QStringLiteral("0377"));
    // 64-bit offsets do not wrap.
    EXPECT_EQ(offsetText(odHexC, qint64(0x1'0000'0000), offsetChars(odHexC, qint64(0x1'0000'0000)), QChar()),
              QStringLiteral("0x100000000"));
}

TEST(HexFormat, DigitsAndGroups) {
    EXPECT_EQ(digitChar(0x1F, 0, false), QChar('1'));
    EXPECT_EQ(digitChar(0x1F, 1, false), QChar('F'));
    // The third argument swaps which digit index 0 returns, giving 'F' before '1'.
    EXPECT_EQ(digitChar(0x1F, 0, true), QChar('F'));
    EXPECT_EQ(digitChar(0x1F, 1, true), QChar('1'));
    EXPECT_EQ(digitGroupParity(0, 2), 0);
    EXPECT_EQ(digitGroupParity(1, 2), 0);
    // With groups of two digits, digits 0 and 1 share group 0 and digit 2 opens group 1.
    EXPECT_EQ(digitGroupParity(2, 2), 1);
}

TEST(HexFormat, DumpLineWithGroupsAndCharField) {
    HexDumpFormat f;
    f.bytesPerLine = 4;
    f.bytesPerColumn = 2;
    f.memFieldSeparator = QLatin1Char(' ');
    f.offsetChars = 4;
    const char data[] = {0x41, 0x42};
    auto at = [&](qint64 p) { return uchar(data[p]); };
    const QString line = formatDumpLine(f, 0, 1, at);
    // The second column of this 4-byte line is empty, so its digits are padded with spaces, and
    // the character field is padded from "AB" to four characters.
    EXPECT_EQ(line, QStringLiteral("0x0:4142       AB  "));
    EXPECT_EQ(line.size(), 19);

    f.memFieldDisplay = odOctal;
    // In octal each byte takes four digits: 65 is "0101" and 66 is "0102".
    EXPECT_EQ(formatDumpLine(f, 0, 1, at), QStringLiteral("0x0:01010102 ") + QString(10, ' ') + QStringLiteral("AB  "));
    f.memFieldDisplay = odDec;
    f.displayCharField = false;
    f.offsetDisplay = odNone;
    EXPECT_EQ(formatDumpLine(f, 0, 1, at), QStringLiteral(" 65 66") + QString(9, ' '));
}

TEST(HexFormat, PageBreaking) {
    EXPECT_EQ(dumpLineHeight(10), 12);
    EXPECT_EQ(dumpLineHeight(2), 3); // 2.4 rounds to 2: one more
    // 120 pixels at 12 a line hold 10 lines; a header and a footer take two of them.
    EXPECT_EQ(dumpLinesPerPage(0, 120, 12, false, false), 10);
    EXPECT_EQ(dumpLinesPerPage(0, 120, 12, true, true), 8);
    // A page too small for header, footer and one line holds none: the
    // printer reports an error instead of looping.
    EXPECT_EQ(dumpLinesPerPage(0, 30, 12, true, true), 0);
    // A zero line height also yields no lines.
    EXPECT_EQ(dumpLinesPerPage(0, 30, 0, false, false), 0);
}
