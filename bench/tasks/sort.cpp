// sort FILE [OPTION|SWITCH...]: sorts the file's lines with the line sort
// engine and writes them to FILE.sorted. Options: numeric, descending,
// ignorecase, ignoreblanks; anything else is a switch ("-F 1", "-D ;").
// The engine needs no application object, so none is made.
#include "bench.h"

#include "editing/core/super_sort.h"

#include <QFile>
#include <cstdio>

CM_BENCH_CORE_TASK("sort", "FILE [numeric|descending|ignorecase|ignoreblanks|SWITCH...]", [](const QStringList& args) {
    if (args.isEmpty())
        return 2;
    cm::TSuperSortOptions options;
    QStringList switches;
    for (const QString& a : args.mid(1)) {
        if (a == QLatin1String("numeric"))
            options |= cm::SuperSortOption::Numeric;
        else if (a == QLatin1String("descending"))
            options |= cm::SuperSortOption::Descending;
        else if (a == QLatin1String("ignorecase"))
            options |= cm::SuperSortOption::IgnoreCase;
        else if (a == QLatin1String("ignoreblanks"))
            options |= cm::SuperSortOption::IgnoreBlanks;
        else
            switches << a;
    }
    QElapsedTimer timer;
    timer.start();
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    // Mapped rather than read: the text is only looked at, never changed.
    const qint64 size = in.size();
    const uchar* mapped = size > 0 ? in.map(0, size) : nullptr;
    const QByteArray read = mapped ? QByteArray() : in.readAll();
    const std::string_view text = mapped ? std::string_view(reinterpret_cast<const char*>(mapped), size_t(size))
                                         : std::string_view(read.constData(), size_t(read.size()));
    cm::TSuperSort sort;
    std::string out;
    QString error;
    if (!sort.sortText(text, "\n", switches, options, &out, &error)) {
        std::fprintf(stderr, "sort: %s\n", qPrintable(error));
        return 1;
    }
    const double sortSeconds = sort.lastRunNs / 1e9;
    QFile file(args.at(0) + QStringLiteral(".sorted"));
    if (!file.open(QIODevice::WriteOnly) || file.write(out.data(), qint64(out.size())) != qint64(out.size())) {
        std::fprintf(stderr, "cannot write the result\n");
        return 1;
    }
    file.close();
    bench::report(QStringLiteral("sort"), timer.nsecsElapsed() / 1e9,
                  QStringLiteral("sort_seconds=%1").arg(sortSeconds, 0, 'f', 3));
    return 0;
});
