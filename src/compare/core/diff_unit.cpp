#include "compare/core/diff_unit.h"

#include "compare/core/diff_passes.h"

#include <algorithm>
#include <memory>

namespace cm {

bool TDiff::Execute(const uint32_t* hashes1, const uint32_t* hashes2, int count1, int count2) {
    changes_.clear();
    if (!hashes1 || !hashes2 || count1 < 0 || count2 < 0)
        return false;
    // The search ends by D = max(count1, count2), so with that bound (no
    // fixed cap) it always succeeds and the diagonal Delta = count1 - count2
    // always lies inside the vectors.
    return Run(hashes1, hashes2, count1, count2, std::max(count1, count2));
}

bool TDiff::ExecuteMiddle(const uint32_t* mid1, const uint32_t* mid2, int count1, int count2, int head, int tail) {
    changes_.clear();
    if (!mid1 || !mid2 || head < 0 || tail < 0 || count1 < 0 || count2 < 0 ||
        int64_t(head) + tail > std::min(count1, count2))
        return false;
    const int n = count1 - head - tail, m = count2 - head - tail;
    if (tail > 0 && n > 0 && m > 0 && mid1[0] == mid2[0])
        return false;
    // The bound of the whole sequences: the diagonals the search may reach,
    // and so its choices among equally short scripts, stay those of Execute,
    // whose first step trims this same head and tail.
    if (!Run(mid1, mid2, n, m, std::max(count1, count2)))
        return false;
    if (head > 0)
        for (TDiffChange& c : changes_) {
            c.Pos1 += head;
            if (c.Kind != dkDelete)
                c.Pos2 += head;
        }
    return true;
}

bool TDiff::Run(const uint32_t* a, const uint32_t* b, int n, int m, int maxD) {
    maxD_ = maxD;
    changes_.reserve(size_t(std::max(maxD_, 1024) / 32) * 4);
    forwardMax_ = 0;
    backwardMin_ = n;
    count1_ = n;
    start_ = Clock::now();
    nextTick_ = start_ + std::chrono::milliseconds(ProgressIntervalMs);
    met_ = false;
    a_ = a;
    b_ = b;
    hasAdd_ = hasDel_ = hasMod_ = false;

    // Left uninitialised: a level writes every entry of its band before
    // reading it, and untouched pages of a big bound cost nothing.
    const size_t size = size_t(2) * size_t(maxD_) + 1;
    const std::unique_ptr<int32_t[]> forward(new int32_t[size]);
    const std::unique_ptr<int32_t[]> backward(new int32_t[size]);
    fwd_ = forward.get() + maxD_;
    bwd_ = backward.get() + maxD_;
    cancelled_.store(false);

    const bool ok = CompareRange(0, 0, n, m);
    // Pending runs are closed: modify, then add, then delete.
    FlushModify();
    if (hasAdd_) {
        changes_.push_back(add_);
        hasAdd_ = false;
    }
    if (hasDel_) {
        changes_.push_back(del_);
        hasDel_ = false;
    }
    if (!ok)
        changes_.clear();
    fwd_ = bwd_ = nullptr;
    a_ = b_ = nullptr;
    return ok;
}

bool TDiff::Interrupted() {
    if (OnProgress && Clock::now() >= nextTick_)
        Tick();
    return cancelled_.load(std::memory_order_relaxed) || (IsCancelled && IsCancelled());
}

void TDiff::Tick() {
    const auto now = Clock::now();
    nextTick_ = now + std::chrono::milliseconds(ProgressIntervalMs);
    int64_t percent;
    if (forwardMax_ < backwardMin_) {
        // 64-bit, and an empty sequence 1 reads as done.
        percent = count1_ > 0 ? (int64_t(count1_) - (int64_t(backwardMin_) - forwardMax_)) * 46 / count1_ : 46;
    } else {
        if (!met_) {
            met_ = true;
            meet_ = now;
        }
        const auto toMeet = (meet_ - start_).count();
        percent = toMeet > 0 ? int64_t((now - start_).count()) * 46 / toMeet : 46;
    }
    OnProgress(int(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX)));
}

bool TDiff::CompareRange(int off1, int off2, int end1, int end2) {
    const uint32_t* __restrict const A = a_;
    const uint32_t* __restrict const B = b_;
    while (off1 < end1 && off2 < end2 && A[off1] == B[off2]) {
        ++off1;
        ++off2;
    }
    while (off1 < end1 && off2 < end2 && A[end1 - 1] == B[end2 - 1]) {
        --end1;
        --end2;
    }
    if (off1 == end1) {
        for (int y = off2; y < end2; ++y)
            AddChange(off1, y);
        return true;
    }
    if (off2 == end2) {
        for (int x = off1; x < end1; ++x)
            DeleteChange(x);
        return true;
    }

    const int n = end1 - off1;
    const int m = end2 - off2;
    const int delta = n - m;
    const bool deltaOdd = (delta & 1) != 0;
    const int maxD = maxD_;
    int32_t* __restrict const fwd = fwd_;
    int32_t* __restrict const bwd = bwd_;
    // On diagonal k: y = x - off1 + off2 - k = x + (yBase - k).
    const int yBase = off2 - off1;
    fwd[0] = off1;
    bwd[delta] = end1;

    // The snakes, bounded as x < end1 && y < end2 (forward) and
    // x > off1 && y > off2 (backward), written as one bound on x.
    const auto slideForward = [&](int x, int k) {
        const int c = yBase - k;
        const int lim = std::min(end1, end2 - c);
        while (x < lim && A[x] == B[x + c])
            ++x;
        return x;
    };
    const auto slideBackward = [&](int x, int k) {
        const int c = yBase - k;
        const int lim = std::max(off1, off2 - c);
        while (x > lim && A[x - 1] == B[x - 1 + c])
            --x;
        return x;
    };

    // Only the diagonals of the grid, -m..n, are searched. The vectors'
    // rules also give values to diagonals beyond it (points off the grid),
    // and through those to diagonals next to its edges; such values spread
    // inwards by one diagonal a step and reach no diagonal where the fronts
    // are tested before they meet (at D = ceil(script length / 2), at most
    // (n + m + 1) / 2), so the middle snake, and every record, stay the same.
    // The diagonals searched in the step before, for each direction:
    int fLoPrev = 0, fHiPrev = 0, bLoPrev = delta, bHiPrev = delta;
    for (int d = 1; d <= maxD; ++d) {
        if (Interrupted())
            return false;
        int fLo = std::max(-d, -m), fHi = std::min(d, n);
        fLo += (fLo + d) & 1; // the parity of the step
        fHi -= (d - fHi) & 1;

        // Forward pass. Where both neighbours exist the rule "down when
        // fwd[k-1] < fwd[k+1], else right" picks the larger x of the two
        // moves, and on a tie both moves give the same x. The two end
        // diagonals are taken here, the ones between by ForwardRun.
        int fmax = forwardMax_;
        // Diagonals on which a meeting with the backward front is tested.
        const int cLo = deltaOdd ? std::max(-d, delta - d + 1) : 1;
        const int cHi = deltaOdd ? std::min(d, delta + d - 1) : 0;
        const auto forwardMeet = [&](int x, int k) {
            forwardMax_ = fmax;
            const int y = x + yBase - k;
            int xs = x, ys = y;
            while (xs > off1 && ys > off2 && B[ys - 1] == A[xs - 1]) {
                --xs;
                --ys;
            }
            if (!CompareRange(off1, off2, xs, ys))
                return false;
            return CompareRange(x, y, end1, end2);
        };
        // An end diagonal of the band may miss the neighbour beyond it.
        const auto forwardEnd = [&](int k) {
            int x;
            if (k - 1 < fLoPrev)
                x = fwd[k + 1];
            else if (k + 1 > fHiPrev)
                x = fwd[k - 1] + 1;
            else
                x = std::max(fwd[k - 1] + 1, fwd[k + 1]);
            x = slideForward(x, k);
            fwd[k] = x;
            fmax = std::max(fmax, x);
            return x;
        };
        {
            const int k = fLo;
            const int x = forwardEnd(k);
            if (k >= cLo && k <= cHi && x >= bwd[k])
                return forwardMeet(x, k);
        }
        if (fLo + 2 <= fHi - 2) {
            const int k = ForwardRun(A, B, fwd, bwd, fLo + 2, fHi - 2, yBase, end1, end2, cLo, cHi, &fmax);
            if (k != kNoMeeting)
                return forwardMeet(fwd[k], k);
        }
        if (fHi > fLo) {
            const int k = fHi;
            const int x = forwardEnd(k);
            if (k >= cLo && k <= cHi && x >= bwd[k])
                return forwardMeet(x, k);
        }
        forwardMax_ = fmax;
        fLoPrev = fLo;
        fHiPrev = fHi;

        // Backward pass; likewise the rule picks the smaller x.
        int bmin = backwardMin_;
        int kFirst = std::max(delta - d, -m), kLast = std::min(delta + d, n);
        kFirst += (kFirst - (delta - d)) & 1; // the parity of the step
        kLast -= (delta + d - kLast) & 1;
        const int mLo = deltaOdd ? 1 : -d;
        const int mHi = deltaOdd ? 0 : d;
        const auto backwardMeet = [&](int x, int k) {
            backwardMin_ = bmin;
            if (n == 1 && m == 1) {
                AddChange(off1, off2);
                DeleteChange(off1);
                return true;
            }
            int y = x + yBase - k;
            if (!CompareRange(off1, off2, x, y))
                return false;
            while (x < end1 && y < end2 && B[y] == A[x]) {
                ++x;
                ++y;
            }
            return CompareRange(x, y, end1, end2);
        };
        // The first and last diagonals may be the ends of the front or of
        // the vectors; every one between has both neighbours.
        const auto backwardEnd = [&](int k) {
            int x;
            if (k + 1 > bHiPrev)
                x = bwd[k - 1];
            else if (k - 1 < bLoPrev)
                x = bwd[k + 1] - 1;
            else
                x = std::min(bwd[k - 1], bwd[k + 1] - 1);
            x = slideBackward(x, k);
            bwd[k] = x;
            bmin = std::min(bmin, x);
            return x;
        };
        if (kFirst <= kLast) {
            {
                const int k = kFirst;
                const int x = backwardEnd(k);
                if (k >= mLo && k <= mHi && fwd[k] >= x)
                    return backwardMeet(x, k);
            }
            if (kFirst + 2 < kLast) {
                const int k = BackwardRun(A, B, bwd, fwd, kFirst + 2, kLast - 2, yBase, off1, off2, mLo, mHi, &bmin);
                if (k != kNoMeeting)
                    return backwardMeet(bwd[k], k);
            }
            if (kLast > kFirst) {
                const int k = kLast;
                const int x = backwardEnd(k);
                if (k >= mLo && k <= mHi && fwd[k] >= x)
                    return backwardMeet(x, k);
            }
        }
        backwardMin_ = bmin;
        bLoPrev = kFirst;
        bHiPrev = kLast;
    }
    return false;
}

// A pending modify stays open beside a pending add or delete; closing
// either of those appends the modify first.
void TDiff::FlushModify() {
    if (hasMod_) {
        changes_.push_back(mod_);
        hasMod_ = false;
    }
}

void TDiff::ClosePendingAdd() {
    FlushModify();
    changes_.push_back(add_);
    hasAdd_ = false;
}

void TDiff::ClosePendingDelete() {
    FlushModify();
    changes_.push_back(del_);
    hasDel_ = false;
}

void TDiff::AddChange(int x, int y) {
    if (hasAdd_) {
        if (x == add_.Pos1 && y == add_.Pos2 + add_.LineCount) {
            ++add_.LineCount;
            return;
        }
        ClosePendingAdd();
    } else if (hasDel_) {
        ClosePendingDelete();
    }
    add_ = {dkAdd, x, y, 1};
    hasAdd_ = true;
}

void TDiff::DeleteChange(int x) {
    if (hasDel_) {
        if (x == del_.Pos1 + del_.LineCount) {
            ++del_.LineCount;
            return;
        }
        ClosePendingDelete();
    } else if (hasAdd_ && x == add_.Pos1) {
        // The line the pending insertion stands before is deleted: one
        // line of the insertion becomes a modification.
        if (hasMod_ && x == mod_.Pos1 + mod_.LineCount) {
            ++mod_.LineCount;
        } else {
            FlushModify();
            mod_ = {dkModify, x, add_.Pos2, 1};
            hasMod_ = true;
        }
        if (add_.LineCount == 1) {
            hasAdd_ = false;
        } else {
            --add_.LineCount;
            ++add_.Pos1;
            ++add_.Pos2;
        }
        return;
    } else if (hasAdd_) {
        ClosePendingAdd();
    }
    del_ = {dkDelete, x, 0, 1};
    hasDel_ = true;
}

} // namespace cm
