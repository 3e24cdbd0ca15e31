// findinfiles DIR TEXT [-i] [-w] [-r] [--skip-ignored] [-o OUT]: the
// find-in-files engine over a folder tree (every file, subfolders included),
// as the Find In Files command runs it without a window. The Results lines
// are written to OUT (UTF-8, one a line), as a command-line searcher writes
// its output; prints the matching-line count beside the time.
#include "bench.h"

#include "search/core/files_search.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <string>

namespace {

int runFindInFiles(const QStringList& args) {
    if (args.size() < 2)
        return 2;
    cm::FindInFilesRequest request;
    request.directory = args.at(0);
    request.options.text = args.at(1);
    request.options.matchCase = !args.contains(QStringLiteral("-i"));
    request.options.wholeWords = args.contains(QStringLiteral("-w"));
    request.options.regex = args.contains(QStringLiteral("-r"));
    request.skipIgnored = args.contains(QStringLiteral("--skip-ignored"));
    const qsizetype o = args.indexOf(QStringLiteral("-o"));
    QFile out(o >= 0 && o + 1 < args.size() ? args.at(o + 1) : QString());
    if (!out.fileName().isEmpty() && !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "findinfiles: cannot write %s\n", qPrintable(out.fileName()));
        return 1;
    }
    qint64 lines = 0, files = 0;
    std::string buffer; // keeps its memory between writes
    buffer.reserve(2 << 20);
    cm::FilesRunSink sink;
    sink.append = [&](const QStringList& batch) {
        lines += batch.size();
        if (!out.isOpen())
            return;
        for (const QString& line : batch) {
            buffer += line.toStdString();
            buffer += '\n';
        }
        if (buffer.size() > (1 << 20)) {
            out.write(buffer.data(), qint64(buffer.size()));
            buffer.clear();
        }
    };
    sink.status = [&](const QString&) { ++files; };
    sink.cancelled = [] { return false; };
    QElapsedTimer timer;
    timer.start();
    const cm::FilesRunTotals totals = cm::runFindInFiles(request, sink);
    if (out.isOpen())
        out.write(buffer.data(), qint64(buffer.size()));
    out.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    bench::report(QStringLiteral("findinfiles"), seconds,
                  QStringLiteral("matched_lines=%1 occurrences=%2 result_lines=%3 files=%4")
                      .arg(totals.matchedLines)
                      .arg(totals.occurrences)
                      .arg(lines)
                      .arg(files));
    return 0;
}

} // namespace

CM_BENCH_CORE_TASK("findinfiles", "DIR TEXT [-i] [-w] [-r] [--skip-ignored] [-o OUT]", runFindInFiles);
