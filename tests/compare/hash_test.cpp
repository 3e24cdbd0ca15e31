/*
 * Checks the line hashing unit: Crc32 over raw bytes, LineHash over UTF-16 text with optional case
 * and blank folding, and LineInterner, which gives each distinct line an id. LineHash of plain
 * ASCII matches Crc32 of the same bytes. The interner tells apart lines whose hashes collide, so
 * equality rests on ids and not on hashes.
 */
#include "compare/core/hash_unit.h"

#include <gtest/gtest.h>

using namespace cm;

TEST(HashUnit, Crc32StandardValues) {
    EXPECT_EQ(Crc32("abc", 3), 0x352441C2u);
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    // A zero length reads no bytes, so the result is the CRC of empty input, 0.
    EXPECT_EQ(Crc32("abc", 0), 0u);
    EXPECT_EQ(LineHash(u"", false, false), 0u);
    EXPECT_EQ(LineHash(u"abc", false, false), 0x352441C2u);
}

TEST(HashUnit, OptionsFoldBlanksAndCase) {
    // With ignoreBlanks the run of spaces drops out entirely rather than shrinking to one space.
    EXPECT_EQ(LineHash(u"a  b", false, true), LineHash(u"ab", false, true));
    EXPECT_EQ(LineHash(u"a\tb", false, true), LineHash(u"ab", false, true));
    EXPECT_NE(LineHash(u"a  b", false, false), LineHash(u"ab", false, false));
    EXPECT_EQ(LineHash(u"ABC", true, false), LineHash(u"abc", true, false));
    EXPECT_NE(LineHash(u"ABC", false, false), LineHash(u"abc", false, false));
    EXPECT_EQ(LineHash(u"ÉTÉ", true, false), LineHash(u"été", true, false));
    // Only TAB and SPACE are blanks.
    EXPECT_NE(LineHash(u"a\u00A0b", false, true), LineHash(u"ab", false, true));
    EXPECT_NE(LineHash(u"a\vb", false, true), LineHash(u"ab", false, true));
}

TEST(HashUnit, InternerSeparatesLinesWithEqualCrc) {
    // Different lines with the same CRC-32 must not count as equal.
    ASSERT_EQ(LineHash(u"plumless", false, false), LineHash(u"buckeroo", false, false));
    LineInterner interner(false, false);
    EXPECT_NE(interner.intern("plumless"), interner.intern("buckeroo"));
    EXPECT_EQ(interner.intern("x"), interner.intern("x"));
    EXPECT_NE(interner.intern("x"), interner.intern("y"));

    LineInterner folding(true, true);
    EXPECT_EQ(folding.intern("A b"), folding.intern("ab"));
    EXPECT_EQ(folding.distinctCount(), 1u);
}
