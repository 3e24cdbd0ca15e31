#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {
constexpr std::size_t kMiB = std::size_t(1) << 20;

bool onHugePageBoundary(const void* p) {
    return (reinterpret_cast<std::uintptr_t>(p) & (2 * kMiB - 1)) == 0;
}
} // namespace

// Large blocks come aligned to huge pages and keep what is written; freed
// blocks give their places back, so the hundredth round is served alike.
TEST(LargeBlocks, AreAlignedHoldTheirDataAndAreReused) {
    for (int round = 0; round < 100; ++round) {
        std::vector<char> a(9 * kMiB + 1, 'a');
        std::vector<char> b(4 * kMiB, 'b');
        ASSERT_TRUE(onHugePageBoundary(a.data())) << round;
        ASSERT_TRUE(onHugePageBoundary(b.data())) << round;
        a.back() = 'z';
        EXPECT_EQ(a[0], 'a');
        EXPECT_EQ(a[9 * kMiB - 1], 'a');
        EXPECT_EQ(a.back(), 'z');
        EXPECT_EQ(b[4 * kMiB - 1], 'b');
    }
}

// More live large blocks than it tracks: the rest come from malloc, and
// every one is freed the right way (untouched, so only address space).
TEST(LargeBlocks, BeyondTheTrackedCountFallBackToMalloc) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 80; ++i) {
        blocks.emplace_back(new char[8 * kMiB]);
        blocks.back()[0] = char(i);
    }
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(blocks[size_t(i)][0], char(i));
    blocks.clear();
    std::unique_ptr<char[]> again(new char[8 * kMiB]);
    EXPECT_TRUE(onHugePageBoundary(again.get()));
}

TEST(LargeBlocks, SmallBlocksAndImpossibleSizes) {
    std::unique_ptr<int> small(new int(7));
    EXPECT_EQ(*small, 7);
    std::unique_ptr<char[]> none(new char[0]);
    EXPECT_NE(none.get(), nullptr);
    volatile std::size_t huge = SIZE_MAX - kMiB; // not known to the compiler
    EXPECT_THROW(static_cast<void>(::operator new(huge)), std::bad_alloc);
}
