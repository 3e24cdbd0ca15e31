/*
 * Tests the byte translation tables the hex editor uses for ANSI, Mac, EBCDIC, OEM and ASCII
 * views. Each table maps single bytes both ways, and the range functions TranslateFromAnsi and
 * TranslateToAnsi apply them to buffers. The Mac table is a full permutation, while EBCDIC and OEM
 * leave some bytes without an image. On top of the tables, displayChar picks the character shown
 * for a byte and typedCharToByte the byte stored for a typed character.
 */
#include "hex/core/hex_charsets.h"

#include <gtest/gtest.h>

#include <set>

using namespace cm;

TEST(HexCharsets, MacTablesArePermutationsAndRoundTrip) {
    std::set<int> images;
    for (int b = 0; b < 256; ++b) {
        // The set of images reaching 256 entries proves macToAnsi is a permutation of the byte
        // range.
        images.insert(macToAnsi(uchar(b)));
        EXPECT_EQ(macToAnsi(ansiToMac(uchar(b))), b) << b;
        // Bytes below 128 are left unchanged by the Mac table.
        if (b < 128) {
            EXPECT_EQ(ansiToMac(uchar(b)), b);
        }
    }
    EXPECT_EQ(images.size(), 256u);
    // ANSI -> Mac -> ANSI over the whole byte range, through the range API.
    uchar all[256], mac[256], back[256];
    for (int b = 0; b < 256; ++b)
        all[b] = uchar(b);
    TranslateFromAnsi(ttMac, all, mac, 256);
    TranslateToAnsi(ttMac, mac, back, 256);
    EXPECT_EQ(0, memcmp(all, back, 256));
    EXPECT_EQ(ansiToMac(0xE9), 0x8E); // é
    EXPECT_EQ(macToAnsi(0xA5), 0x80); // listed entry
    EXPECT_EQ(macToAnsi(0x80), 0xC4); // Ä through Latin-1
    EXPECT_EQ(macToAnsi(0xCA), 0xA0); // no-break space
}

TEST(HexCharsets, EbcdicTableAsDefined) {
    const uchar hello[] = {0x48, 0x65, 0x6C, 0x6C, 0x6F};
    uchar e[5], back[5];
    // The range functions take a source and a destination buffer and a count.
    TranslateFromAnsi(ttEBCDIC, hello, e, 5);
    const uchar expected[] = {0xC8, 0x85, 0x93, 0x93, 0x96};
    EXPECT_EQ(0, memcmp(e, expected, 5));
    TranslateToAnsi(ttEBCDIC, e, back, 5);
    EXPECT_EQ(0, memcmp(back, hello, 5));

    // Exactly 92 EBCDIC bytes have a non-zero ANSI image; every other byte maps to 0.
    int mapped = 0;
    for (int b = 0; b < 256; ++b)
        mapped += ebcdicToAnsi(uchar(b)) != 0;
    EXPECT_EQ(mapped, 92);
    EXPECT_EQ(ebcdicToAnsi(0x4F), 0xFE);
    EXPECT_EQ(ebcdicToAnsi(0x51), '&');
    EXPECT_EQ(ansiToEbcdic('&'), 0x50);
    EXPECT_EQ(ansiToEbcdic(0xFE), 0x4F);
    // Line breaks, brackets, braces and the caret sign have no EBCDIC image and become 0.
    for (uchar c : {'\r', '\n', '[', ']', '^', '{', '}'})
        EXPECT_EQ(ansiToEbcdic(c), 0) << int(c);
}

TEST(HexCharsets, OemIsCodePage850WithFallback) {
    EXPECT_EQ(ansiToOem(0xE9), 0x82); // é
    EXPECT_EQ(oemToAnsi(0x82), 0xE9);
    EXPECT_EQ(ansiToOem('A'), 'A');
    EXPECT_EQ(ansiToOem(0x80), kNoImageByte); // € has no CP850 image
    EXPECT_EQ(oemToAnsi(0xC4), kNoImageByte); // box drawing has no ANSI image
}

TEST(HexCharsets, DisplayAndTyping) {
    const QChar mask('.');
    EXPECT_EQ(displayChar(ttAnsi, 0x41, true, mask), QChar('A'));
    // Control bytes and bytes the charset cannot show appear as the mask character; ASCII shows
    // nothing above 0x7F.
    EXPECT_EQ(displayChar(ttAnsi, 0x09, true, mask), mask);
    EXPECT_EQ(displayChar(ttAnsi, 0x80, true, mask), QChar(0x20AC));
    EXPECT_EQ(displayChar(ttDos8, 0x82, true, mask), QChar(0xE9));
    EXPECT_EQ(displayChar(ttASCII, 0x82, true, mask), mask);
    EXPECT_EQ(displayChar(ttEBCDIC, 0xC1, true, mask), QChar('A'));
    EXPECT_EQ(displayChar(ttEBCDIC, 0x00, false, mask), mask);
    EXPECT_EQ(displayChar(ttMac, 0x8E, true, mask), QChar(0xE9));

    EXPECT_EQ(typedCharToByte(ttAnsi, U'A'), 0x41);
    // A typed character comes back as -1 when it is a control character or has no byte in the
    // charset.
    EXPECT_EQ(typedCharToByte(ttAnsi, U'\t'), -1);
    EXPECT_EQ(typedCharToByte(ttAnsi, U'\u4E00'), -1);
    EXPECT_EQ(typedCharToByte(ttDos8, U'é'), 0x82);
    EXPECT_EQ(typedCharToByte(ttASCII, U'é'), -1);
    EXPECT_EQ(typedCharToByte(ttMac, U'é'), 0x8E);
    EXPECT_EQ(typedCharToByte(ttEBCDIC, U'A'), 0xC1);
    EXPECT_EQ(typedCharToByte(ttEBCDIC, U'['), -1);
}
