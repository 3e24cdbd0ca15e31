// open FILE: opens FILE through the program's own path (file kind,
// decoding, a document window, the highlighter its extension picks) in an
// offscreen main window, until the window has painted; then times a few
// edits. open-engine FILE: reads the bytes straight into an editor control.
// open-bare FILE: the same bytes into a bare QsciScintilla, the peer.
#include "bench.h"

#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUtf8StringView>
#include <cstdio>
#include <ctime>

namespace {

bool readFile(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Typing, caret moves and undo in the middle of the text.
QString editFigures(cm::Editor& editor) {
    const int lines = editor.lineCount();
    QElapsedTimer edit;
    edit.start();
    editor.setCaret(lines / 2, 5);
    editor.execute(cm::ec::Char, QLatin1Char('>')); // moves Scintilla's gap here, once
    const double firstMs = edit.nsecsElapsed() / 1e6;
    edit.restart();
    for (QChar c : QStringLiteral("typed text"))
        editor.execute(cm::ec::Char, c);
    const double typeMs = edit.nsecsElapsed() / 1e6 / 10;
    edit.restart();
    for (int i = 0; i < 100; ++i)
        editor.execute(cm::ec::Down);
    editor.execute(cm::ec::PageDown);
    editor.execute(cm::ec::EditorBottom);
    editor.execute(cm::ec::EditorTop);
    const double moveMs = edit.nsecsElapsed() / 1e6;
    edit.restart();
    while (editor.canUndo())
        editor.undo();
    const double undoMs = edit.nsecsElapsed() / 1e6;
    return QStringLiteral("lines=%1 first_char_ms=%6 type_ms_per_char=%2 move_ms=%3 undo_ms=%4 modified=%5")
        .arg(lines)
        .arg(typeMs, 0, 'f', 2)
        .arg(moveMs, 0, 'f', 2)
        .arg(undoMs, 0, 'f', 2)
        .arg(editor.isDocModified() ? 1 : 0)
        .arg(firstMs, 0, 'f', 2);
}

} // namespace

CM_BENCH_TASK("open", "FILE", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    // Settings of a fresh user: the program's defaults.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    cm::TCalamint_MainForm main;
    main.resize(1200, 800);
    main.firstShow({});
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    cm::TEditForm* form = main.OpenFile(args.at(0));
    if (!form || form->isHexView()) {
        std::fprintf(stderr, "not opened as text\n");
        return 1;
    }
    // Until idle: queued work done and the window painted.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        form->editor()->viewport()->repaint();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuUsed = cpuSeconds() - cpu;
    const QString language =
        form->highlighterLanguage().isEmpty() ? QStringLiteral("none") : form->highlighterLanguage();
    bench::report(QStringLiteral("open"), seconds,
                  QStringLiteral("cpu_seconds=%1 highlighter=%2 ")
                          .arg(cpuUsed, 0, 'f', 3)
                          .arg(QString(language).remove(QLatin1Char(' '))) +
                      editFigures(*form->editor()));
    form->editor()->setDocModified(false); // no question on close
    return 0;
});

CM_BENCH_TASK("open-engine", "FILE", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    QByteArray bytes;
    if (!readFile(args.at(0), &bytes))
        return 1;
    if (!QUtf8StringView(bytes).isValidUtf8()) {
        std::fprintf(stderr, "not UTF-8\n");
        return 1;
    }
    cm::Editor editor;
    editor.resize(800, 600);
    editor.loadUtf8(bytes);
    bytes = QByteArray(); // the document window keeps no copy
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuUsed = cpuSeconds() - cpu;
    bench::report(QStringLiteral("open-engine"), seconds,
                  QStringLiteral("cpu_seconds=%1 ").arg(cpuUsed, 0, 'f', 3) + editFigures(editor));
    return 0;
});

CM_BENCH_TASK("open-bare", "FILE", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    QByteArray bytes;
    if (!readFile(args.at(0), &bytes))
        return 1;
    QsciScintilla editor;
    editor.resize(800, 600);
    editor.setUtf8(true);
    // What QsciScintilla::setText does, without the trip through QString.
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    bytes = QByteArray();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuUsed = cpuSeconds() - cpu;
    QElapsedTimer edit;
    edit.start();
    editor.setCursorPosition(editor.lines() / 2, 4);
    editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, ">");
    edit.restart();
    for (char c : QByteArray("typed text"))
        editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, &c);
    const double typeMs = edit.nsecsElapsed() / 1e6 / 10;
    edit.restart();
    while (editor.isUndoAvailable())
        editor.undo();
    const double undoMs = edit.nsecsElapsed() / 1e6;
    bench::report(QStringLiteral("open-bare"), seconds,
                  QStringLiteral("lines=%1 type_ms_per_char=%2 undo_ms=%3 cpu_seconds=%4")
                      .arg(editor.lines())
                      .arg(typeMs, 0, 'f', 2)
                      .arg(undoMs, 0, 'f', 2)
                      .arg(cpuUsed, 0, 'f', 3));
    return 0;
});
