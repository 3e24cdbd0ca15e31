/*
 * Prints generated text through PrintEngine to A4 PDF files and reads them back with the pdfinfo
 * and pdftotext tools. The tests check the page count, header and footer placeholders, text order,
 * line numbers and cut-off long lines. One helper builds an engine whose 80 lines fill two pages,
 * and another points a QPrinter at a PDF path. The preview test instead passes the same engine to
 * PrintPreviewDialog as its paint callback and checks its page count and zoom steps.
 */
#include "printing/ui/print_engine.h"
#include "printing/ui/print_preview_dialog.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cm;

namespace {

// Runs an external tool and returns its standard output. A tool that cannot be run or takes longer
// than 30 seconds yields "<failed>", which matches none of the expected texts, so the checks fail
// rather than hang.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Enough short lines for two pages of A4 at 10 pt.
PrintEngine twoPageEngine(const QString& title) {
    PrintEngine engine;
    PrintSettings& s = engine.settings();
    // The header shows the title on the left and the footer shows "n/count" centred, which the
    // tests look for as "1/2" and "2/2".
    s.header.items = {{QStringLiteral("$TITLE$"), {}, 1, HFAlignment::Left}};
    s.footer.items = {{QStringLiteral("$PAGENUM$/$PAGECOUNT$"), {}, 1, HFAlignment::Center}};
    PrintSource src;
    for (int i = 1; i <= 80; ++i)
        src.lines << QStringLiteral("line %1\tend").arg(i);
    src.font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    engine.setSource(src);
    engine.setTitle(title);
    return engine;
}

void usePdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

TEST(PrintPdf, TwoPagesWithHeaderAndFooterPlaceholders) {
    QTemporaryDir dir;
    // A real path inside the temporary directory, with a space in one of its folder names.
    const QString title = dir.filePath(QStringLiteral("some folder/notes $DATE$.txt"));
    PrintEngine engine = twoPageEngine(title);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    usePdf(printer, pdf);
    ASSERT_TRUE(engine.print(printer));
    EXPECT_EQ(engine.pageCount(), 2);

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // -f and -l limit pdftotext to a single page, -layout keeps the rows in page order, and "-"
    // sends the text to standard output for run() to collect.
    const QString page1 =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString page2 =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                          QStringLiteral("2"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The full path with its "$DATE$" untouched, the page numbers, and the text.
    EXPECT_TRUE(page1.contains(title)) << page1.toStdString();
    EXPECT_TRUE(page2.contains(title));
    EXPECT_TRUE(page1.contains(QStringLiteral("1/2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("2/2")));
    EXPECT_TRUE(page1.contains(QRegularExpression(QStringLiteral("\\bline 1\\s+end"))));
    EXPECT_TRUE(page2.contains(QRegularExpression(QStringLiteral("\\bline 80\\s+end"))));
    EXPECT_FALSE(page1.contains(QStringLiteral("line 80")));
    // The header comes before the text, the footer after it.
    EXPECT_LT(page1.indexOf(title), page1.indexOf(QStringLiteral("line 1 ")));
    // Page 1's page number must come after the last body line found there, so the footer sits
    // below the text.
    EXPECT_GT(page1.indexOf(QStringLiteral("1/2")), page1.lastIndexOf(QStringLiteral("line ")));
}

TEST(PrintPdf, PreviewShowsTheSamePages) {
    PrintEngine engine = twoPageEngine(QStringLiteral("/tmp/x.txt"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The dialog paints its pages by calling engine.print on the printer it is handed, so its page
    // count comes from the same layout as the PDF.
    PrintPreviewDialog dialog(&printer, [&engine](QPrinter* p) { engine.print(*p); });
    dialog.show();
    EXPECT_EQ(dialog.pageCount(), 2);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_TRUE(dialog.wholePage());
    // From the whole-page view, the first zoom-in step is 100 percent. Three more reach 400, and
    // five zoom-outs from there reach 25.
    dialog.zoomClick(true);
    EXPECT_EQ(dialog.zoomPercent(), 100);
    dialog.zoomClick(true);
    dialog.zoomClick(true);
    dialog.zoomClick(true);
    EXPECT_EQ(dialog.zoomPercent(), 400);
    for (int i = 0; i < 5; ++i)
        dialog.zoomClick(false);
    EXPECT_EQ(dialog.zoomPercent(), 25);
}

TEST(PrintPdf, LineNumbersAndNoWrap) {
    QTemporaryDir dir;
    PrintEngine engine = twoPageEngine(QStringLiteral("/tmp/x.txt"));
    // Line numbers are turned on and wrapping off, then a three-line source replaces the 80 lines,
    // so the output fits on one page.
    engine.settings().lineNumbers = true;
    engine.settings().wrap = false;
    PrintSource src;
    // The second line has 300 characters before " tail", which is far wider than an A4 row at 10
    // pt, so " tail" falls beyond the right margin.
    src.lines = {QStringLiteral("first"), QString(300, QLatin1Char('w')) + QStringLiteral(" tail"),
                 QStringLiteral("third")};
    src.font = QFont(QStringLiteral("DejaVu Sans Mono"), 10);
    engine.setSource(src);
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = dir.filePath(QStringLiteral("n.pdf"));
    usePdf(printer, pdf);
    ASSERT_TRUE(engine.print(printer));
    EXPECT_EQ(engine.pageCount(), 1);
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\s+first\\b")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b3\\s+third\\b"))));
    // The long line is cut at the margin, not carried onto another row.
    EXPECT_FALSE(text.contains(QStringLiteral("tail")));
}
