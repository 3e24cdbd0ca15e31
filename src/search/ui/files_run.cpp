/*
 * Bridges a find or replace running under LongOperation to the Results dock. The work function
 * gets a FilesRunSink whose callbacks collect result lines, report each file searched and poll for
 * cancellation. Lines are buffered on the worker and delivered in batches, which a slot appends to
 * the dock; an atomic count of lines not yet appended throttles the worker. The current file name
 * is shared between worker and progress slot under a mutex.
 */
#include "search/ui/files_run.h"

#include "platform/longop/operation_form.h"
#include "search/ui/results_dock.h"

#include <QElapsedTimer>
#include <QLocale>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace cm {

namespace {
// A batch is flushed at 2000 lines or 100 ms after the last flush, whichever comes first.
constexpr qsizetype kBatchLines = 2000;
constexpr qint64 kBatchMs = 100;
// Lines handed over but not yet in the list: past this the search waits for
// the window, so a run with millions of hits holds no more than the list does.
constexpr qint64 kMaxUndelivered = 100000;
} // namespace

bool runFilesOperation(ResultsDock& dock, QWidget* parent, const std::function<void(const FilesRunSink&)>& work,
                       QString* errorText) {
    LongOperation op;
    std::mutex statusMutex;
    QString current;
    // Raised by the worker on delivery and lowered by the dock slot after appending.
    std::atomic<qint64> undelivered{0};
    QObject::connect(&op, &LongOperation::batchReady, &dock, [&](const QVariant& batch) {
        const QStringList lines = batch.toStringList();
        dock.append(lines);
        undelivered -= lines.size();
    });
    QObject::connect(&op, &LongOperation::progress, &dock, [&](int files) {
        std::lock_guard lock(statusMutex);
        dock.setStatus(QObject::tr("Searching... %1 files: %2").arg(QLocale().toString(files), current));
    });
    dock.setStatus(QObject::tr("Searching..."));
    const auto outcome = runLongOperation(
        op,
        [&](LongOperation& o) {
            QStringList pending;
            QElapsedTimer sinceBatch;
            sinceBatch.start();
            bool delivered = false;
            int files = 0;
            auto flush = [&] {
                if (!pending.isEmpty()) {
                    undelivered += pending.size();
                    o.deliver(QVariant(std::exchange(pending, {})));
                    delivered = true;
                }
                sinceBatch.restart();
                // Backpressure: above 100000 undelivered lines the worker sleeps in 5 ms steps
                // until the dock catches up or the run is cancelled.
                while (undelivered > kMaxUndelivered && !o.isCancelled())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            };
            const FilesRunSink sink{
                [&](const QStringList& lines) {
                    pending += lines;
                    // The first hits go at once; then in batches.
                    if (!delivered || pending.size() >= kBatchLines || sinceBatch.elapsed() >= kBatchMs)
                        flush();
                },
                [&](const QString& file) {
                    {
                        std::lock_guard lock(statusMutex);
                        current = file;
                    }
                    o.reportProgress(++files);
                    // A file without hits can still flush lines gathered earlier once 100 ms have
                    // passed.
                    if (sinceBatch.elapsed() >= kBatchMs)
                        flush();
                },
                [&o] { return o.isCancelled(); }};
            work(sink);
            // The leftover lines go out without the throttle wait.
            if (!pending.isEmpty()) {
                undelivered += pending.size();
                o.deliver(QVariant(std::exchange(pending, {})));
            }
        },
        parent);
    dock.setStatus({});
    if (outcome == LongOperation::Outcome::Failed && errorText)
        *errorText = op.errorText();
    // A cancelled run counts as success.
    return outcome != LongOperation::Outcome::Failed;
}

} // namespace cm
