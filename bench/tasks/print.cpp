// Prints a file to PDF through our print engine with the highlighter that
// its extension chooses, as File > Print does.
#include "bench.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/token_stream.h"
#include "printing/core/exporters.h"
#include "printing/ui/print_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace {

// Takes the source file from args[0] and the PDF path from args[1]. It returns 1 when an argument
// is missing or the source cannot be opened, 2 when printing fails, and 0 after reporting the time
// and the page count.
int printToPdf(const QStringList& args) {
    QFile f(args.value(0));
    if (args.size() < 2 || !f.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer t;
    t.start();
    cm::PrintSource src;
    src.lines = cm::textLines(QString::fromUtf8(f.readAll()));
    src.font = QFont(QStringLiteral("Courier New"), 10);
    // The lookup key is the suffix with a leading dot, so "main.cpp" gives ".cpp". With no match,
    // tokens and attributes stay empty and the text prints plain.
    if (const cm::HighlighterModel* model =
            cm::highlighters().highlighterForExtension(QLatin1Char('.') + QFileInfo(args[0]).suffix())) {
        src.tokens = cm::tokenizeLines(*model->syntax(), src.lines);
        for (int i = 0; i < model->attributeCount(); ++i)
            src.attributes.push_back(model->attribute(i));
    }
    cm::PrintEngine engine;
    engine.settings().footer.items = {{QStringLiteral("$PAGENUM$/$PAGECOUNT$"), {}, 1, cm::HFAlignment::Center}};
    // The source is moved into the engine, so src must not be used after this.
    engine.setSource(std::move(src));
    engine.setTitle(args[0]);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(args[1]);
    if (!engine.print(printer))
        return 2;
    // The time covers reading, decoding, tokenizing and rendering, not only the PDF output.
    bench::report(QStringLiteral("print"), double(t.nsecsElapsed()) / 1e9,
                  QStringLiteral("pages=%1").arg(engine.pageCount()));
    return 0;
}

} // namespace

CM_BENCH_TASK("print", "FILE OUT.pdf", printToPdf);
