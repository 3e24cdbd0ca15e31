/*
 * Runs one registered task chosen by the first argument and passes it the remaining arguments.
 * With no argument or an unknown name it lists every task's usage and exits with 2. A QApplication
 * is created only for GUI tasks, with the Qt platform set to offscreen unless one is already
 * chosen.
 */
#include "bench.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    auto& tasks = bench::registry();
    if (args.isEmpty() || !tasks.count(args.first())) {
        std::fprintf(stderr, "usage: calamint-bench TASK ARGS...\n");
        for (const auto& [name, info] : tasks)
            std::fprintf(stderr, "  %s %s\n", qPrintable(name), qPrintable(info.usage));
        return 2;
    }
    const QString name = args.takeFirst();
    const bench::TaskInfo& task = tasks.at(name);
    std::unique_ptr<QApplication> app;
    if (task.gui) {
        // An explicitly set platform is kept, so a task can still be watched on a real display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    }
    return task.run(args);
}
