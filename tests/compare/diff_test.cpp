#include "compare/core/diff_unit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace cm;

namespace {
std::vector<uint32_t> seq(const std::string& s) {
    std::vector<uint32_t> v;
    for (char c : s)
        if (c != ' ')
            v.push_back(uint32_t(c));
    return v;
}

std::vector<TDiffChange> run(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    static const uint32_t dummy = 0; // a valid pointer for an empty sequence
    TDiff diff;
    EXPECT_TRUE(
        diff.Execute(a.empty() ? &dummy : a.data(), b.empty() ? &dummy : b.data(), int(a.size()), int(b.size())));
    return diff.Changes();
}

// Applies the records to a; also checks they are ordered and in range.
std::vector<uint32_t> apply(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            const std::vector<TDiffChange>& changes) {
    std::vector<uint32_t> out;
    int i1 = 0;
    for (const TDiffChange& c : changes) {
        EXPECT_GE(c.LineCount, 1);
        EXPECT_GE(c.Pos1, i1);
        while (i1 < c.Pos1)
            out.push_back(a.at(size_t(i1++)));
        if (c.Kind == dkAdd || c.Kind == dkModify)
            for (int k = 0; k < c.LineCount; ++k)
                out.push_back(b.at(size_t(c.Pos2 + k)));
        if (c.Kind == dkDelete || c.Kind == dkModify)
            i1 += c.LineCount;
    }
    while (i1 < int(a.size()))
        out.push_back(a.at(size_t(i1++)));
    return out;
}

int changedLines(const std::vector<TDiffChange>& changes) {
    int n = 0;
    for (const TDiffChange& c : changes)
        n += c.Kind == dkModify ? 2 * c.LineCount : c.LineCount;
    return n;
}

int lcsLength(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j)
            cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

// Folds every record of many random pairs into one number.
uint64_t recordsFingerprint() {
    std::mt19937 rng(2024);
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](int64_t v) {
        h ^= uint64_t(v);
        h *= 1099511628211ull;
    };
    for (int iter = 0; iter < 3000; ++iter) {
        const bool longPair = iter % 5 == 0;
        const int alphabet = 2 + int(rng() % (longPair ? 40 : 6));
        const int na = int(rng() % (longPair ? 600 : 40));
        std::vector<uint32_t> a(static_cast<size_t>(na));
        for (auto& x : a)
            x = rng() % uint32_t(alphabet);
        std::vector<uint32_t> b = a;
        for (int e = int(rng() % (longPair ? 60 : 6)); e > 0; --e) {
            const size_t pos = b.empty() ? 0 : rng() % (b.size() + 1);
            if (rng() % 2 && pos < b.size())
                b.erase(b.begin() + long(pos));
            else
                b.insert(b.begin() + long(pos), rng() % uint32_t(alphabet + 2));
        }
        if (iter % 7 == 3) // one side cut short: unequal lengths
            b.resize(b.size() / 8);
        static const uint32_t dummy = 0;
        TDiff diff;
        EXPECT_TRUE(
            diff.Execute(a.empty() ? &dummy : a.data(), b.empty() ? &dummy : b.data(), int(a.size()), int(b.size())));
        mix(diff.ChangeCount());
        for (const TDiffChange& c : diff.Changes()) {
            mix(c.Kind);
            mix(c.Pos1);
            mix(c.Pos2);
            mix(c.LineCount);
        }
    }
    return h;
}

// Folds the records of pairs whose lengths differ a great deal (one side up
// to forty times the other, few distinct lines) into one number.
uint64_t unequalRecordsFingerprint() {
    std::mt19937 rng(4242);
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](int64_t v) {
        h ^= uint64_t(v);
        h *= 1099511628211ull;
    };
    for (int iter = 0; iter < 2000; ++iter) {
        const int alphabet = 1 + int(rng() % (iter % 3 == 0 ? 20 : 4));
        const int longSide = 20 + int(rng() % 400), shortSide = int(rng() % (longSide / 10 + 2));
        std::vector<uint32_t> a(size_t(iter % 2 ? longSide : shortSide)), b(size_t(iter % 2 ? shortSide : longSide));
        for (auto& x : a)
            x = rng() % uint32_t(alphabet);
        for (auto& x : b)
            x = rng() % uint32_t(alphabet);
        static const uint32_t dummy = 0;
        TDiff diff;
        if (!diff.Execute(a.empty() ? &dummy : a.data(), b.empty() ? &dummy : b.data(), int(a.size()), int(b.size())))
            return 0;
        mix(diff.ChangeCount());
        for (const TDiffChange& c : diff.Changes()) {
            mix(c.Kind);
            mix(c.Pos1);
            mix(c.Pos2);
            mix(c.LineCount);
        }
    }
    return h;
}

TDiffChange add(int p1, int p2, int n) {
    return {dkAdd, p1, p2, n};
}
TDiffChange del(int p1, int n) {
    return {dkDelete, p1, 0, n};
}
TDiffChange mod(int p1, int p2, int n) {
    return {dkModify, p1, p2, n};
}
} // namespace

TEST(TDiff, RecordsForTheKnownSequences) {
    struct Case {
        std::string a, b;
        std::vector<TDiffChange> expected;
    };
    const std::vector<Case> cases = {
        {"abc", "abc", {}},
        {"ab", "cd", {mod(0, 0, 2)}},
        {"ab", "ba", {add(0, 0, 1), del(1, 1)}},
        {"abc", "aXYc", {mod(1, 1, 1), add(2, 2, 1)}},
        {"aXYc", "abc", {mod(1, 1, 1), del(2, 1)}},
        {"abcdefghij", "x", {mod(0, 0, 1), del(1, 9)}},
        {"abcabba", "cbabac", {mod(0, 0, 1), del(2, 1), del(5, 1), add(7, 5, 1)}},
        {"aaa", "aa", {del(2, 1)}},
        {"ab", "abab", {add(2, 2, 2)}},
        {"abc", "xyzabc", {add(0, 0, 3)}},
        {"", "ab", {add(0, 0, 2)}},
        {"ab", "", {del(0, 2)}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " -> " + c.b);
        EXPECT_EQ(run(seq(c.a), seq(c.b)), c.expected);
    }
}

TEST(TDiff, NullSequenceGivesNoResult) {
    const uint32_t one = 1;
    TDiff diff;
    EXPECT_FALSE(diff.Execute(nullptr, &one, 0, 1));
    EXPECT_FALSE(diff.Execute(&one, nullptr, 1, 0));
    EXPECT_EQ(diff.ChangeCount(), 0);
}

// Random pairs over small alphabets (many repeats, so many ties): the
// records rebuild B from A, and the script is a shortest one.
TEST(TDiff, RandomPairsGiveShortestCorrectScripts) {
    std::mt19937 rng(12345);
    for (int iter = 0; iter < 4000; ++iter) {
        const int alphabet = 2 + int(rng() % 6);
        const int na = int(rng() % 40), nb = int(rng() % 40);
        std::vector<uint32_t> a(static_cast<size_t>(na)), b(static_cast<size_t>(nb));
        for (auto& x : a)
            x = rng() % uint32_t(alphabet);
        if (rng() % 2) { // B as an edit of A, the common case
            b = a;
            for (int e = int(rng() % 6); e > 0; --e) {
                const size_t pos = b.empty() ? 0 : rng() % (b.size() + 1);
                if (rng() % 2 && pos < b.size())
                    b.erase(b.begin() + long(pos));
                else
                    b.insert(b.begin() + long(pos), rng() % uint32_t(alphabet + 2));
            }
        } else {
            for (auto& x : b)
                x = rng() % uint32_t(alphabet);
        }
        const auto changes = run(a, b);
        ASSERT_EQ(apply(a, b, changes), b) << "iteration " << iter;
        ASSERT_EQ(changedLines(changes), int(a.size() + b.size()) - 2 * lcsLength(a, b)) << "iteration " << iter;
    }
}

// One sequence far longer than the other: no write outside the vectors
// (the vectors cover the whole length difference).
TEST(TDiff, VeryUnequalLengths) {
    std::vector<uint32_t> a(5000);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = uint32_t(i % 7);
    const std::vector<uint32_t> b = {3, 100, 5};
    const auto changes = run(a, b);
    EXPECT_EQ(apply(a, b, changes), b);
    EXPECT_EQ(changedLines(changes), int(a.size()) + 3 - 2 * 2);
}

TEST(TDiff, CancelLeavesEmptyListAndNextRunWorks) {
    std::vector<uint32_t> a(2000), b(2000);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = uint32_t(i);
        b[i] = uint32_t(i + 1000000);
    }
    TDiff diff;
    int polls = 0;
    diff.IsCancelled = [&] { return ++polls > 5; };
    EXPECT_FALSE(diff.Execute(a.data(), b.data(), int(a.size()), int(b.size())));
    EXPECT_EQ(diff.ChangeCount(), 0);

    diff.IsCancelled = nullptr;
    diff.Cancel(); // a request from before the run does not stop it
    EXPECT_TRUE(diff.Execute(a.data(), b.data(), int(a.size()), int(b.size())));
    ASSERT_EQ(diff.ChangeCount(), 1);
    EXPECT_EQ(diff.GetChange(0), mod(0, 0, 2000));
}

TEST(TDiff, ProgressStartsBelowFortySixAndMayPassAHundred) {
    std::vector<uint32_t> a(3000), b(3000);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = uint32_t(i % 50);
        b[i] = uint32_t((i * 7) % 53);
    }
    TDiff diff;
    diff.ProgressIntervalMs = 0; // a report on every iteration
    std::vector<int> reports;
    diff.OnProgress = [&](int p) { reports.push_back(p); };
    ASSERT_TRUE(diff.Execute(a.data(), b.data(), int(a.size()), int(b.size())));
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(reports.front(), 0);
    EXPECT_LE(reports.front(), 46);
}

// The exact records (tie-breaking included) over thousands of pairs,
// short and long, pinned as one number: the search may get faster, but
// it must not pick a different one of the equally short scripts.
// Given only the lines between the longest common head and a common tail
// (or any common head and no tail), the records are those of the whole.
TEST(TDiff, MiddleOnlyGivesTheRecordsOfTheWhole) {
    std::mt19937 rng(99);
    for (int iter = 0; iter < 3000; ++iter) {
        const auto randomSeq = [&](int n) {
            std::vector<uint32_t> v(size_t(n), 0);
            for (auto& x : v)
                x = rng() % 3;
            return v;
        };
        const auto head = randomSeq(int(rng() % 5)), tail = randomSeq(int(rng() % 5));
        std::vector<uint32_t> a = head, b = head;
        for (uint32_t x : randomSeq(int(rng() % 12)))
            a.push_back(x);
        for (uint32_t x : randomSeq(int(rng() % 12)))
            b.push_back(x);
        a.insert(a.end(), tail.begin(), tail.end());
        b.insert(b.end(), tail.begin(), tail.end());
        const int n1 = int(a.size()), n2 = int(b.size());
        int longestHead = 0, longestTail = 0;
        while (longestHead < std::min(n1, n2) && a[size_t(longestHead)] == b[size_t(longestHead)])
            ++longestHead;
        while (longestTail < std::min(n1, n2) - longestHead &&
               a[size_t(n1 - 1 - longestTail)] == b[size_t(n2 - 1 - longestTail)])
            ++longestTail;
        int h = longestHead, t = int(rng() % (longestTail + 1));
        if (iter % 2) {
            h = int(rng() % (longestHead + 1));
            t = 0;
        }
        static const uint32_t none = 0;
        TDiff diff;
        const int m1 = n1 - h - t, m2 = n2 - h - t;
        ASSERT_TRUE(diff.ExecuteMiddle(m1 ? a.data() + h : &none, m2 ? b.data() + h : &none, n1, n2, h, t));
        ASSERT_EQ(diff.Changes(), run(a, b)) << "iteration " << iter;
    }
    const std::vector<uint32_t> a = {1, 2}, b = {1};
    TDiff diff;
    EXPECT_FALSE(diff.ExecuteMiddle(a.data(), b.data(), 2, 1, 1, 1)); // more than the shorter side
    EXPECT_FALSE(diff.ExecuteMiddle(nullptr, b.data(), 2, 1, 0, 0));
    EXPECT_FALSE(diff.ExecuteMiddle(a.data(), b.data(), 2, 1, -1, 0));
    // A tail beside a head that is not the longest: the whole run's head
    // could reach into that tail, so no result.
    const std::vector<uint32_t> c = {5, 7}, d = {5, 7, 7};
    EXPECT_FALSE(diff.ExecuteMiddle(c.data(), d.data(), 2, 3, 0, 1));
    EXPECT_EQ(diff.ChangeCount(), 0);
}

TEST(TDiff, RecordsOfManyPairsStayTheSame) {
    EXPECT_EQ(recordsFingerprint(), 0x6f02e64f8ac0d6faull);
}

// The search keeps to the diagonals of the grid; the records must stay
// those of the whole band of diagonals, also where the lengths differ most.
TEST(TDiff, RecordsOfVeryUnequalPairsStayTheSame) {
    EXPECT_EQ(unequalRecordsFingerprint(), 0x2f926a1a3d1201c8ull);
}
