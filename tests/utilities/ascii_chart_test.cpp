/*
 * Tests the pure helpers behind the ASCII chart: cell geometry and hit testing, code labels,
 * control-code names, the code-to-character map, literal formatting, IniFile persistence of the
 * settings and parsing of the font size text.
 */
#include "utilities/core/ascii_chart.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(AsciiChart, GeometryAndHitTest) {
    // A width of 400 and a height of 21 + 16*20 + 20 give cells of 50 by 20, and cellRect(0) shows
    // the first row starting at y 25.
    ChartGeometry g{400, 21 + 16 * 20 + 20, 21, 20}; // cells 50 x 20
    EXPECT_EQ(g.cellWidth(), 50);
    EXPECT_EQ(g.cellHeight(), 20);
    EXPECT_EQ(g.cellRect(0), QRect(QPoint(0, 25), QPoint(49, 44)));
    EXPECT_EQ(g.cellRect(17), QRect(QPoint(50, 45), QPoint(99, 64)));
    struct Case {
        int x, y, index;
    };
    // Codes run down the columns first, so index = column*16 + row. For example, (60, 46) is
    // column 60/50 = 1 and row (46-25)/20 = 1, giving 17, and (399, 25) is column 7, row 0, giving
    // 112. Points above the first row, left of x 0, or at x 400 and beyond miss.
    for (const Case& c : {Case{0, 25, 0}, Case{399, 25, 112}, Case{399, 344, 127}, Case{0, 24, -1}, Case{10, 5, -1},
                          Case{400, 30, -1}, Case{0, 345, -1}, Case{60, 46, 17}, Case{-1, 30, -1}})
        EXPECT_EQ(g.hitTest(c.x, c.y), c.index) << c.x << "," << c.y;
    // A window too small for cells never divides by zero.
    ChartGeometry tiny{3, 10, 21, 20};
    // Cell sizes clamp to 1 pixel, so (2, 30) lands in column 2, row 5, which is index 37.
    EXPECT_EQ(tiny.cellWidth(), 1);
    EXPECT_EQ(tiny.cellHeight(), 1);
    EXPECT_EQ(tiny.hitTest(2, 30), 5 + 16 * 2);
}

TEST(AsciiChart, LabelsNamesAndCharacters) {
    EXPECT_EQ(chartCodeLabel(65, false), QStringLiteral("65"));
    // Hex labels are two uppercase digits; decimal labels are plain numbers.
    EXPECT_EQ(chartCodeLabel(10, true), QStringLiteral("0A"));
    EXPECT_EQ(chartCodeLabel(255, true), QStringLiteral("FF"));
    EXPECT_EQ(controlCodeAbbreviation(0), QStringLiteral("NUL"));
    EXPECT_EQ(controlCodeAbbreviation(31), QStringLiteral("US"));
    EXPECT_EQ(controlCodeName(15), QStringLiteral("Shift in"));
    EXPECT_EQ(controlCodeName(16), QStringLiteral("Delete"));
    EXPECT_EQ(controlCodeName(23), QStringLiteral("End Block"));
    EXPECT_EQ(controlCodeName(28), QStringLiteral("Form Separator"));
    EXPECT_TRUE(controlCodeName(32).isEmpty());
    // Code 128 maps to U+20AC, while 0x81 and 200 keep their own code points.
    EXPECT_EQ(chartCharacter(128), QChar(0x20AC));
    EXPECT_EQ(chartCharacter(0x81), QChar(0x81));
    EXPECT_EQ(chartCharacter(200), QChar(0xC8));
    EXPECT_EQ(chartCharacter(65), QChar('A'));
}

TEST(AsciiChart, LiteralsInDecimalAndHex) {
    const QString chars = QStringLiteral("A\t\n") + chartCharacter(255) + chartCharacter(128);
    // Hex literals use #$, lowercase digits and no leading zeros; decimal literals use # alone.
    EXPECT_EQ(chartLiterals(chars, true), QStringLiteral("#$41#$9#$a#$ff#$80"));
    EXPECT_EQ(chartLiterals(chars, false), QStringLiteral("#65#9#10#255#128"));
    EXPECT_EQ(chartLiterals(QString(), false), QString());
}

TEST(AsciiChart, SettingsRoundTripWithEscapedText) {
    AsciiChartSettings s;
    s.fontSize = 12;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.fontBase = 128;
    s.showHex = true;
    s.clickClose = false;
    s.text = QStringLiteral("a\r\nb\\n") + QChar(0);
    IniFile ini;
    saveAsciiChartSettings(s, ini);
    const QByteArray text = ini.toText();
    EXPECT_TRUE(text.contains("[ASCII Chart]\r\nFont Size=12\r\n"));
    // CR, LF, backslash and NUL are written as escapes so the value stays on one line.
    EXPECT_TRUE(text.contains("Edit Display Text=a\\r\\nb\\\\n\\0\r\n"));
    EXPECT_TRUE(text.contains("ClickClose=0\r\n"));
    // Saving writes all ten keys, in this order.
    EXPECT_EQ(ini.keys(QStringLiteral("ASCII Chart")),
              (QStringList{"Font Size", "Font Name", "Font Base", "Show Font Palette", "Show Hex", "Zoom Font Size",
                           "Edit Display Text", "Show Hint", "AutoClearText", "ClickClose"}));
    AsciiChartSettings back;
    loadAsciiChartSettings(back, IniFile::fromText(text));
    EXPECT_EQ(back, s);
    // Defaults when nothing is stored; the font name stays empty (the system font).
    AsciiChartSettings fresh;
    loadAsciiChartSettings(fresh, IniFile());
    EXPECT_EQ(fresh, AsciiChartSettings());
    EXPECT_TRUE(fresh.fontName.isEmpty());
}

TEST(AsciiChart, FontSizeText) {
    struct Case {
        const char* text;
        int size;
    };
    // 5 and 25 fall outside the accepted sizes and give -1; text that is not a number, empty text
    // included, gives 8.
    for (const Case& c : {Case{"12", 12}, Case{"25", -1}, Case{"5", -1}, Case{"abc", 8}, Case{"", 8}, Case{"20", 20}})
        EXPECT_EQ(chartFontSizeFromText(QLatin1String(c.text)), c.size) << c.text;
}
