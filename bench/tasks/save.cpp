// save FILE [TARGET]: opens FILE as a text document, then writes it back
// through the safe-save path (temporary file, fsync, rename) to TARGET
// (default FILE.saved). Only the save is timed.
#include "bench.h"

#include "platform/documents/document_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

CM_BENCH_CORE_TASK("save", "FILE [TARGET]", [](const QStringList& args) {
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: save FILE [TARGET]\n");
        return 2;
    }
    const QString source = args.at(0);
    const QString target = args.size() > 1 ? args.at(1) : source + QStringLiteral(".saved");
    QElapsedTimer timer;
    timer.start();
    const cm::LoadedText loaded = cm::loadTextDocument(source);
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    if (loaded.status != cm::ReadStatus::Ok) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return 1;
    }
    timer.restart();
    const cm::SaveResult saved =
        cm::saveTextDocument({target, loaded.utf8, loaded.format, false, QStringLiteral(".BAK")});
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (saved.status != cm::SaveStatus::Ok) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(saved.error));
        return 1;
    }
    bench::report(QStringLiteral("save"), seconds,
                  QStringLiteral("bytes=%1 encoding=%2 open_seconds=%3")
                      .arg(loaded.utf8.size())
                      .arg(cm::encodingName(loaded.format.encoding).replace(u' ', u'_'))
                      .arg(openSeconds, 0, 'f', 3));
    return 0;
});
