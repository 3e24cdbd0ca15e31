#pragma once
// The difference engine: Myers' O(ND) algorithm in its linear-space,
// divide-and-conquer form, with the single-line edits gathered into runs of
// added, deleted and modified lines. Runs on whatever thread calls Execute
// (the compare window runs it on a long-operation worker); Cancel and the
// cancel check may be used from another thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace cm {

enum TDiffChangeKind : uint8_t { dkAdd = 0, dkDelete = 1, dkModify = 2 };

struct TDiffChange {
    TDiffChangeKind Kind = dkAdd;
    int32_t Pos1 = 0;
    int32_t Pos2 = 0; // no meaning (0) for dkDelete
    int32_t LineCount = 0;
    bool operator==(const TDiffChange&) const = default;
};

class TDiff {
public:
    TDiff() = default;
    TDiff(const TDiff&) = delete;
    TDiff& operator=(const TDiff&) = delete;

    // Compares two sequences of line numbers (equal numbers = equal lines).
    // True: the change list holds the result. False: no result, empty list
    // (a null sequence, a negative count, or a cancelled run).
    bool Execute(const uint32_t* hashes1, const uint32_t* hashes2, int count1, int count2);

    // The same records as Execute on the whole sequences, given only the
    // lines between a common head and a common tail: mid1 and mid2 hold
    // lines head..count-tail-1 of each, and the records count from the
    // start of the whole sequences. Spares the caller hashing lines that
    // are known equal. With a tail the head must be the longest common one
    // (Execute trims the head first, and a longer head could reach into the
    // tail); false for a head or tail that does not fit that.
    bool ExecuteMiddle(const uint32_t* mid1, const uint32_t* mid2, int count1, int count2, int head, int tail);

    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    int ChangeCount() const { return int(changes_.size()); }
    TDiffChange GetChange(int index) const { return changes_.at(size_t(index)); }
    const std::vector<TDiffChange>& Changes() const { return changes_; }
    void Clear() { changes_.clear(); }

    // Approximate percentage, about once per ProgressIntervalMs while
    // Execute runs; it may exceed 100.
    std::function<void(int percent)> OnProgress;
    // Polled once per search iteration besides Cancel().
    std::function<bool()> IsCancelled;
    int ProgressIntervalMs = 1000;

private:
    using Clock = std::chrono::steady_clock;

    bool Run(const uint32_t* a, const uint32_t* b, int n, int m, int maxD);
    bool CompareRange(int off1, int off2, int end1, int end2);
    bool Interrupted();
    void Tick();
    void AddChange(int x, int y);
    void DeleteChange(int x);
    void ClosePendingAdd();
    void ClosePendingDelete();
    void FlushModify();

    std::vector<TDiffChange> changes_;
    bool hasAdd_ = false, hasDel_ = false, hasMod_ = false;
    TDiffChange add_, del_, mod_;

    const uint32_t* a_ = nullptr;
    const uint32_t* b_ = nullptr;
    int maxD_ = 0;
    int32_t* fwd_ = nullptr; // centred on diagonal 0
    int32_t* bwd_ = nullptr;

    std::atomic<bool> cancelled_{false};
    int forwardMax_ = 0;
    int backwardMin_ = 0;
    int count1_ = 0;
    Clock::time_point start_, meet_, nextTick_;
    bool met_ = false;
};

} // namespace cm
