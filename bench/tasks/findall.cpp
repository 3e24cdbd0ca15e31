// findall FILE WORD: loads FILE into an editor and counts the whole-word,
// any-case occurrences of WORD by running Find Next through the editor's
// search engine until it finds nothing, like grep -o -i -w WORD | wc -l.
#include "bench.h"

#include "platform/editor/editor.h"
#include "platform/editor/editor_search.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

// The editor's text as the engine reads it; the selection stays here, so a
// million finds do not each scroll the view.
class CountingDocument : public cm::EditorSearchDocument {
public:
    using EditorSearchDocument::EditorSearchDocument;
    qint64 selectionStart() const override { return qMin(m_anchor, m_caret); }
    qint64 selectionEnd() const override { return qMax(m_anchor, m_caret); }
    qint64 caret() const override { return m_caret; }
    void setSelection(qint64 anchor, qint64 caret) override {
        m_anchor = anchor;
        m_caret = caret;
    }

private:
    qint64 m_anchor = 0, m_caret = 0;
};

} // namespace

CM_BENCH_TASK("findall", "FILE WORD", [](const QStringList& args) {
    if (args.size() < 2)
        return 2;
    QElapsedTimer timer;
    timer.start();
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    cm::Editor editor;
    editor.loadUtf8(in.readAll());
    in.close();
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    QElapsedTimer run;
    run.start();
    CountingDocument doc(editor);
    qint64 count = 0;
    const auto options = cm::SearchOptions(cm::SearchOption::WholeWord);
    while (cm::searchReplace(doc, args.at(1), QString(), options) > 0)
        ++count;
    const double searchSeconds = run.nsecsElapsed() / 1e9;
    bench::report(QStringLiteral("findall"), timer.nsecsElapsed() / 1e9,
                  QStringLiteral("found=%1 load_seconds=%2 search_seconds=%3")
                      .arg(count)
                      .arg(loadSeconds, 0, 'f', 3)
                      .arg(searchSeconds, 0, 'f', 3));
    return 0;
});
