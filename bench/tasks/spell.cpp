// spell FILE: the dictionary spell checker's scan of a file against the
// shipped English.dic, counting the unknown words.
// hunspell FILE [OUT]: the Hunspell check's scan (no suggestions); OUT gets
// every unknown word, one a line, as `hunspell -l` prints them.
#include "bench.h"

#include "language/core/check_all_text.h"
#include "language/core/jan_speller.h"
#include "language/core/language_service.h"
#include "platform/files/regular_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Decodes the bytes as UTF-8. On any read status other than Ok it prints the path to stderr and
// returns false, leaving text untouched.
bool readText(const QString& path, QString* text) {
    QByteArray bytes;
    if (cm::readRegularFile(path, &bytes) != cm::ReadStatus::Ok) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    *text = QString::fromUtf8(bytes);
    return true;
}

// A dialog driver with no window that counts every unknown word and skips on, so the check runs to
// the end of the text.
struct SkipAll : cm::SpellerDialogDriver {
    long long unknown = 0;
    bool run(cm::SpellerSession& s) override {
        // The word the session stops on is counted first, then one more for each skip that returns
        // true. For three unknown words, the counts run 1, 2 and 3, and the third skip returns
        // false.
        do
            ++unknown;
        while (s.skip());
        return true;
    }
};

} // namespace

CM_BENCH_TASK("spell", "FILE", [](const QStringList& args) {
    if (args.size() != 1)
        return 2;
    QElapsedTimer timer;
    timer.start();
    // The dictionary is found relative to the executable's directory, not the working directory.
    const QString dic =
        QCoreApplication::applicationDirPath() + QStringLiteral("/share/calamint/Dictionary/English.dic");
    cm::TjanSpeller speller;
    speller.LoadMainDictionary(dic);
    // An empty main dictionary after loading counts as a load failure.
    if (speller.mainDictionary().isEmpty()) {
        std::fprintf(stderr, "no dictionary at %s\n", qPrintable(dic));
        return 1;
    }
    QString text;
    if (!readText(args[0], &text))
        return 1;
    SkipAll dialog;
    speller.CheckText(text, dialog);
    // The time includes loading the dictionary and reading the file as well as the scan.
    bench::report(QStringLiteral("spell"), timer.nsecsElapsed() / 1e9,
                  QStringLiteral("unknown_words=%1").arg(dialog.unknown));
    return 0;
});

CM_BENCH_TASK("hunspell", "FILE [OUT]", [](const QStringList& args) {
    // Takes one or two arguments; any other count returns 2.
    if (args.isEmpty() || args.size() > 2)
        return 2;
    QElapsedTimer timer;
    timer.start();
    cm::HunspellService service;
    if (!service.hasSpelling()) {
        std::fprintf(stderr, "Hunspell en_US is not installed\n");
        return 1;
    }
    QString text;
    if (!readText(args[0], &text))
        return 1;
    cm::CheckAllTextSession session(service, text);
    QStringList unknown;
    // Each word the session finds is appended in order, with no de-duplication here.
    while (session.findNext())
        unknown << session.word();
    // The time is taken before OUT is written, so file output is not counted.
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (args.size() == 2) {
        QFile out(args[1]);
        // An OUT that cannot be opened returns 1 before any report.
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        for (const QString& w : unknown)
            out.write(w.toUtf8() + '\n');
    }
    bench::report(QStringLiteral("hunspell"), seconds, QStringLiteral("unknown_words=%1").arg(unknown.size()));
    return 0;
});
