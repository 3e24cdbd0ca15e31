// type FILE [COUNT]: loads FILE into a shown editor with the highlighter its
// extension picks, then types COUNT (200) characters through key events at
// the start, the middle and the end of the text, letting every keystroke
// repaint. Prints the median and the maximum CPU ms per character of each
// spot (CPU time, so other load on the machine does not count).
#include "bench.h"

#include "platform/editor/editor.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/lexer_adapter.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Figures {
    double median = 0, max = 0;
};

Figures typeAt(cm::Editor& editor, qint64 pos, int count) {
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(pos));
    QApplication::processEvents();
    std::vector<double> ms;
    ms.reserve(size_t(count));
    static const char letters[] = "the quick brown fox jumps over the lazy dog ";
    for (int i = 0; i < count; ++i) {
        const QChar ch = QLatin1Char(letters[i % (sizeof letters - 1)]);
        const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A + (ch.unicode() - 'a');
        const double before = cpuMs();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&editor, &release);
        // The queued change report and the repaint, as the event loop runs them.
        QApplication::processEvents();
        editor.viewport()->repaint();
        ms.push_back(cpuMs() - before);
    }
    Figures f;
    f.max = *std::max_element(ms.begin(), ms.end());
    std::nth_element(ms.begin(), ms.begin() + long(ms.size() / 2), ms.end());
    f.median = ms[ms.size() / 2];
    return f;
}

} // namespace

CM_BENCH_TASK("type", "FILE [COUNT]", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    const int count = args.size() > 1 ? args.at(1).toInt() : 200;
    QFile file(args.at(0));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    cm::Editor editor;
    editor.resize(900, 700);
    const QString suffix = QFileInfo(args.at(0)).suffix();
    cm::HighlighterModel* model =
        suffix.isEmpty() ? nullptr : cm::highlighters().highlighterForExtension(QLatin1Char('.') + suffix);
    if (model)
        editor.setHighlighterAdapter(cm::createLexerAdapter(model->languageName(), &editor));
    editor.loadUtf8(file.readAll());
    file.close();
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    // The program's windows have accessible objects whether or not a client listens.
    QAccessible::queryAccessibleInterface(&editor);
    QApplication::processEvents();
    const qint64 length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qint64 middle = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                               static_cast<unsigned long>(editor.lineCount() / 2));
    const Figures start = typeAt(editor, 0, count);
    const Figures mid = typeAt(editor, middle, count);
    const Figures end = typeAt(editor, length + 2 * count, count);
    const bool typed = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == length + 3 * count;
    bench::report(QStringLiteral("type"), timer.nsecsElapsed() / 1e9,
                  QStringLiteral("bytes=%1 highlighter=%2 start_median_ms=%3 start_max_ms=%4 middle_median_ms=%5 "
                                 "middle_max_ms=%6 end_median_ms=%7 end_max_ms=%8 typed=%9")
                      .arg(length)
                      .arg(model ? QString(model->languageName()).remove(QLatin1Char(' ')) : QStringLiteral("none"))
                      .arg(start.median, 0, 'f', 2)
                      .arg(start.max, 0, 'f', 2)
                      .arg(mid.median, 0, 'f', 2)
                      .arg(mid.max, 0, 'f', 2)
                      .arg(end.median, 0, 'f', 2)
                      .arg(end.max, 0, 'f', 2)
                      .arg(typed ? QStringLiteral("all") : QStringLiteral("SHORT")));
    return typed ? 0 : 1;
});
