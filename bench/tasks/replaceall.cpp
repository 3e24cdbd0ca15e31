// replaceall FILE [OLD NEW]: loads FILE into an editor and replaces every
// OLD (default "old") with NEW (default "new") through the search engine,
// as one undo step; then writes the text to FILE.out, like sed would.
// Checked afterwards: one undo gives the file back byte for byte.
#include "bench.h"

#include "platform/editor/editor.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstring>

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
    // Read a piece at a time, as a stream editor needs no copy of the file.
    const qint64 size = in.size();
    QByteArray piece(1 << 20, Qt::Uninitialized);
    editor.loadUtf8(size, [&]() {
        const qint64 n = in.read(piece.data(), piece.size());
        return QByteArrayView(piece.constData(), qMax<qint64>(n, 0));
    });
    in.close();
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const double loadPeak = bench::peakMiB();
    QElapsedTimer run;
    run.start();
    const int count = editor.searchReplace(search, replace,
                                           cm::SearchOptions(cm::SearchOption::Replace) | cm::SearchOption::ReplaceAll |
                                               cm::SearchOption::EntireScope | cm::SearchOption::MatchCase);
    const double replaceSeconds = run.nsecsElapsed() / 1e9;
    const double replacePeak = bench::peakMiB();
    // Written straight from the editor's buffer, as a stream editor writes.
    QFile out(args.at(0) + QStringLiteral(".out"));
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const char* text =
        static_cast<const char*>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (!out.open(QIODevice::WriteOnly) || out.write(text, length) != length) {
        std::fprintf(stderr, "cannot write the result\n");
        return 1;
    }
    out.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = bench::processCpuSeconds();
    // One undo step takes it all back (checked outside the measured work).
    editor.undo();
    bool oneStep = !editor.canUndo() && editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == size;
    if (oneStep && in.open(QIODevice::ReadOnly)) {
        const char* undone =
            static_cast<const char*>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        for (qint64 at = 0, n; oneStep && (n = in.read(piece.data(), piece.size())) > 0; at += n)
            oneStep = std::memcmp(undone + at, piece.constData(), size_t(n)) == 0;
    }
    bench::report(QStringLiteral("replaceall"), seconds,
                  QStringLiteral("cpu_seconds=%5 replaced=%1 load_seconds=%2 replace_seconds=%3 one_undo_step=%4 "
                                 "load_peak_mib=%6 replace_peak_mib=%7")
                      .arg(count)
                      .arg(loadSeconds, 0, 'f', 3)
                      .arg(replaceSeconds, 0, 'f', 3)
                      .arg(oneStep ? 1 : 0)
                      .arg(cpu, 0, 'f', 3)
                      .arg(loadPeak, 0, 'f', 1)
                      .arg(replacePeak, 0, 'f', 1));
    return 0;
});
