/*
 * Each pass is a template built once with the meeting test and once without it. ForwardRun and
 * BackwardRun pick the tested build only when the run of diagonals overlaps the range where a
 * meeting can happen, so the other passes skip the per-diagonal check.
 */
#include "compare/core/diff_passes.h"

#include <algorithm>

namespace cm {

namespace {

// Checks: whether any diagonal of the run can meet the other front; the
// passes without a test (an even or odd Delta leaves one direction
// without any) skip it altogether.
template <bool Checks>
int forwardPass(const uint32_t* __restrict A, const uint32_t* __restrict B, int32_t* __restrict fwd,
                const int32_t* __restrict bwd, int kFrom, int kTo, int yBase, int end1, int end2, int cLo, int cHi,
                int* fmaxInOut) {
    int fmax = *fmaxInOut;
    // fwd[k+1] of one diagonal is fwd[k-1] of the next.
    int left = fwd[kFrom - 1];
    int k = kFrom;
    for (; k <= kTo; k += 2) {
        const int right = fwd[k + 1];
        // A move right from k-1 adds 1 to x, and a move down from k+1 keeps x; for example,
        // fwd[k-1] = 3 and fwd[k+1] = 5 give x = 5.
        int x = std::max(left + 1, right);
        left = right;
        const int c = yBase - k; // y = x + c
        // Both x < end1 and y = x + c < end2 must hold; the second is x < end2 - c.
        const int lim = std::min(end1, end2 - c);
        while (x < lim && A[x] == B[x + c])
            ++x;
        fwd[k] = x;
        fmax = std::max(fmax, x);
        // Breaking leaves the later diagonals as they were, but fmax already includes the meeting
        // x.
        if (Checks && k >= cLo && k <= cHi && x >= bwd[k])
            break;
    }
    *fmaxInOut = fmax;
    // A loop that runs to completion leaves k past kTo.
    return k <= kTo ? k : kNoMeeting;
}

// Mirrors forwardPass from the other end: x moves down towards off1 and compares the elements
// before x.
template <bool Checks>
int backwardPass(const uint32_t* __restrict A, const uint32_t* __restrict B, int32_t* __restrict bwd,
                 const int32_t* __restrict fwd, int kFrom, int kTo, int yBase, int off1, int off2, int mLo, int mHi,
                 int* bminInOut) {
    int bmin = *bminInOut;
    int left = bwd[kFrom - 1];
    int k = kFrom;
    for (; k <= kTo; k += 2) {
        const int right = bwd[k + 1];
        int x = std::min(left, right - 1);
        left = right;
        const int c = yBase - k;
        const int lim = std::max(off1, off2 - c);
        while (x > lim && A[x - 1] == B[x - 1 + c])
            --x;
        bwd[k] = x;
        bmin = std::min(bmin, x);
        if (Checks && k >= mLo && k <= mHi && fwd[k] >= x)
            break;
    }
    *bminInOut = bmin;
    return k <= kTo ? k : kNoMeeting;
}

} // namespace

int ForwardRun(const uint32_t* A, const uint32_t* B, int32_t* fwd, const int32_t* bwd, int kFrom, int kTo, int yBase,
               int end1, int end2, int cLo, int cHi, int* fmax) {
    // For example, kFrom = -3 and kTo = 3 with cLo = 1 and cHi = 0 (an empty range) give 1 > 0, so
    // the unchecked build runs.
    if (std::max(kFrom, cLo) <= std::min(kTo, cHi))
        return forwardPass<true>(A, B, fwd, bwd, kFrom, kTo, yBase, end1, end2, cLo, cHi, fmax);
    return forwardPass<false>(A, B, fwd, bwd, kFrom, kTo, yBase, end1, end2, cLo, cHi, fmax);
}

int BackwardRun(const uint32_t* A, const uint32_t* B, int32_t* bwd, const int32_t* fwd, int kFrom, int kTo, int yBase,
                int off1, int off2, int mLo, int mHi, int* bmin) {
    if (std::max(kFrom, mLo) <= std::min(kTo, mHi))
        return backwardPass<true>(A, B, bwd, fwd, kFrom, kTo, yBase, off1, off2, mLo, mHi, bmin);
    return backwardPass<false>(A, B, bwd, fwd, kFrom, kTo, yBase, off1, off2, mLo, mHi, bmin);
}

} // namespace cm
