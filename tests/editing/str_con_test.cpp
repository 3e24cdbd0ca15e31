// The string functions of the text transformations.
#include "editing/core/str_con.h"
#include "platform/text/charsets.h"

#include <gtest/gtest.h>

namespace cm {

namespace {
using Fn = QString (*)(const QString&);
// One row of a table test: a function and its input and expected output as UTF-16 literals; the
// strip cases leave the input empty because they all run on one shared text.
struct Case {
    Fn fn;
    const char16_t* in;
    const char16_t* out;
};
} // namespace

TEST(StrCon, CaseTablesChangeOnlyAsciiLettersOfTheAnsiSet) {
    // Each of the 256 ANSI bytes is tried as a one-character string; only a-z and A-Z may change,
    // by exactly 32, and every other character must come back unchanged.
    for (int b = 0; b < 256; ++b) {
        const QString c(ansiToUnicode(uchar(b)));
        const bool lowerLetter = b >= 'a' && b <= 'z', upperLetter = b >= 'A' && b <= 'Z';
        EXPECT_EQ(StrUpperCase(c), lowerLetter ? QString(QChar(b - 32)) : c) << b;
        EXPECT_EQ(StrLowerCase(c), upperLetter ? QString(QChar(b + 32)) : c) << b;
    }
    // Letters outside ASCII and a character outside the BMP pass through unchanged while the ASCII
    // letters beside them change, so surrogate pairs are not split.
    EXPECT_EQ(StrUpperCase(QStringLiteral("stra\u00DFe \u00C4pfel \U0001F600x")),
              QStringLiteral("STRA\u00DFE \u00C4PFEL \U0001F600X"));
}

TEST(StrCon, Cases) {
    // Name case capitalises after a space, digit, apostrophe, hyphen or non-ASCII letter and after
    // a Mc or Mac prefix, even inside "machine"; title case lowers small words such as "of", "the"
    // and "and" but never the first word.
    const Case cases[] = {
        {StrNameCase, u"JOHN SMITH", u"John Smith"},
        {StrNameCase, u" john", u" John"},
        {StrNameCase, u"3rd street", u"3Rd Street"},
        {StrNameCase, u"mcdonald", u"McDonald"},
        {StrNameCase, u"MACDONALD", u"MacDonald"},
        {StrNameCase, u"o'brien-smith jr.", u"O'Brien-Smith Jr."},
        {StrNameCase, u"mary-jane", u"Mary-Jane"},
        {StrNameCase, u"machine mack mac mc", u"MacHine MacK Mac Mc"},
        {StrNameCase, u"jos\u00E9 luis", u"Jos\u00E9 Luis"},
        {StrNameCase, u"jos\u00E9phine", u"Jos\u00E9Phine"},
        {StrNameCase, u"x", u"X"},
        {StrNameCase, u"", u""},
        {StrSentenceCase, u"HELLO. WORLD", u"Hello. world"},
        {StrSentenceCase, u" hello", u" hello"},
        {StrTitleCase, u"THE LORD OF THE RINGS", u"The Lord of the Rings"},
        {StrTitleCase, u"a b", u"A B"},
        {StrTitleCase, u"after the storm and before dawn", u"After the Storm and before Dawn"},
        {StrTitleCase, u"it's the cat's toy", u"It's the Cat's Toy"},
        {StrTitleCase, u"theory of everything", u"Theory of Everything"},
        {StrTitleCase, u"q", u"Q"},
        {StrTitleCase, u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << qPrintable(QString::fromUtf16(c.in));
}

TEST(StrCon, StripsKeepOrderAndJoinLines) {
    // The "N" variants keep only the named class and drop everything else, line breaks included;
    // the plain variants remove that class. The non-ASCII letter counts as neither letter nor
    // digit.
    const QString text = QStringLiteral("a1 B2-\u00E9\r\nz9_");
    const Case cases[] = {
        {StrStripNNumeric, u"", u"129"},
        {StrStripNumeric, u"", u"a B-\u00E9\r\nz_"},
        {StrStripAlphabetical, u"", u"1 2-\u00E9\r\n9_"},
        {StrStripNAlphabetical, u"", u"aBz"},
        {StrStripAlphanumeric, u"", u" -\u00E9\r\n_"},
        {StrStripNAlphanumeric, u"", u"a1B2z9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(text), QString::fromUtf16(c.out));
    // Only digits and the first decimal mark survive: with '.', "-1.234,5e3 kg." keeps 1 . 2 3 4 5
    // 3, giving "1.23453"; the sign, the comma, the 'e' and the final dot go.
    EXPECT_EQ(StrStripNFloat(QStringLiteral("-1.234,5e3 kg."), QLatin1Char('.')), QStringLiteral("1.23453"));
    EXPECT_EQ(StrStripNFloat(QStringLiteral("-1.234,5e3 kg."), QLatin1Char(',')), QStringLiteral("1234,53"));
    EXPECT_EQ(StrStripNNumeric(QString()), QString());
}

TEST(StrCon, ReplaceAllNeitherOverlapsNorRescans) {
    // Matches are replaced left to right without overlap ("aaaa" gives "bb"), the inserted text is
    // not searched again ("aaa" gives six a's), an empty pattern changes nothing and matching is
    // case-sensitive.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* out;
    } cases[] = {
        {"$FILENAME", "$FILE", "x", "xNAME"}, {"aaaa", "aa", "b", "bb"},
        {"aaa", "a", "aa", "aaaaaa"},         {"abc", "", "x", "abc"},
        {"Abc abc", "abc", "-", "Abc -"},     {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrReplaceAll(QString::fromLatin1(c.text), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
                  QString::fromLatin1(c.out))
            << c.text;
}

} // namespace cm
