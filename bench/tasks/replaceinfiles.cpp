// replaceinfiles DIR OLD NEW: the replace-in-files engine over a folder tree
// (every file, subfolders included, match case), as the Replace In Files
// command runs it without a window: each changed file is written through
// safe save. Prints the counts beside the time.
#include "bench.h"

#include "search/core/files_replace.h"

#include <QElapsedTimer>

namespace {

int runReplaceInFiles(const QStringList& args) {
    if (args.size() < 3)
        return 2;
    cm::ReplaceInFilesRequest request;
    request.directory = args.at(0);
    request.options.text = args.at(1);
    request.options.replaceText = args.at(2);
    request.options.matchCase = true;
    qint64 lines = 0, files = 0;
    cm::FilesRunSink sink;
    sink.append = [&](const QStringList& batch) { lines += batch.size(); };
    sink.status = [&](const QString&) { ++files; };
    sink.cancelled = [] { return false; };
    QElapsedTimer timer;
    timer.start();
    const cm::ReplaceRunResult result = cm::runReplaceInFiles(request, sink);
    const double seconds = timer.nsecsElapsed() / 1e9;
    bench::report(QStringLiteral("replaceinfiles"), seconds,
                  QStringLiteral("changed_lines=%1 replacements=%2 changed_files=%3 files=%4 result_lines=%5")
                      .arg(result.totals.matchedLines)
                      .arg(result.totals.occurrences)
                      .arg(result.changedFiles.size())
                      .arg(files)
                      .arg(lines));
    return 0;
}

} // namespace

CM_BENCH_CORE_TASK("replaceinfiles", "DIR OLD NEW", runReplaceInFiles);
