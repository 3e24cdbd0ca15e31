/*
 * Tests the text codec. decodeText detects a file's encoding and line endings and returns UTF-8
 * text plus a TextFormat, and encodeText writes UTF-8 back in a chosen encoding. The central
 * promise is that decoding and then encoding an unchanged file gives back its exact bytes. ANSI is
 * the fallback whenever the bytes are not valid in the detected encoding.
 */
#include "platform/text/text_codec.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const char* data, qsizetype size) {
    return QByteArray(data, size);
}
// sizeof minus one keeps the embedded NUL bytes that a C-string constructor would cut off, and
// drops only the terminator.
#define B(lit) bytes(lit, sizeof(lit) - 1)

TEST(TextCodec, UnchangedTextSavesByteIdentical) {
    QByteArray all256;
    for (int b = 0; b < 256; ++b)
        all256.append(char(b));
    struct Case {
        QByteArray file;
        const char* encoding;
        const char* endings;
    };
    // Malformed UTF-16 or UTF-8 files, such as odd lengths, lone surrogates, or overlong or
    // truncated sequences, are labelled ANSI; every byte has an ANSI image, so they still
    // round-trip.
    const Case cases[] = {
        {B(""), "UTF-8", "LF"},
        {B("abc\r\ndef\r\n"), "UTF-8", "CRLF"},
        {B("a\nb"), "UTF-8", "LF"}, // no final line break
        {B("a\rb\r"), "UTF-8", "CR"},
        {B("a\r\nb\nc\rd\r\n"), "UTF-8", "Mixed"},
        {B("x\0y\0\nz"), "UTF-8", "LF"}, // NUL bytes in text
        {B("caf\xC3\xA9 \xF0\x9F\x98\x80\n"), "UTF-8", "LF"},
        {B("\xEF\xBB\xBF"
           "caf\xC3\xA9\r\n"),
         "UTF-8 BOM", "CRLF"},
        {B("\xEF\xBB\xBF\xEF\xBB\xBF"
           "x"),
         "UTF-8 BOM", "LF"},
        {B("\xFF\xFEh\0i\0\r\0\n\0\x3D\xD8\x00\xDE\0\0"), "UTF-16 LE", "CRLF"},
        {B("\xFE\xFF\0h\0\xE9\0\n\xD8\x3D\xDE\x00"), "UTF-16 BE", "LF"},
        {B("\xFF\xFEh\0i"), "ANSI", "LF"}, // odd length
        {B("\xFF\xFE\x00\xDC"
           "a\0"),
         "ANSI", "LF"},                        // lone low surrogate
        {B("\xFE\xFF\xD8\x00"), "ANSI", "LF"}, // high surrogate at the end
        {B("mostly \xC3\xA9 UTF-8 but \xE9 here\r\n"), "ANSI", "CRLF"},
        {B("\xEF\xBB\xBF"
           "bom then \xFF"),
         "ANSI", "LF"},
        {B("\xC0\x80 overlong"), "ANSI", "LF"},
        {B("\xED\xA0\x80 surrogate"), "ANSI", "LF"},
        {B("\xF4\x90\x80\x80 too high"), "ANSI", "LF"},
        {B("cut \xE2\x82"), "ANSI", "LF"},
        {all256, "ANSI", "Mixed"},
    };
    for (const Case& c : cases) {
        cm::TextFormat format;
        const QByteArray utf8 = cm::decodeText(c.file, &format);
        EXPECT_TRUE(cm::isValidUtf8(utf8)) << c.file.toHex().toStdString();
        EXPECT_EQ(cm::encodingName(format.encoding), QString::fromLatin1(c.encoding)) << c.file.toHex().toStdString();
        EXPECT_EQ(cm::lineEndingName(format.lineEnding), QString::fromLatin1(c.endings))
            << c.file.toHex().toStdString();
        QByteArray back;
        // Encoding with the detected format must reproduce the original file, BOMs included.
        ASSERT_TRUE(cm::encodeText(utf8, format.encoding, &back)) << c.file.toHex().toStdString();
        EXPECT_EQ(back, c.file) << c.file.toHex().toStdString();
    }
}

TEST(TextCodec, DecodedContent) {
    cm::TextFormat format;
    EXPECT_EQ(cm::decodeText(B("\xFF\xFEh\0\xE9\0\x3D\xD8\x00\xDE"), &format), B("h\xC3\xA9\xF0\x9F\x98\x80"));
    // Bytes that are invalid as UTF-8 fall back to ANSI, and each byte becomes the UTF-8 form of
    // its table character.
    EXPECT_EQ(cm::decodeText(B("\x80\x81\xE9\x9F"), &format), B("\xE2\x82\xAC\xC2\x81\xC3\xA9\xC5\xB8"));
    EXPECT_EQ(format.encoding, cm::TextEncoding::Ansi);
    // Valid UTF-8 reaches the editor without a copy.
    const QByteArray big(1 << 20, 'a');
    // Comparing data pointers shows that valid UTF-8 input is returned sharing the same buffer.
    EXPECT_EQ(cm::decodeText(big, &format).constData(), big.constData());
}

TEST(TextCodec, NewLineFollowsTheMostFrequentStyle) {
    struct Case {
        QByteArray text;
        cm::LineEnding style;
        cm::LineEnding newLine;
    };
    // newLine takes the most frequent break style. Two CRLF against one LF gives CRLF, and two CR
    // against one CRLF gives CR. In "\n\r" the CR follows the LF and stands alone, which makes a
    // one-each tie that goes to LF.
    const Case cases[] = {
        {B("no breaks"), cm::LineEnding::LF, cm::LineEnding::LF},
        {B("a\r\nb\r\nc\n"), cm::LineEnding::Mixed, cm::LineEnding::CRLF},
        {B("a\rb\rc\r\n"), cm::LineEnding::Mixed, cm::LineEnding::CR},
        {B("a\r\nb\n"), cm::LineEnding::Mixed, cm::LineEnding::LF}, // tie: the platform's LF
        {B("\r"), cm::LineEnding::CR, cm::LineEnding::CR},
        {B("\n\r"), cm::LineEnding::Mixed, cm::LineEnding::LF},
    };
    for (const Case& c : cases) {
        cm::TextFormat format;
        cm::detectLineEndings(c.text, &format);
        EXPECT_EQ(format.lineEnding, c.style) << c.text.toHex().toStdString();
        EXPECT_EQ(format.newLine, c.newLine) << c.text.toHex().toStdString();
    }
    EXPECT_EQ(cm::lineBreakBytes(cm::LineEnding::CRLF), "\r\n");
}

TEST(TextCodec, EditedTextEncodesOrReportsWhatCannot) {
    const QByteArray text = B("\xE2\x82\xAC x \xE2\x9C\x93 y"); // "€ x ✓ y"
    QByteArray out;
    qsizetype bad = -1;
    EXPECT_FALSE(cm::encodeText(text, cm::TextEncoding::Ansi, &out, &bad));
    // bad is a byte offset. The euro sign takes bytes 0 to 2 and has an ANSI image, the spaces and
    // x take 3 to 5, and the check mark starting at 6 has none.
    EXPECT_EQ(bad, 6);
    // The final true puts a question mark in place of each unmappable character instead of
    // failing.
    ASSERT_TRUE(cm::encodeText(text, cm::TextEncoding::Ansi, &out, &bad, true));
    EXPECT_EQ(out, B("\x80 x ? y"));
    ASSERT_TRUE(cm::encodeText(text, cm::TextEncoding::Utf16BE, &out));
    EXPECT_EQ(out, B("\xFE\xFF\x20\xAC\0 \0x\0 \x27\x13\0 \0y"));
    ASSERT_TRUE(cm::encodeText(B("\xF0\x9F\x98\x80"), cm::TextEncoding::Utf16LE, &out));
    EXPECT_EQ(out, B("\xFF\xFE\x3D\xD8\x00\xDE"));
    ASSERT_TRUE(cm::encodeText(B("a"), cm::TextEncoding::Utf8Bom, &out));
    EXPECT_EQ(out, B("\xEF\xBB\xBF"
                     "a"));
    EXPECT_FALSE(cm::encodeText(B("ok \xFF"), cm::TextEncoding::Utf16LE, &out, &bad));
    // Invalid UTF-8 in the input is reported at its byte offset, here 3.
    EXPECT_EQ(bad, 3);
}

TEST(TextCodec, Utf8Validation) {
    struct Case {
        QByteArray data;
        bool valid;
    };
    // The cases probe the smallest and largest value of each sequence length, then overlong forms,
    // surrogates, values above U+10FFFF, stray continuation bytes, truncation (also after eight
    // ASCII bytes) and a bad continuation byte.
    const Case cases[] = {
        {B(""), true},
        {B("plain ascii text, long enough for the fast path"), true},
        {B("\xC2\x80"), true},
        {B("\xDF\xBF"), true},
        {B("\xE0\xA0\x80"), true},
        {B("\xEF\xBF\xBF"), true},
        {B("\xF0\x90\x80\x80"), true},
        {B("\xF4\x8F\xBF\xBF"), true},
        {B("\x80"), false},
        {B("\xC1\xBF"), false},
        {B("\xE0\x9F\xBF"), false},
        {B("\xED\xBF\xBF"), false},
        {B("\xF0\x8F\xBF\xBF"), false},
        {B("\xF5\x80\x80\x80"), false},
        {B("\xC3"), false},
        {B("12345678\xC3"), false},
        {B("\xE2\x28\xA1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cm::isValidUtf8(c.data), c.valid) << c.data.toHex().toStdString();
}

} // namespace
