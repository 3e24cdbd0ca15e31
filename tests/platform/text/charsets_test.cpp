/*
 * Tests the ANSI and OEM single-byte character tables through their byte-to-Unicode and
 * Unicode-to-byte conversions.
 */
#include "platform/text/charsets.h"

#include <gtest/gtest.h>

namespace {

TEST(Charsets, EveryByteRoundTripsThroughBothTables) {
    for (int b = 0; b < 256; ++b) {
        uchar back = 0;
        // Every byte maps to a character that maps back to the same byte, so each table is
        // one-to-one over all 256 values.
        ASSERT_TRUE(cm::unicodeToAnsi(cm::ansiToUnicode(uchar(b)).unicode(), &back)) << b;
        EXPECT_EQ(back, b);
        ASSERT_TRUE(cm::unicodeToOem(cm::oemToUnicode(uchar(b)).unicode(), &back)) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(Charsets, KnownCharacters) {
    struct Case {
        uchar byte;
        char16_t ansi;
        char16_t oem;
    };
    const Case cases[] = {
        {0x41, u'A', u'A'},     {0x00, 0x0000, 0x0000}, {0x7F, 0x007F, 0x007F}, {0x80, 0x20AC, 0x00C7},
        {0x81, 0x0081, 0x00FC}, {0x8D, 0x008D, 0x00EC}, {0x8F, 0x008F, 0x00C5}, {0x90, 0x0090, 0x00C9},
        {0x9D, 0x009D, 0x00D8}, {0x9F, 0x0178, 0x0192}, {0xA0, 0x00A0, 0x00E1}, {0xB0, 0x00B0, 0x2591},
        {0xD5, 0x00D5, 0x0131}, {0xE9, 0x00E9, 0x00DA}, {0xFF, 0x00FF, 0x00A0},
    };
    // Fixed entries of each table are compared one by one.
    for (const Case& c : cases) {
        EXPECT_EQ(cm::ansiToUnicode(c.byte).unicode(), c.ansi) << int(c.byte);
        EXPECT_EQ(cm::oemToUnicode(c.byte).unicode(), c.oem) << int(c.byte);
    }
}

TEST(Charsets, CharactersWithoutAnImageAreRefused) {
    uchar b = 0x55;
    EXPECT_FALSE(cm::unicodeToAnsi(0x0080, &b)); // C1 control not among the five kept
    EXPECT_FALSE(cm::unicodeToAnsi(0x2591, &b)); // box drawing is OEM only
    // The input is a full code point, so values above 0xFFFF are accepted as input and refused
    // here.
    EXPECT_FALSE(cm::unicodeToAnsi(0x1F600, &b));
    EXPECT_FALSE(cm::unicodeToOem(0x20AC, &b));
    EXPECT_EQ(b, 0x55); // untouched on failure
    // A character refused by one table can still succeed in the other.
    ASSERT_TRUE(cm::unicodeToOem(0x2591, &b));
    EXPECT_EQ(b, 0xB0);
    ASSERT_TRUE(cm::unicodeToAnsi(0x20AC, &b));
    EXPECT_EQ(b, 0x80);
}

} // namespace
