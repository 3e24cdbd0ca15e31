// The difference engine through its public interface: for any two line
// sequences the records are ordered, in range, and rebuild B from A.
#include "compare/core/diff_unit.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // First byte: where A ends; second: how many distinct lines (few give
    // many equal lines, the engine's hard case).
    const size_t split = 2 + (size - 2) * data[0] / 255;
    const uint32_t alphabet = 1 + data[1] % 64;
    std::vector<uint32_t> a, b;
    for (size_t i = 2; i < size; ++i)
        (i < split ? a : b).push_back(data[i] % alphabet);
    static const uint32_t none = 0;
    cm::TDiff diff;
    if (!diff.Execute(a.empty() ? &none : a.data(), b.empty() ? &none : b.data(), int(a.size()), int(b.size())))
        __builtin_trap();
    std::vector<uint32_t> rebuilt;
    int i1 = 0;
    for (const cm::TDiffChange& c : diff.Changes()) {
        if (c.LineCount < 1 || c.Pos1 < i1 || c.Pos1 > int(a.size()))
            __builtin_trap();
        while (i1 < c.Pos1)
            rebuilt.push_back(a[size_t(i1++)]);
        if (c.Kind == cm::dkAdd || c.Kind == cm::dkModify) {
            if (c.Pos2 < 0 || c.Pos2 + c.LineCount > int(b.size()))
                __builtin_trap();
            rebuilt.insert(rebuilt.end(), b.begin() + c.Pos2, b.begin() + c.Pos2 + c.LineCount);
        }
        if (c.Kind == cm::dkDelete || c.Kind == cm::dkModify) {
            i1 += c.LineCount;
            if (i1 > int(a.size()))
                __builtin_trap();
        }
    }
    rebuilt.insert(rebuilt.end(), a.begin() + i1, a.end());
    if (rebuilt != b)
        __builtin_trap();
    return 0;
}
