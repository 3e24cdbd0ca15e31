// diff A B: read and hash both files, run the difference engine.
#include "bench.h"

#include "compare/core/compare_file.h"
#include "compare/core/diff_unit.h"
#include "compare/core/hash_unit.h"

#include <cstdio>

namespace {
int runDiff(const QStringList& args) {
    if (args.size() != 2)
        return 2;
    QElapsedTimer timer;
    timer.start();
    cm::CompareFile f1, f2;
    if (cm::LoadCompareFile(args[0], &f1) != cm::ReadStatus::Ok ||
        cm::LoadCompareFile(args[1], &f2) != cm::ReadStatus::Ok) {
        std::fprintf(stderr, "diff: cannot read the input files\n");
        return 1;
    }
    cm::LineInterner interner(false, false);
    const auto h1 = interner.internAll(f1.lines);
    const auto h2 = interner.internAll(f2.lines);
    static const uint32_t none = 0;
    cm::TDiff diff;
    if (!diff.Execute(h1.empty() ? &none : h1.data(), h2.empty() ? &none : h2.data(),
                      int(h1.size()), int(h2.size()))) {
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
