/*
 * Tests convertBinaryFormToText on a hand-built binary form stream, with and without a resource
 * header in front. FormWriter appends the typed bytes, and sampleForm builds one form covering
 * each value kind plus a child object. withResourceHeader prefixes a header whose last four bytes
 * give the body length. The converter must produce the indented text form. On damaged, textual or
 * deeply nested input it must return false without touching the output string.
 */
#include "platform/highlight/form_converter.h"

#include <gtest/gtest.h>
#include <QtEndian>

using namespace cm;

namespace {

// Builds the typed stream of a small form.
struct FormWriter {
    QByteArray d;
    void byte(int b) { d += char(b); }
    void str(const QByteArray& s) {
        // Strings are prefixed by a one-byte length, so a name longer than 255 bytes cannot be
        // written here.
        byte(int(s.size()));
        d += s;
    }
    void i32(qint32 v) {
        char b[4];
        // Little-endian, so 3 becomes the bytes 03 00 00 00.
        qToLittleEndian(v, b);
        d.append(b, 4);
    }
};

QByteArray sampleForm() {
    FormWriter w;
    w.d = "TPF0";
    w.str("TForm1");
    w.str("Form1");
    w.str("Left");
    w.byte(3); // Int16
    // Int16 little-endian: C0 00 reads as 0x00C0, the 192 expected in the text.
    w.byte(0xC0);
    w.byte(0x00);
    w.str("Caption");
    w.byte(6); // String
    w.str("It's \xE9t\xE9");
    w.str("Font.Style");
    w.byte(11); // Set
    w.str("fsBold");
    // The empty name ends the set's member names.
    w.str("");
    w.str("Visible");
    w.byte(9); // True
    w.str("Lines.Strings");
    // A list holds values until a zero byte: here the string "a" and the Int8 0xFF, which reads
    // back as -1.
    w.byte(1); // List
    w.byte(6);
    w.str("a");
    w.byte(2); // Int8
    w.byte(0xFF);
    w.byte(0);
    w.str("Data");
    w.byte(10); // Binary
    w.i32(3);
    w.d += QByteArray("\x01\xAB\x00", 3);
    w.byte(0);        // end of properties
    w.str("TButton"); // child object
    w.str("OK");
    w.str("Items");
    w.byte(14); // Collection
    w.byte(1);  // item (a list marker)
    w.str("Width");
    w.byte(2);
    w.byte(40);
    w.byte(0); // end of item
    w.byte(0); // end of collection
    w.byte(0); // end of properties
    w.byte(0); // no children
    w.byte(0); // end of children of Form1
    return w.d;
}

QByteArray withResourceHeader(const QByteArray& body) {
    QByteArray h("\xFF\x0A\x00", 3);
    h += "TFORM1";
    h += '\0';
    h += QByteArray("\x30\x10", 2);
    char size[4];
    // A four-byte little-endian body length, which lets a header that claims more than follows
    // count as damage.
    qToLittleEndian(qint32(body.size()), size);
    h.append(size, 4);
    return h + body;
}

} // namespace

TEST(FormConverter, BinaryFormBecomesText) {
    QString text;
    // The byte E9 comes out as U+00E9, and the embedded quote is doubled inside the quoted text.
    ASSERT_TRUE(convertBinaryFormToText(withResourceHeader(sampleForm()), &text));
    EXPECT_EQ(text.toStdString(),
              "object Form1: TForm1\n"
              "  Left = 192\n"
              "  Caption = 'It''s \u00e9t\u00e9'\n"
              "  Font.Style = [fsBold]\n"
              "  Visible = True\n"
              "  Lines.Strings = (\n"
              "    'a'\n"
              "    -1)\n"
              "  Data = {\n"
              "    01AB00}\n"
              "  object OK: TButton\n"
              "    Items = <\n"
              "      item\n"
              "        Width = 40\n"
              "      end>\n"
              "  end\n"
              "end\n");
    // Without the resource header too.
    QString bare;
    ASSERT_TRUE(convertBinaryFormToText(sampleForm(), &bare));
    EXPECT_EQ(bare, text);
}

TEST(FormConverter, TextOrDamagedFormsAreRefusedAndOutputKept) {
    const QByteArray full = withResourceHeader(sampleForm());
    const QByteArray inputs[] = {
        QByteArray("object Form1: TForm1\r\nend\r\n"),
        QByteArray(),
        full.left(full.size() - 1), // truncated
        full.left(30),              // header says more than there is
        QByteArray("TPF0\x06TForm1\x05"
                   "Form1\x04Left\x63",
                   22),                    // unknown value type
        QByteArray("\xFF\x0A\x00NAME", 7), // header without end
    };
    for (const QByteArray& in : inputs) {
        // Each input starts from "kept", showing that a failed conversion neither clears nor
        // partly fills the output.
        QString out = "kept";
        EXPECT_FALSE(convertBinaryFormToText(in, &out)) << in.toHex().toStdString();
        EXPECT_EQ(out, "kept");
    }
}

TEST(FormConverter, DeepNestingIsRefused) {
    QByteArray d =
        "TPF0\x06TForm1\x05"
        "Form1";
    // One list is opened and then nested 100000 times; the conversion is expected to return false
    // rather than crash.
    d += "\x01X";
    for (int i = 0; i < 100000; ++i)
        d += '\x01'; // lists inside lists
    QString out;
    EXPECT_FALSE(convertBinaryFormToText(d, &out));
}
