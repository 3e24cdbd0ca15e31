// Styles a whole C++ file from scratch in an offscreen editor: with our
// C++ highlighter ("highlight") or with QScintilla's own C++ lexer
// ("highlight-bare"), so the two can be compared on the same input.
#include "bench.h"
#include "platform/highlight/lexer_adapter.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QFile>

namespace {

int styleFile(const QString& task, const QStringList& args, bool ours) {
    QFile f(args.value(0));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QByteArray data = f.readAll();
    QsciScintilla ed;
    ed.setUtf8(true);
    QsciLexer* lexer = ours ? cm::createLexerAdapter(QStringLiteral("C++"), &ed) : new QsciLexerCPP(&ed);
    ed.setLexer(lexer);
    ed.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, data.constData());
    data.clear();
    QElapsedTimer t;
    t.start();
    const long length = ed.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Our adapter styles a bounded chunk past the screen per request.
    long styled = 0;
    for (long before = -1; styled < length && styled != before;) {
        before = styled;
        ed.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(styled), -1L);
        styled = ed.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    }
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    bench::report(task, seconds,
                  QStringLiteral("bytes=%1 lines=%2 styled=%3")
                      .arg(length)
                      .arg(ed.lines())
                      .arg(styled == length ? QStringLiteral("all") : QString::number(styled)));
    return styled == length ? 0 : 2;
}

} // namespace

CM_BENCH_TASK("highlight", "FILE", [](const QStringList& args) { return styleFile("highlight", args, true); });
CM_BENCH_TASK("highlight-bare", "FILE",
              [](const QStringList& args) { return styleFile("highlight-bare", args, false); });
