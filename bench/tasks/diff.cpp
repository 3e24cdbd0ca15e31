// diff A B: read, decode and split both files, hash the lines between their
// common head and tail, run the difference engine.
#include "bench.h"

#include "compare/core/text_lines.h"

#include <cstdio>

namespace {
int runDiff(const QStringList& args) {
    if (args.size() != 2)
        return 2;
    QElapsedTimer timer;
    timer.start();
    cm::TextLines t1, t2;
    if (cm::LoadTextLines(args[0], &t1) != cm::ReadStatus::Ok ||
        cm::LoadTextLines(args[1], &t2) != cm::ReadStatus::Ok) {
        std::fprintf(stderr, "diff: cannot read the input files\n");
        return 1;
    }
    cm::TDiff diff;
    if (!cm::CompareTextLines(t1, t2, false, false, diff)) {
        std::fprintf(stderr, "diff: the engine found no result\n");
        return 1;
    }
    long long changed = 0;
    for (const cm::TDiffChange& c : diff.Changes())
        changed += c.Kind == cm::dkModify ? 2LL * c.LineCount : c.LineCount;
    bench::report("diff", timer.nsecsElapsed() / 1e9,
                  QStringLiteral("records=%1 changed_lines=%2").arg(diff.ChangeCount()).arg(changed));
    return 0;
}
} // namespace

CM_BENCH_CORE_TASK("diff", "FILE1 FILE2", runDiff);
