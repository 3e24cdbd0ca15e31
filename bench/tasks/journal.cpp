// journal FILE on|off [EDITS]: loads FILE into an editor and makes EDITS
// (10000) single-character edits spread over the whole text (inserts and
// deletes by turns, each far from the last), with the recovery journal on
// or off. With it on, the buffered edits are written every 15 edits: what a
// 10-characters-a-second typist gets from the 1.5 s flush cap, the most
// writes typing can cause. Prints the CPU and wall time of the edits and
// the record's size on disk.
#include "bench.h"

#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "recovery/core/record_store.h"
#include "recovery/ui/document_journal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <memory>

namespace {

class BenchDocument : public cm::DocumentWindow {
public:
    explicit BenchDocument(QString name) : m_name(std::move(name)) {}
    QString fileName() const override { return m_name; }
    bool isUntitled() const override { return false; }
    bool isHexView() const override { return false; }
    bool isModified() const override { return m_editor.isDocModified(); }
    cm::Editor* editor() const override { return &m_editor; }
    cm::HexEdit* hexEdit() const override { return nullptr; }
    QString highlighterLanguage() const override { return {}; }
    void refreshStatus() override {}
    QWidget* widget() override { return &m_editor; }

private:
    mutable cm::Editor m_editor;
    QString m_name;
};

} // namespace

CM_BENCH_TASK("journal", "FILE on|off [EDITS]", [](const QStringList& args) {
    if (args.size() < 2)
        return 2;
    const bool on = args.at(1) == QLatin1String("on");
    const int edits = args.size() > 2 ? args.at(2).toInt() : 10000;
    QFile file(args.at(0));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    QElapsedTimer total;
    total.start();
    BenchDocument doc(QFileInfo(args.at(0)).absoluteFilePath());
    cm::Editor& editor = *doc.editor();
    editor.loadUtf8(file.readAll());
    file.close();

    QTemporaryDir folder;
    cm::journal::RecordStore store(folder.filePath(QStringLiteral("Recovery")));
    std::unique_ptr<cm::DocumentJournal> journal;
    double hashWait = 0;
    if (on) {
        if (!store.open())
            return 1;
        journal = std::make_unique<cm::DocumentJournal>(&doc, store, nullptr);
        QElapsedTimer hash;
        hash.start();
        journal->rebase(); // as after a load: the base's hash on a worker
        while (journal->hashPending())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        hashWait = hash.nsecsElapsed() / 1e9;
    }

    const qint64 length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QElapsedTimer wall;
    const double cpuBefore = bench::processCpuSeconds();
    wall.start();
    for (int i = 0; i < edits; ++i) {
        // A stride coprime to the count visits every part of the text.
        const qint64 pos = qint64(i) * 7919 % edits * (length / edits) + 1;
        if (i % 2 == 0)
            editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos), "x");
        else
            editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(pos), 1L);
        if (journal && i % 15 == 14)
            journal->flushNow();
    }
    if (journal)
        journal->flushNow();
    QThreadPool::globalInstance()->waitForDone(); // the background syncs
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpu = bench::processCpuSeconds() - cpuBefore;
    const QString record = journal ? journal->recordPath() : QString();
    const qint64 recordBytes = record.isEmpty() ? 0 : QFileInfo(record).size();
    const bool edited = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == length;
    bench::report(QStringLiteral("journal"), total.nsecsElapsed() / 1e9,
                  QStringLiteral("journal=%1 bytes=%2 edits=%3 edit_seconds=%4 edit_cpu_seconds=%5 "
                                 "hash_seconds=%6 record_bytes=%7 edited=%8")
                      .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                      .arg(length)
                      .arg(edits)
                      .arg(seconds, 0, 'f', 3)
                      .arg(cpu, 0, 'f', 3)
                      .arg(hashWait, 0, 'f', 3)
                      .arg(recordBytes)
                      .arg(edited ? QStringLiteral("all") : QStringLiteral("SHORT")));
    if (journal)
        journal->discard();
    return edited ? 0 : 1;
});
