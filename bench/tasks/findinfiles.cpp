// findinfiles DIR TEXT [-i]: the find-in-files engine over a folder tree
// (every file, subfolders included), as the Find In Files command runs it
// without a window; prints the matching-line count beside the time.
#include "bench.h"

#include "search/core/files_search.h"

#include <QElapsedTimer>

CM_BENCH_TASK("findinfiles", "DIR TEXT [-i]", [](const QStringList& args) {
    if (args.size() < 2)
        return 2;
    cm::FindInFilesRequest request;
    request.directory = args.at(0);
    request.options.text = args.at(1);
    request.options.matchCase = !args.contains(QStringLiteral("-i"));
    qint64 lines = 0;
    cm::FilesRunSink sink;
    sink.append = [&](const QStringList& batch) { lines += batch.size(); };
    sink.status = [](const QString&) {};
    sink.cancelled = [] { return false; };
    QElapsedTimer timer;
    timer.start();
    const cm::FilesRunTotals totals = cm::runFindInFiles(request, sink);
    const double seconds = timer.nsecsElapsed() / 1e9;
    bench::report(QStringLiteral("findinfiles"), seconds,
                  QStringLiteral("matched_lines=%1 occurrences=%2 result_lines=%3")
                      .arg(totals.matchedLines)
                      .arg(totals.occurrences)
                      .arg(lines));
    return 0;
});
