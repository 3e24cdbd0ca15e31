// calamint-bench-files TASK ARGS...: the find/replace-in-files tasks and the
// tree they search, in a process that loads only what the engine needs (the
// whole-process figure beside a command-line searcher's includes our start-up).
#include "bench.h"

#include <cstdio>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto it = args.isEmpty() ? bench::registry().end() : bench::registry().find(args.takeFirst());
    if (it == bench::registry().end() || it->second.gui) {
        std::fprintf(stderr, "usage: calamint-bench-files TASK ARGS...\n");
        for (const auto& [name, info] : bench::registry())
            std::fprintf(stderr, "  %s %s\n", qPrintable(name), qPrintable(info.usage));
        return 2;
    }
    return it->second.run(args);
}
