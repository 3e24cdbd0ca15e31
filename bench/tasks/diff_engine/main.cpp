// calamint-bench-diff FILE1 FILE2: the diff task alone, in a process that
// loads only what the engine needs (the whole-process figure beside a
// stream tool's includes our start-up).
#include "bench.h"

#include <cstdio>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto it = bench::registry().find(QStringLiteral("diff"));
    if (it == bench::registry().end() || it->second.gui) {
        std::fprintf(stderr, "calamint-bench-diff: no engine-only diff task\n");
        return 2;
    }
    return it->second.run(args);
}
