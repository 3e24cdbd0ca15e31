#include "search/ui/files_run.h"

#include "platform/longop/operation_form.h"
#include "search/ui/results_dock.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>

namespace cm {

namespace {
constexpr qsizetype kBatchLines = 2000;
constexpr qint64 kBatchMs = 100;
} // namespace

bool runFilesOperation(ResultsDock& dock, QWidget* parent, const std::function<void(const FilesRunSink&)>& work,
                       QString* errorText) {
    LongOperation op;
    std::mutex statusMutex;
    QString current;
    QObject::connect(&op, &LongOperation::batchReady, &dock,
                     [&dock](const QVariant& batch) { dock.append(batch.toStringList()); });
    QObject::connect(&op, &LongOperation::progress, &dock, [&] {
        std::lock_guard lock(statusMutex);
        dock.setStatus(current);
    });
    dock.setStatus(QObject::tr("Searching..."));
    const auto outcome = runLongOperation(
        op,
        [&](LongOperation& o) {
            QStringList pending;
            QElapsedTimer sinceBatch;
            sinceBatch.start();
            std::atomic<int> files{0};
            auto flush = [&] {
                if (!pending.isEmpty())
                    o.deliver(QVariant(std::exchange(pending, {})));
                sinceBatch.restart();
            };
            const FilesRunSink sink{[&](const QStringList& lines) {
                                        pending += lines;
                                        if (pending.size() >= kBatchLines || sinceBatch.elapsed() >= kBatchMs)
                                            flush();
                                    },
                                    [&](const QString& file) {
                                        {
                                            std::lock_guard lock(statusMutex);
                                            current = file;
                                        }
                                        o.reportProgress(++files);
                                        if (sinceBatch.elapsed() >= kBatchMs)
                                            flush();
                                    },
                                    [&o] { return o.isCancelled(); }};
            work(sink);
            flush();
        },
        parent);
    dock.setStatus({});
    if (outcome == LongOperation::Outcome::Failed && errorText)
        *errorText = op.errorText();
    return outcome != LongOperation::Outcome::Failed;
}

} // namespace cm
