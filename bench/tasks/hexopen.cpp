// hexopen FILE: open a file in the hex view (copy into the temporary store)
// and paint the first page.
#include "bench.h"
#include "hex/ui/hex_edit.h"

#include <QImage>
#include <QPainter>

// A GUI task, because the hex view is a widget and needs the QApplication that main creates.
CM_BENCH_TASK("hexopen", "FILE", [](const QStringList& args) {
    if (args.size() != 1)
        return 2;
    QElapsedTimer timer;
    timer.start();
    cm::HexEdit edit;
    // Separates the widget's construction cost from the load.
    const double created = timer.nsecsElapsed() / 1e9;
    // A fixed 1000 by 800 size keeps the painted area and rows_shown comparable between runs.
    edit.resize(1000, 800);
    QString error;
    if (!edit.loadFromFile(args[0], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double loaded = timer.nsecsElapsed() / 1e9;
    // Rendering into a QImage paints the first page without showing a window.
    QImage page(edit.size(), QImage::Format_RGB32);
    edit.render(&page);
    const double seconds = timer.nsecsElapsed() / 1e9;
    bench::report(QStringLiteral("hexopen"), seconds,
                  QStringLiteral("bytes=%1 rows_shown=%2 create=%3 load=%4 paint=%5")
                      .arg(edit.document()->DataSize())
                      .arg(edit.visibleRows())
                      .arg(created, 0, 'f', 3)
                      .arg(loaded - created, 0, 'f', 3)
                      .arg(seconds - loaded, 0, 'f', 3));
    return 0;
});
