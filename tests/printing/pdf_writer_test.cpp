#include "printing/core/pdf_writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace cm;

// Glyph ids are written as two raw bytes: those that end or escape a
// string must be escaped, and a CR must not be read as a line end.
TEST(PdfContent, GlyphBytesAreEscapedAndRunsContinueWithoutMoves) {
    PdfContent page;
    const quint32 tricky[] = {0x28, 0x29, 0x5C, 0x0D, 0x2829, 0x41};
    page.text(0, 10, 72, 700, tricky, 6, 36);
    const quint32 next[] = {0x41};
    page.text(0, 10, 108, 700, next, 1, 6); // where the last run ended: no move
    page.text(1, 10, 114, 700, next, 1, 6); // another font
    page.text(1, 10, 72, 688, next, 1, 6);  // the next line
    EXPECT_EQ(page.bytes(), QByteArray("BT\n/F0 10 Tf\n72 700 Td\n"
                                       "(\\0\\(\\0\\)\\0\\\\\\0\\r\\(\\)\\0A) Tj\n"
                                       "(\\0A) Tj\n"
                                       "/F1 10 Tf\n(\\0A) Tj\n"
                                       "0 -12 Td\n(\\0A) Tj\nET\n")
                                .replace("\\0", QByteArray(1, '\0')));
}

TEST(PdfWriter, PagesGoOutAsTheyComeAndTheTableFindsEveryObject) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("a (title)"));
    ASSERT_TRUE(writer.begin());
    PdfContent page;
    page.setFillColor(255, 0, 0);
    page.fillRect(0, 0, 10, 10);
    ASSERT_TRUE(writer.addPage(595, 842, page.bytes()));
    const qint64 afterPage = buffer.data().size();
    EXPECT_GT(afterPage, 100); // written before the end
    ASSERT_TRUE(writer.finish({}));
    const QByteArray pdf = buffer.data();
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    // Every offset in the table points at its object.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    for (int id = 1; id < count; ++id) {
        const qint64 offset = lines[2 + id].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(id) + " 0 obj")) << id;
    }
    EXPECT_EQ(pdf.mid(pdf.lastIndexOf("startxref\n") + 10).split('\n')[0].toLongLong(), xref);
}
