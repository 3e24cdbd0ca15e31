// replaceall FILE [OLD NEW]: loads FILE into an editor and replaces every
// OLD (default "old") with NEW (default "new") through the search engine,
// as one undo step; then writes the text to FILE.out, like sed would.
#include "bench.h"

#include "platform/editor/editor.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

CM_BENCH_TASK("replaceall", "FILE [OLD NEW]", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    const QString search = args.size() > 2 ? args.at(1) : QStringLiteral("old");
    const QString replace = args.size() > 2 ? args.at(2) : QStringLiteral("new");
    QElapsedTimer timer;
    timer.start();
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    cm::Editor editor;
    // Mapped rather than read into a buffer, as a stream editor needs no copy of the file.
    const qint64 size = in.size();
    uchar* mapped = size > 0 ? in.map(0, size) : nullptr;
    editor.loadUtf8(mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : in.readAll());
    if (mapped)
        in.unmap(mapped);
    in.close();
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    QElapsedTimer run;
    run.start();
    const int count = editor.searchReplace(search, replace,
                                           cm::SearchOptions(cm::SearchOption::Replace) | cm::SearchOption::ReplaceAll
                                               | cm::SearchOption::EntireScope | cm::SearchOption::MatchCase);
    const double replaceSeconds = run.nsecsElapsed() / 1e9;
    // Written straight from the editor's buffer, as a stream editor writes.
    QFile out(args.at(0) + QStringLiteral(".out"));
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const char* text = static_cast<const char*>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (!out.open(QIODevice::WriteOnly) || out.write(text, length) != length) {
        std::fprintf(stderr, "cannot write the result\n");
        return 1;
    }
    out.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = bench::processCpuSeconds();
    // One undo step takes it all back (checked outside the measured work).
    editor.undo();
    const bool oneStep = !editor.canUndo() && editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == in.size();
    bench::report(QStringLiteral("replaceall"), seconds,
                  QStringLiteral("cpu_seconds=%5 replaced=%1 load_seconds=%2 replace_seconds=%3 one_undo_step=%4")
                      .arg(count)
                      .arg(loadSeconds, 0, 'f', 3)
                      .arg(replaceSeconds, 0, 'f', 3)
                      .arg(oneStep ? 1 : 0)
                      .arg(cpu, 0, 'f', 3));
    return 0;
});
