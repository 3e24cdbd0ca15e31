// hexinsert FILE OUT: open FILE in the hex store, insert one byte at
// offset 0 and save to OUT (through the safe-save path).
#include "bench.h"
#include "hex/core/hex_document.h"

// Exactly two arguments are accepted; anything else returns 2 before any file is touched.
CM_BENCH_CORE_TASK("hexinsert", "FILE OUT", [](const QStringList& args) {
    if (args.size() != 2)
        return 2;
    QElapsedTimer timer;
    timer.start();
    cm::HexDocument doc;
    QString error;
    if (!doc.LoadFromFile(args[0], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double loaded = timer.nsecsElapsed() / 1e9;
    // The byte goes in at offset 0, ahead of all existing data.
    if (!doc.InsertBuffer(QByteArray(1, 'X'), 0)) {
        std::fprintf(stderr, "insert failed: %s\n", qPrintable(doc.lastError()));
        return 1;
    }
    const double inserted = timer.nsecsElapsed() / 1e9;
    if (!doc.SaveToFile(args[1], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Each phase time is the difference between two reads of the same timer. For example, reads of
    // 0.200, 0.210 and 0.500 s print load=0.200 insert=0.010 save=0.290. The byte count is taken
    // after the insert.
    bench::report(QStringLiteral("hexinsert"), seconds,
                  QStringLiteral("bytes=%1 load=%2 insert=%3 save=%4")
                      .arg(doc.DataSize())
                      .arg(loaded, 0, 'f', 3)
                      .arg(inserted - loaded, 0, 'f', 3)
                      .arg(seconds - inserted, 0, 'f', 3));
    return 0;
});
