/*
 * Exercises the run lifecycle of LongOperation. start launches a worker callback, deliver and
 * reportProgress pass results to signals on the owner's side, and wait returns how the run ended.
 * The tests cover batch order, the one-run-at-a-time rule, cancelling and resetting, escaping
 * exceptions, and the destructor.
 */
#include "platform/longop/long_operation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using cm::LongOperation;

TEST(LongOperation, DeliversEveryBatchInOrderBeforeFinished) {
    LongOperation op;
    QList<int> got;
    bool finishedSeen = false;
    int batchesAfterFinish = 0;
    QObject::connect(&op, &LongOperation::batchReady, [&](const QVariant& v) {
        // Counts batches that arrive after finished; this must stay zero, so every delivered batch
        // lands before the finish signal.
        if (finishedSeen)
            ++batchesAfterFinish;
        got.append(v.toInt());
    });
    QObject::connect(&op, &LongOperation::finished, [&] { finishedSeen = true; });
    ASSERT_TRUE(op.start([](LongOperation& o) {
        for (int i = 0; i < 2000; ++i)
            o.deliver(i);
    }));
    EXPECT_FALSE(op.start([](LongOperation&) {})); // one run at a time
    EXPECT_EQ(op.wait(), LongOperation::Outcome::Finished);
    ASSERT_EQ(got.size(), 2000);
    for (int i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], i);
    EXPECT_EQ(batchesAfterFinish, 0);
    EXPECT_FALSE(op.isRunning());
}

TEST(LongOperation, CancelEndsTheRunAndTheNextRunStartsClean) {
    LongOperation op;
    std::atomic<bool> started{false};
    ASSERT_TRUE(op.start([&](LongOperation& o) {
        started = true;
        while (!o.isCancelled())
            std::this_thread::yield();
    }));
    // Cancel only once the worker is running, so the outcome reflects a cancel that running code
    // observed.
    while (!started)
        std::this_thread::yield();
    op.cancel();
    EXPECT_EQ(op.wait(), LongOperation::Outcome::Cancelled);

    // Because this starts as true, the check passes only if a worker actually ran and saw the flag
    // cleared.
    bool sawCancelled = true;
    ASSERT_TRUE(op.start([&](LongOperation& o) { sawCancelled = o.isCancelled(); }));
    EXPECT_EQ(op.wait(), LongOperation::Outcome::Finished);
    EXPECT_FALSE(sawCancelled);
}

TEST(LongOperation, EscapingExceptionIsReportedAsFailure) {
    LongOperation op;
    // The exception's text becomes errorText, and wait reports Failed instead of the exception
    // reaching the test.
    ASSERT_TRUE(op.start([](LongOperation&) { throw std::runtime_error("disk gone"); }));
    EXPECT_EQ(op.wait(), LongOperation::Outcome::Failed);
    EXPECT_EQ(op.errorText(), QStringLiteral("disk gone"));
}

TEST(LongOperation, ProgressReachesOwnerWithLatestValue) {
    LongOperation op;
    int last = -1;
    QObject::connect(&op, &LongOperation::progress, [&](int v) { last = v; });
    ASSERT_TRUE(op.start([](LongOperation& o) {
        for (int i = 0; i <= 100; ++i)
            o.reportProgress(i);
    }));
    op.wait();
    // Reports are coalesced, but the latest one always arrives.
    EXPECT_EQ(last, 100);
}

TEST(LongOperation, DestructorCancelsAndJoinsARunningWorker) {
    std::atomic<bool> stopped{false};
    {
        LongOperation op;
        // The worker stops only on cancel, so stopped can be true after the closing brace only if
        // the destructor cancelled the run and waited for it.
        op.start([&](LongOperation& o) {
            while (!o.isCancelled())
                std::this_thread::yield();
            stopped = true;
        });
    }
    EXPECT_TRUE(stopped);
}
