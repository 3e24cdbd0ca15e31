// longline FILE: a file whose lines may be any length (a minified script, a
// one-line dump) through the program's own open path, until the window has
// painted; then, at the very end of the text, a caret move, three typed
// characters and a save, each timed, and the saved file checked byte for
// byte. The same task on the same bytes with a line break every 100
// characters is its peer (bench/peers/longline.sh).
#include "bench.h"

#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "hex/ui/hex_edit.h"
#include "platform/editor/editor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void settle(cm::TEditForm* form) {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        form->widget()->repaint();
    }
}

} // namespace

CM_BENCH_TASK("longline", "FILE", [](const QStringList& args) {
    if (args.size() != 1)
        return 2;
    const QString path = args.at(0);
    const QByteArray original = readAll(path);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    cm::TCalamint_MainForm main;
    main.resize(1200, 800);
    main.firstShow({});
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const double cpu = bench::processCpuSeconds();
    cm::TEditForm* form = main.OpenFile(path);
    if (!form) {
        std::fprintf(stderr, "not opened\n");
        return 1;
    }
    settle(form);
    const double openSeconds = timer.nsecsElapsed() / 1e9;
    const double openCpu = bench::processCpuSeconds() - cpu;
    const bool hex = form->isHexView();

    // The caret to the end, three characters typed there, each painted.
    timer.restart();
    if (hex) {
        cm::HexDocument* data = form->hexEdit()->document();
        data->moveCaret(data->DataSize() - 1, 0, true, false);
    } else {
        form->editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    }
    settle(form);
    const double moveMs = timer.nsecsElapsed() / 1e6;
    double typeMs = 0;
    for (const char c : QByteArray("xyz")) {
        timer.restart();
        if (hex) {
            cm::HexDocument* data = form->hexEdit()->document();
            data->InsertBuffer(QByteArray(1, c), data->DataSize());
        } else {
            form->editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, &c);
        }
        settle(form);
        typeMs = std::max(typeMs, timer.nsecsElapsed() / 1e6);
    }
    timer.restart();
    const bool saved = main.documentController().saveTo(*form, path, false);
    settle(form);
    const double saveMs = timer.nsecsElapsed() / 1e6;
    const bool exact = saved && readAll(path) == original + "xyz";
    bench::report(QStringLiteral("longline"), openSeconds,
                  QStringLiteral("open_cpu_seconds=%1 view=%2 move_ms=%3 type_ms_max=%4 save_ms=%5 byte_exact=%6")
                      .arg(openCpu, 0, 'f', 3)
                      .arg(hex ? QStringLiteral("hex") : QStringLiteral("text"))
                      .arg(moveMs, 0, 'f', 1)
                      .arg(typeMs, 0, 'f', 1)
                      .arg(saveMs, 0, 'f', 1)
                      .arg(exact ? 1 : 0));
    // The file back as it was, for the next run.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(original);
    return exact ? 0 : 1;
});
