#pragma once
// The inner loops of the difference engine's search: one forward or one
// backward pass over the diagonals that have both neighbours (the ends of
// the fronts are the caller's). They are the engine's hot spot: each keeps
// its state in registers and carries the neighbour it shares with the
// next diagonal instead of reading it again.
#include <climits>
#include <cstdint>

namespace cm {

constexpr int kNoMeeting = INT_MAX;

// Diagonals k = kFrom..kTo in steps of two (kFrom - 1 and kTo + 1 exist):
// x = max(fwd[k-1] + 1, fwd[k+1]), then the snake while x < end1 and
// y = x + yBase - k < end2. Returns the first k inside [cLo, cHi] whose x
// reaches bwd[k] (the diagonals after it keep their old values), else
// kNoMeeting. fmax takes the largest x stored.
int ForwardRun(const uint32_t* A, const uint32_t* B, int32_t* fwd, const int32_t* bwd, int kFrom, int kTo, int yBase,
               int end1, int end2, int cLo, int cHi, int* fmax);

// Likewise backwards: x = min(bwd[k-1], bwd[k+1] - 1), the snake while
// x > off1 and y > off2; a meeting is fwd[k] >= x inside [mLo, mHi]; bmin
// takes the smallest x stored.
int BackwardRun(const uint32_t* A, const uint32_t* B, int32_t* bwd, const int32_t* fwd, int kFrom, int kTo, int yBase,
                int off1, int off2, int mLo, int mHi, int* bmin);

} // namespace cm
