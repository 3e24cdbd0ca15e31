/*
 * Tests the text measures behind the word count, date and time insertion and color value commands.
 * Word counting runs on UTF-8 bytes and returns 64-bit counts that a message text is built from.
 * Date and time texts are built for a given QLocale, and a switch turned on by
 * useInsertedShortDate changes which short date programShortDate uses. Colors are stored with red
 * in the lowest byte and are formatted and parsed in decimal, "$" hexadecimal or HTML form.
 */
#include "editing/core/text_measures.h"

#include <gtest/gtest.h>

namespace cm {
namespace {

TEST(TextMeasures, WordCount) {
    struct Case {
        const char* text;
        quint64 words, chars;
    } cases[] = {
        {"", 0, 0}, {" two  words\r\n", 2, 8}, {"tab\tjoins", 1, 9}, {"a\r\nb\nc\rd", 4, 4}, {"caf\xc3\xa9 ok", 2, 6},
    };
    for (const auto& c : cases) {
        const WordCount n = countWords(c.text);
        EXPECT_EQ(n.words, c.words) << c.text;
        EXPECT_EQ(n.characters, c.chars) << c.text;
    }
    // The message puts the counts after tabs and joins the two lines with CRLF.
    EXPECT_EQ(wordCountMessage({2, 8}), QStringLiteral("Words: \t\t\t2\r\nNon-space characters: \t8"));
    // Counts past 16 bits do not wrap.
    const std::string many(200000, 'x');
    std::string spaced;
    for (int i = 0; i < 70000; ++i)
        spaced += "a ";
    EXPECT_EQ(countWords(many).characters, 200000u);
    // 70000 "a " pairs give 70000 words.
    EXPECT_EQ(countWords(spaced).words, 70000u);
}

TEST(TextMeasures, DateTimeTexts) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime when(QDate(2024, 12, 11), QTime(14, 5, 32));
    // The long text uses a two-digit 12-hour clock, then weekday, month name, day and year;
    // midnight shows as 12 AM.
    EXPECT_EQ(dateTimeLongText(when, english), QStringLiteral("02:05 PM, Wednesday, December 11, 2024"));
    EXPECT_EQ(dateTimeLongText(QDateTime(QDate(2024, 1, 2), QTime(0, 7)), english),
              QStringLiteral("12:07 AM, Tuesday, January 2, 2024"));
    // The plain text is the time with seconds, then a space and the locale's short date with a
    // four-digit year.
    EXPECT_TRUE(dateTimeText(when, english).endsWith(QStringLiteral(" 12/11/2024")))
        << qPrintable(dateTimeText(when, english));
    EXPECT_TRUE(dateTimeText(when, english).startsWith(QStringLiteral("2:05:32")))
        << qPrintable(dateTimeText(when, english));
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(dateTimeText(when, german).endsWith(QStringLiteral(" 12.11.2024")))
        << qPrintable(dateTimeText(when, german));

    // The switch is off at the start; once useInsertedShortDate is called, programShortDate gives
    // month, day and year with the locale's separator, so the German text differs from the one
    // before.
    EXPECT_FALSE(insertedShortDateInUse());
    const QString before = programShortDate(QDate(2024, 12, 11), german);
    useInsertedShortDate();
    EXPECT_EQ(programShortDate(QDate(2024, 12, 11), german), QStringLiteral("12.11.2024"));
    EXPECT_NE(before, QStringLiteral("12.11.2024"));
}

// A short date with no separator mark ("22 Nov 2000" under C) gives ISO 8601,
// never a row of bare numbers.
TEST(TextMeasures, InsertedShortDateFormatByLocale) {
    const struct {
        QLocale locale;
        const char* format;
    } cases[] = {
        {QLocale::c(), "yyyy-MM-dd"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "MM'/'dd'/'yyyy"},
        {QLocale(QLocale::German, QLocale::Germany), "MM'.'dd'.'yyyy"},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), "MM'-'dd'-'yyyy"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "MM'/'dd'/'yyyy"}, // direction marks skipped
    };
    // shortDateFormat keeps the locale's separator, quoted as a literal, but always orders month,
    // day and four-digit year.
    for (const auto& c : cases)
        EXPECT_EQ(shortDateFormat(c.locale), QLatin1String(c.format)) << qPrintable(c.locale.name());
    const QDateTime when(QDate(2026, 12, 13), QTime(9, 5, 32));
    EXPECT_TRUE(dateTimeText(when, QLocale::c()).endsWith(QStringLiteral(" 2026-12-13")))
        << qPrintable(dateTimeText(when, QLocale::c()));
}

TEST(TextMeasures, ColorTexts) {
    using M = ColorTextMode;
    // 32768 is 0x8000, so in HTML form its second byte becomes the green pair: "#008000".
    EXPECT_EQ(colorText(32768, M::Decimal), QStringLiteral("32768"));
    EXPECT_EQ(colorText(32768, M::Hexadecimal), QStringLiteral("$00008000"));
    EXPECT_EQ(colorText(32768, M::Html), QStringLiteral("#008000"));
    EXPECT_EQ(colorText(0x00CC8811, M::Html), QStringLiteral("#1188CC")); // red is the lowest byte
    EXPECT_EQ(parseColorText(QStringLiteral("#1188CC"), M::Html), 0x00CC8811u);
    // The "#" is optional and a fourth byte after the six digits is ignored, while too few digits
    // or a non-hex digit give no value.
    EXPECT_EQ(parseColorText(QStringLiteral("1188ccff"), M::Html), 0x00CC8811u);
    EXPECT_EQ(parseColorText(QStringLiteral("#12"), M::Html), std::nullopt);
    EXPECT_EQ(parseColorText(QStringLiteral("#GG0000"), M::Html), std::nullopt);
    EXPECT_EQ(parseColorText(QStringLiteral("$00FF00"), M::Hexadecimal), 0xFF00u);
    EXPECT_EQ(parseColorText(QStringLiteral("255"), M::Decimal), 255u);
    // Decimal mode also accepts "$" hexadecimal.
    EXPECT_EQ(parseColorText(QStringLiteral("$ff"), M::Decimal), 255u);
    EXPECT_EQ(parseColorText(QStringLiteral("red"), M::Decimal), std::nullopt);
}

} // namespace
} // namespace cm
