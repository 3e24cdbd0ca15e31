/*
 * Runs one piece of work on a std::thread and reports back on the object's own thread through
 * queued calls. The worker calls reportProgress and deliver. Progress is coalesced by an atomic
 * flag, and batches go through a mutex-guarded queue, with one drain posted per burst. When the
 * work returns or throws, a queued workerDone joins the thread, emits any remaining batches,
 * records the outcome and emits finished; wait runs a local event loop until that happens.
 */
#include "platform/longop/long_operation.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>

namespace cm {

LongOperation::LongOperation(QObject* parent) : QObject(parent) {}

LongOperation::~LongOperation() {
    cancel();
    // Joining keeps the thread from outliving the object its lambda captures.
    if (worker_.joinable())
        worker_.join();
}

bool LongOperation::start(Work work) {
    if (running_ || !work)
        return false;
    if (worker_.joinable())
        worker_.join();
    cancelled_.store(false);
    progressPosted_.store(false);
    {
        std::lock_guard lock(batchMutex_);
        batches_.clear();
    }
    error_.clear();
    running_ = true;
    worker_ = std::thread([this, work = std::move(work)] {
        bool failed = false;
        QString error;
        try {
            // Exceptions are caught here because one escaping a thread function ends the program.
            work(*this);
        } catch (const std::exception& e) {
            failed = true;
            error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failed = true;
            error = QStringLiteral("Unknown error");
        }
        // Queued after every batch notice, so batches arrive first.
        QMetaObject::invokeMethod(
            this, [this, failed, error] { workerDone(failed, error); }, Qt::QueuedConnection);
    });
    return true;
}

void LongOperation::reportProgress(int value) {
    progress_.store(value);
    // Only the first report after a delivery posts a call; later values just overwrite progress_,
    // and the queued call emits the latest one.
    if (!progressPosted_.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The flag is cleared before emitting, so the next report posts again.
                progressPosted_.store(false);
                // Progress that arrives after completion is dropped.
                if (running_)
                    emit progress(progress_.load());
            },
            Qt::QueuedConnection);
    }
}

void LongOperation::deliver(QVariant batch) {
    bool first = false;
    {
        std::lock_guard lock(batchMutex_);
        // Only the push that finds the queue empty posts a drain, because one drain empties the
        // whole queue.
        first = batches_.empty();
        batches_.push_back(std::move(batch));
    }
    if (first)
        QMetaObject::invokeMethod(
            this, [this] { drainBatches(); }, Qt::QueuedConnection);
}

void LongOperation::drainBatches() {
    for (;;) {
        QVariant batch;
        {
            std::lock_guard lock(batchMutex_);
            if (batches_.empty())
                return;
            batch = std::move(batches_.front());
            batches_.pop_front();
        }
        // Emitting outside the lock lets the worker keep delivering while slots run.
        emit batchReady(batch);
    }
}

void LongOperation::workerDone(bool failed, const QString& error) {
    // Posting this call is the worker's last act, so the join returns promptly.
    if (worker_.joinable())
        worker_.join();
    // Batches still queued are emitted before finished.
    drainBatches();
    running_ = false;
    error_ = error;
    // A failure takes precedence over a cancel request.
    outcome_ = failed ? Outcome::Failed : isCancelled() ? Outcome::Cancelled : Outcome::Finished;
    emit finished(outcome_);
}

LongOperation::Outcome LongOperation::wait() {
    // When nothing is running, the last recorded outcome is returned at once.
    if (!running_)
        return outcome_;
    QEventLoop loop;
    connect(this, &LongOperation::finished, &loop, &QEventLoop::quit);
    // Checked again after connecting, so the loop is not entered once the operation has already
    // finished.
    if (running_)
        loop.exec();
    return outcome_;
}

} // namespace cm
