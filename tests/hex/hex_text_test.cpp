// Hex text files and the text <-> hex switch conversions.
#include "hex/core/hex_text.h"
#include "hex/core/hex_switch.h"
#include "hex_test_util.h"

#include <QDir>
#include <QFile>

namespace cm {
namespace {

// Expected hex text, as a byte array of the literal's characters.
QByteArray hexText(const char* digits) {
    return QByteArray(digits);
}

// Each byte becomes two upper-case digits. With the swap flag each pair is reversed, so 0x0A gives
// A0 and 0x12 gives 21; empty input gives empty output.
TEST(HexTextFormat, ExportIsUpperCaseDigitPairsWithoutSeparators) {
    EXPECT_EQ(bytesToHexText(QByteArray("\x0A\xFF", 2), false), hexText("0AFF"));
    EXPECT_EQ(bytesToHexText(QByteArray("\x0A\xFF\x12", 3), true), hexText("A0FF21"));
    EXPECT_EQ(bytesToHexText({}, false), QByteArray());
}

// Any hex digit in either case counts and every other character is skipped. Pairs form across the
// skipped characters, so 0000: 4a-0F gives the bytes 00 00 4A 0F.
TEST(HexTextFormat, ImportTakesDigitsInEitherCaseAndSkipsTheRest) {
    struct Case {
        const char* text;
        bool swap;
        QByteArray bytes;
    } cases[] = {
        {"0a ff\r\n1", false, QByteArray("\x0A\xFF", 2)},                 // a final lone digit is dropped
        {"0000: 4a-0F ; x\tz", false, QByteArray("\x00\x00\x4A\x0F", 4)}, // offset digits count too
        {"A0ff21", true, QByteArray("\x0A\xFF\x12", 3)},
        {"g h i\n", false, QByteArray()},
        {"7", false, QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexTextToBytes(c.text, c.swap), c.bytes) << c.text;
}

// All 256 byte values, written and read back with the same nibble order.
TEST(HexTextFormat, EveryByteRoundTripsInBothNibbleOrders) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    for (bool swap : {false, true})
        EXPECT_EQ(hexTextToBytes(bytesToHexText(all, swap), swap), all);
}

TEST(HexTextFormat, FilesAreStreamedInPiecesAndAMissingFileReadsEmpty) {
    QTemporaryDir dir;
    const QString name = dir.filePath("out.hex");
    // Over one piece, so the streaming boundary is crossed.
    const QByteArray data = test::randomBytes((qint64(1) << 20) + 3, 7);
    const HexByteReader read = [&](qint64 pos, qint64 n, QByteArray* out, QString*) {
        *out = data.mid(pos, n);
        return true;
    };
    QString error;
    ASSERT_TRUE(saveHexTextFile(name, data.size(), read, false, &error)) << qPrintable(error);
    EXPECT_EQ(QFileInfo(name).size(), data.size() * 2);
    QByteArray back;
    ASSERT_TRUE(loadHexTextFile(name, false, &back, &error));
    EXPECT_EQ(back, data);

    back = "x";
    // A missing file counts as success and replaces whatever the output held with empty data.
    EXPECT_TRUE(loadHexTextFile(dir.filePath("none.hex"), false, &back, &error));
    EXPECT_TRUE(back.isEmpty());
}

TEST(HexTextFormat, AFailedReadOrWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath("keep.hex");
    ASSERT_TRUE(test::writeFile(name, "OLD"));
    // A reader that fails: the save must report false, pass the reader's error on, and leave the
    // existing file untouched.
    const HexByteReader failing = [](qint64, qint64, QByteArray*, QString* error) {
        *error = QStringLiteral("gone");
        return false;
    };
    QString error;
    EXPECT_FALSE(saveHexTextFile(name, 10, failing, false, &error));
    EXPECT_EQ(error, QStringLiteral("gone"));
    EXPECT_EQ(test::readFile(name), QByteArray("OLD"));

    const HexByteReader ok = [](qint64, qint64 n, QByteArray* out, QString*) {
        *out = QByteArray(n, 'a');
        return true;
    };
    // A folder that does not exist makes the save fail even with a working reader.
    EXPECT_FALSE(saveHexTextFile(dir.filePath("no/such/folder.hex"), 4, ok, false, &error));
}

// --- the switch -------------------------------------------------------------

QByteArray encoded(const QString& text, TextEncoding encoding) {
    // Encodes the UTF-8 form of the text; a failed encode is recorded as a test failure.
    QByteArray bytes;
    EXPECT_TRUE(encodeText(text.toUtf8(), encoding, &bytes));
    return bytes;
}

// Five encodings times three line breaks give fifteen cases. The detected format must match the
// one used, and text to hex to text to hex must reproduce the file.
TEST(HexSwitch, TextToHexToTextIsByteExactForEveryEncodingAndLineEnd) {
    const TextEncoding encodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE, TextEncoding::Ansi};
    const char* breaks[] = {"\n", "\r\n", "\r"};
    for (TextEncoding encoding : encodings) {
        for (const char* br : breaks) {
            const QString text = QString::fromUtf8("caf\u00e9 \u20ac1").append(br).append("x").append(br);
            const QByteArray file = encoded(text, encoding);
            TextFormat format;
            const QByteArray utf8 = decodeText(file, &format);
            ASSERT_EQ(format.encoding, encoding);
            SCOPED_TRACE(qPrintable(encodingName(encoding) + " " + lineEndingName(format.lineEnding)));

            const QByteArray hex = hexBytesFromText(utf8, format, ttAnsi);
            EXPECT_EQ(hex, file); // the hex view shows the file's bytes, BOM included
            const TextFromHex back = textFromHexBytes(hex, format);
            EXPECT_EQ(back.utf8, utf8);
            EXPECT_EQ(back.format.encoding, encoding);
            EXPECT_EQ(back.format.lineEnding, format.lineEnding);
            EXPECT_EQ(hexBytesFromText(back.utf8, back.format, ttAnsi), file);
        }
    }
}

TEST(HexSwitch, BytesInvalidInTheEncodingAreReadAsAnsiAndWrittenBack) {
    // Not UTF-8: the text is read as ANSI, so the same bytes go back.
    const QByteArray binary("\x7F\x45\x4C\x46\xFF\xFE\x81\x8D\x90\xC3\x28\n", 12);
    TextFormat utf8Format;
    const TextFromHex text = textFromHexBytes(binary, utf8Format);
    EXPECT_EQ(text.format.encoding, TextEncoding::Ansi);
    EXPECT_EQ(hexBytesFromText(text.utf8, text.format, ttAnsi), binary);

    // A UTF-16 document whose data lost its byte-order mark.
    TextFormat utf16;
    utf16.encoding = TextEncoding::Utf16LE;
    // The UTF-16LE format with only two bytes and no byte-order mark still goes back to the same
    // two bytes.
    EXPECT_EQ(hexBytesFromText(textFromHexBytes("ab", utf16).utf8, textFromHexBytes("ab", utf16).format, ttAnsi),
              QByteArray("ab"));
}

TEST(HexSwitch, NulIsKeptAndAnsiTextGoesThroughTheTranslation) {
    TextFormat ansi;
    ansi.encoding = TextEncoding::Ansi;
    // NUL bytes pass into the text unchanged.
    EXPECT_EQ(textFromHexBytes(QByteArray("\0A\0", 3), ansi).utf8, QByteArray("\0A\0", 3));
    // The byte-order mark is not part of the text; the following four bytes give A and a NUL.
    EXPECT_EQ(textFromHexBytes(QByteArray("\xFF\xFE"
                                          "A\0\0\0",
                                          6),
                               TextFormat{TextEncoding::Utf16LE})
                  .utf8,
              QByteArray("A\0", 2));

    // e acute (ANSI 0xE9) is 0x82 in code page 850; back, the byte is taken untranslated.
    const QByteArray hex = hexBytesFromText(QString(QChar(0xE9)).toUtf8(), ansi, ttDos8);
    EXPECT_EQ(hex, QByteArray("\x82"));
    EXPECT_EQ(textFromHexBytes(hex, ansi).utf8, QString(QChar(0x201A)).toUtf8()); // ANSI 0x82

    // A character ANSI cannot hold becomes '?', and the caller is told.
    bool substituted = false;
    // The optional flag reports that a substitution was made.
    EXPECT_EQ(hexBytesFromText(QString(QChar(0x4E2D)).toUtf8(), ansi, ttAnsi, &substituted), QByteArray("?"));
    EXPECT_TRUE(substituted);
}

} // namespace
} // namespace cm
