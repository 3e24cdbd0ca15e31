// hexedit FILE OUT [EDITS]: open FILE in the hex store, make EDITS (10,000)
// random one-byte inserts and deletes spread over the whole data, and save
// to OUT (through the safe-save path, synced).
#include "bench.h"
#include "hex/core/hex_document.h"

#include <QRandomGenerator>

// A core task: the hex store is used without any widget or application object.
CM_BENCH_CORE_TASK("hexedit", "FILE OUT [EDITS]", [](const QStringList& args) {
    if (args.size() < 2 || args.size() > 3)
        return 2;
    // The third argument is read with toInt, so text that is not a number gives 0 edits.
    const int edits = args.size() == 3 ? args[2].toInt() : 10000;
    QElapsedTimer timer;
    timer.start();
    cm::HexDocument doc;
    QString error;
    if (!doc.LoadFromFile(args[0], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double loaded = timer.nsecsElapsed() / 1e9;
    // A fixed seed makes the edit positions the same on every run.
    QRandomGenerator gen(1234);
    for (int i = 0; i < edits; ++i) {
        // generateDouble is in [0, 1), so the position runs from 0 to DataSize() - 2; a 1001-byte
        // file gives 0 to 999.
        const qint64 pos = qint64(gen.generateDouble() * double(doc.DataSize() - 1));
        bool ok;
        // Even steps insert one letter, cycling 'a' to 'z'; odd steps place the caret at pos,
        // clear any selection and call DeleteSelection.
        if (i % 2 == 0) {
            ok = doc.InsertBuffer(QByteArray(1, char('a' + i % 26)), pos);
        } else {
            doc.moveCaret(pos, 0, false, false);
            doc.dropSelection();
            ok = doc.DeleteSelection();
        }
        if (!ok) {
            std::fprintf(stderr, "edit %d failed: %s\n", i, qPrintable(doc.lastError()));
            return 1;
        }
    }
    const double edited = timer.nsecsElapsed() / 1e9;
    if (!doc.SaveToFile(args[1], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The phase times are differences of one running timer: load, the edits, then the save.
    bench::report(QStringLiteral("hexedit"), seconds,
                  QStringLiteral("bytes=%1 edits=%2 load=%3 edit=%4 save=%5")
                      .arg(doc.DataSize())
                      .arg(edits)
                      .arg(loaded, 0, 'f', 3)
                      .arg(edited - loaded, 0, 'f', 3)
                      .arg(seconds - edited, 0, 'f', 3));
    return 0;
});
