// The PDF file written directly beside the same pages painted through Qt,
// and the font subsets it embeds.
#include "printing/core/font_subset.h"
#include "printing/ui/print_engine.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cm;

namespace {

// Waits up to 60 seconds and returns stdout and stderr together, so tool errors show up in
// assertion messages. A run that does not finish yields "<failed>".
QByteArray run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return "<failed>";
    return p.readAllStandardOutput() + p.readAllStandardError();
}

// A highlighted sample: a bold keyword, coloured strings on a background,
// an italic comment, characters outside ASCII and a tab.
PrintSource sample() {
    PrintSource src;
    src.font = QFont(QStringLiteral("Courier New"), 10);
    // Each attribute gives a name, a role, a foreground colour, a background colour (kColorNone
    // for none) and a style. Tokens refer to these attributes by their index.
    src.attributes = {{QStringLiteral("Reserved Word"), Role::Keyword, 0x800000, kColorNone, StyleBold},
                      {QStringLiteral("String"), Role::String, 0x0000C0, 0xE0FFFF, 0},
                      {QStringLiteral("Comment"), Role::Comment, 0x008000, kColorNone, StyleItalic}};
    for (int i = 0; i < 150; ++i) {
        src.lines << QStringLiteral("int f%1() { return g(\"text %1\"); } // note").arg(i);
        // The second token's length grows with the digit count of i, just as the line does.
        src.tokens.push_back({{0, 3, 0}, {22, 8 + int(QString::number(i).size()), 1}, {36, 7, 2}});
    }
    src.lines[3] = QString::fromUtf8("\tcaf\u00e9 \u20ac 5 \u2192 \u0394\u03a3 (\u00fcber)");
    src.tokens[3].clear();
    return src;
}

// The header and footer use placeholders, a line, shading and a box, and line numbers are on, so
// the comparison covers bands and frames as well as the body.
PrintEngine sampleEngine() {
    PrintEngine engine;
    PrintSettings& s = engine.settings();
    s.header.items = {{QStringLiteral("$TITLE$"), {}, 1, HFAlignment::Left},
                      {QStringLiteral("right side"), {}, 1, HFAlignment::Right}};
    s.header.frameTypes = FrameLine | FrameShaded;
    s.header.shadedColor = 0xE0E0E0;
    s.footer.items = {{QStringLiteral("Page $PAGENUM$ of $PAGECOUNT$"), {}, 1, HFAlignment::Center}};
    s.footer.frameTypes = FrameBox;
    s.lineNumbers = true;
    engine.setSource(sample());
    engine.setTitle(QStringLiteral("/tmp/sample.cpp"));
    return engine;
}

void pdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Gray pixels of one page at a low resolution.
QByteArray pageImage(const QString& pdf, int page, const QString& stem, int* width) {
    // At 30 dpi, small edge offsets between the two files blur together. -singlefile writes
    // stem.pgm with no page suffix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    QFile f(stem + QStringLiteral(".pgm"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // "P5\nW H\n255\n" and the pixels.
    const QList<QByteArray> head = data.left(40).split('\n');
    if (head.size() < 3)
        return {};
    *width = head[1].split(' ').value(0).toInt();
    return data.right(head[1].split(' ').value(0).toInt() * head[1].split(' ').value(1).toInt());
}

} // namespace

// Writes the same engine's pages twice: once through print and once through paginate and paintPage
// on a QPainter. It then compares page count, extracted text, embedded fonts and rendered pixels.
TEST(PdfOutput, WrittenDirectlyLikeThePaintedPages) {
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString painted = dir.filePath(QStringLiteral("painted.pdf"));
    PrintEngine engine = sampleEngine();
    {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, direct);
        // Each printer lives in its own block, so both files are finished before the external
        // tools read them.
        ASSERT_TRUE(engine.print(printer));
    }
    {
        // The printer and preview path: QPainter on Qt's own PDF engine.
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, painted);
        const int pages = engine.paginate(printer);
        QPainter painter(&printer);
        for (int page = 0; page < pages; ++page) {
            // A new page goes before every page except the first.
            if (page > 0)
                printer.newPage();
            engine.paintPage(painter, page);
        }
    }
    const QByteArray info = run(QStringLiteral("pdfinfo"), {direct});
    EXPECT_TRUE(info.contains("Pages:           3")) << info.toStdString();
    const QString text = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), direct, "-"}));
    const QString paintedText =
        QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), painted, "-"}));
    EXPECT_EQ(text.toStdString(), paintedText.toStdString());
    EXPECT_TRUE(text.contains(QString::fromUtf8("caf\u00e9 \u20ac 5 \u2192 \u0394\u03a3 (\u00fcber)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 3")));

    // Every font once, as a subset.
    const QString fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {direct}));
    // pdffonts prints two heading lines before its rows, hence mid(2). The three yes columns are
    // emb, sub and uni: each font is embedded, subset and has a Unicode map.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(rows.size(), 3) << fonts.toStdString();
    QStringList names;
    for (const QString& row : rows) {
        EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("yes\\s+yes\\s+yes")))) << row.toStdString();
        names << row.section(QLatin1Char(' '), 0, 0);
    }
    // Dropping duplicate names and comparing counts shows that no font is embedded twice.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), rows.size()) << fonts.toStdString();

    // The pages look the same: edges shift by a fraction of a pixel at most.
    for (int page : {1, 3}) {
        int w1 = 0, w2 = 0;
        const QByteArray a = pageImage(direct, page, dir.filePath(QStringLiteral("a")), &w1);
        const QByteArray b = pageImage(painted, page, dir.filePath(QStringLiteral("b")), &w2);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_EQ(a.size(), b.size());
        qint64 difference = 0, ink = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            // difference sums the absolute gray differences, and ink sums the darkness of the
            // painted page. For example, 1000 units of ink allow a difference of under 60.
            difference += std::abs(int(quint8(a[i])) - int(quint8(b[i])));
            ink += 255 - quint8(b[i]);
        }
        EXPECT_LT(double(difference), 0.06 * double(ink)) << "page " << page << ": " << difference << " of " << ink;
    }
}

// Each installed test font is cut down to the glyphs of "A" and "é". The outlines of those glyphs
// must survive unchanged, while the unused glyph for "Z" must become empty. Fonts that are not
// installed are passed over, and the test is skipped if none are.
TEST(PdfOutput, FontSubsetsKeepTheUsedOutlinesOnly) {
    const QString files[] = {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                             QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf")};
    int tried = 0;
    for (const QString& file : files) {
        QRawFont font(file, 40);
        if (!font.isValid())
            continue;
        ++tried;
        // An accented letter is made of parts in some fonts.
        const QList<quint32> used = font.glyphIndexesForString(QString::fromUtf8("A\u00e9"));
        const quint32 unused = font.glyphIndexesForString(QStringLiteral("Z")).value(0);
        const FontTableReader tables = [&font](const char* tag) { return font.fontTable(tag); };
        const std::set<quint32> keep(used.begin(), used.end());
        QByteArray subset;
        const QByteArray cff = font.fontTable("CFF ");
        // TrueType fonts are subset from their tables. In CFF-based fonts only the CFF table is
        // cut; the other tables are copied as they are, and fontFile reassembles them.
        if (cff.isEmpty()) {
            subset = subsetTrueType(tables, keep);
        } else {
            std::map<QByteArray, QByteArray> otf;
            for (const char* tag : {"head", "hhea", "hmtx", "maxp", "cmap", "name", "OS/2", "post"})
                otf[tag] = font.fontTable(tag);
            otf["CFF "] = subsetCff(cff, keep);
            ASSERT_FALSE(otf["CFF "].isEmpty()) << file.toStdString();
            // Keeping two glyphs must leave less than half of the CFF data.
            EXPECT_LT(otf["CFF "].size(), cff.size() / 2);
            subset = fontFile(otf);
        }
        // The subset loads at the same size of 40, so glyph paths compare at the same scale.
        const QRawFont cut(subset, 40);
        ASSERT_TRUE(cut.isValid()) << file.toStdString();
        for (const quint32 g : used)
            EXPECT_EQ(cut.pathForGlyph(g), font.pathForGlyph(g)) << file.toStdString() << " glyph " << g;
        EXPECT_FALSE(font.pathForGlyph(unused).isEmpty());
        EXPECT_TRUE(cut.pathForGlyph(unused).isEmpty()) << file.toStdString();
    }
    if (tried == 0)
        GTEST_SKIP() << "no test fonts installed";
}
