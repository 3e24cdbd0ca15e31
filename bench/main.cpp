#include "bench.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto& tasks = bench::registry();
    if (args.isEmpty() || !tasks.count(args.first())) {
        std::fprintf(stderr, "usage: calamint-bench TASK ARGS...\n");
        for (const auto& [name, info] : tasks)
            std::fprintf(stderr, "  %s %s\n", qPrintable(name), qPrintable(info.usage));
        return 2;
    }
    const QString name = args.takeFirst();
    return tasks.at(name).run(args);
}
