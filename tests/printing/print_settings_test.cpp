/*
 * Checks that PrintSettings survive a save to an IniFile and a reload from that file's text, and
 * that missing or malformed keys leave the defaults in place. It also checks that margins format
 * and parse in each unit and locale, and that stored colours turn into HTML notation. Saving
 * writes a fixed list of keys under the "Settings" section, and restoring reads the text form, as
 * a later start of the program would.
 */
#include "printing/core/print_settings.h"
#include "platform/storage/ini_file.h"
#include "printing/core/print_settings_io.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(PrintSettings, RoundTripThroughSettingsFile) {
    PrintSettings s;
    s.margins.unit = MarginUnit::Inches;
    s.margins.mm[MarginLeft] = 12.7;
    s.margins.mm[MarginHFInternalMargin] = 1.0 / 3.0;
    s.margins.mirror = true;
    s.lineNumbers = true;
    s.wrap = false;
    s.colors = false;
    // The title mixes commas, semicolons, a percent sign and a line break, so the equality after
    // the reload shows these come back unchanged.
    s.title = QStringLiteral("/tmp/a,b;c%d\r\nx.cpp");
    s.font = QStringLiteral("Monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1");
    s.header.items = {{QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$"), QStringLiteral("Arial,12,-1,5,700,0,0,0,0,0"),
                       1, HFAlignment::Right},
                      {QStringLiteral("$TITLE$"), QStringLiteral("Serif,8"), 1, HFAlignment::Left},
                      {QString::fromUtf8("Zürich, 3%"), defaultBandFont(), 2, HFAlignment::Center}};
    s.header.lineColor = 0x0000FF;
    s.footer.mirrorPosition = true;
    s.footer.frameTypes = FrameBox;

    IniFile ini;
    savePrintSettings(s, ini);
    // The keys written are exactly printSettingsKeys(), in that order, and the next line pins
    // their number at 19.
    EXPECT_EQ(ini.keys(QStringLiteral("Settings")), printSettingsKeys());
    EXPECT_EQ(printSettingsKeys().size(), 19);
    // Through the file's text, as the program reads it at the next start.
    PrintSettings back;
    restorePrintSettings(back, IniFile::fromText(ini.toText()));
    EXPECT_EQ(back, s);
    // Numbers are written in the C locale, colours as 0x00BBGGRR decimals.
    EXPECT_TRUE(ini.readString(QStringLiteral("Settings"), QStringLiteral("SynEditPrint_Margins"))
                    .startsWith(QStringLiteral("in,12.7,15,25,25,0,15,15,2,2,0.33333")));
    // 16777215 is 0xFFFFFF written in decimal.
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("SynEditPrint_Color")),
              QStringLiteral("16777215"));
}

TEST(PrintSettings, MissingOrBrokenKeysKeepDefaults) {
    const IniFile ini = IniFile::fromText(
        "[Settings]\nSynEditPrint_Margins=mm,1,2\n"
        "SynEditPrint_Header=x,notanumber,0,0,0\nSynEditPrint_Wrap=0\n");
    PrintSettings s;
    restorePrintSettings(s, ini);
    PrintSettings expected;
    expected.wrap = false;
    EXPECT_EQ(s, expected);
    // The default frames differ between the bands: the header gets a shaded box and the footer a
    // line.
    EXPECT_EQ(s.header.frameTypes, FrameBox | FrameShaded);
    EXPECT_EQ(s.footer.frameTypes, FrameLine);
}

TEST(PrintSettings, MarginsFormatAndParseInEachUnit) {
    struct Case {
        double mm;
        MarginUnit unit;
        const char* text;
    };
    // Worked values: 25 mm is 2.5 cm, 25.4 mm is 1 inch or 1000 thousandths, and 25 mm is
    // 0.984251969 inches, shown to nine significant digits. Each text must parse back to within
    // 1e-6 mm.
    const Case cases[] = {
        {25, MarginUnit::Millimeters, "25"},       {25, MarginUnit::Centimeters, "2.5"},
        {25.4, MarginUnit::Inches, "1"},           {25.4, MarginUnit::Thousandths, "1000"},
        {0.5, MarginUnit::Millimeters, "0.5"},     {25, MarginUnit::Inches, "0.984251969"},
        {2540, MarginUnit::Thousandths, "100000"}, {0, MarginUnit::Inches, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMargin(c.mm, c.unit, QStringLiteral("C")), QLatin1String(c.text)) << c.text;
        double mm = -1;
        ASSERT_TRUE(parseMargin(QLatin1String(c.text), c.unit, &mm, QStringLiteral("C")));
        EXPECT_NEAR(mm, c.mm, 1e-6);
    }
    // The locale's decimal separator; the other one, group separators and junk are refused.
    EXPECT_EQ(formatMargin(2.5, MarginUnit::Millimeters, QStringLiteral("de_DE")), QStringLiteral("2,5"));
    // Large numbers get no group separator, so 25400 is written as "25400", not "25.400".
    EXPECT_EQ(formatMargin(25400, MarginUnit::Millimeters, QStringLiteral("de_DE")), QStringLiteral("25400"));
    double mm = 0;
    EXPECT_TRUE(parseMargin(QStringLiteral("2,5"), MarginUnit::Centimeters, &mm, QStringLiteral("de_DE")));
    EXPECT_DOUBLE_EQ(mm, 25);
    // Under de_DE the dot is refused both as a decimal point ("2.5") and as a group separator
    // ("1.000"). Empty text, letters and trailing units are refused too.
    for (const char* bad : {"2.5", "1.000", "", "abc", "5mm"})
        EXPECT_FALSE(parseMargin(QLatin1String(bad), MarginUnit::Millimeters, &mm, QStringLiteral("de_DE"))) << bad;
}

TEST(PrintSettings, HtmlColorSwapsBlueAndRed) {
    // Stored colours are 0x00BBGGRR and HTML wants #RRGGBB, so the low and high bytes swap. For
    // example, 0x00A5FF has red FF, green A5 and blue 00, and becomes #FFA500.
    EXPECT_EQ(htmlColor(0x0000FF), QStringLiteral("#FF0000"));
    EXPECT_EQ(htmlColor(0xFF0000), QStringLiteral("#0000FF"));
    EXPECT_EQ(htmlColor(0x00A5FF), QStringLiteral("#FFA500"));
}
