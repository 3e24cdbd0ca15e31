#pragma once
// Runs one long piece of work on a worker thread. The work polls
// isCancelled(), may report progress and hand over results in batches;
// progress, batches and the end arrive as signals on the thread that owns
// the LongOperation (the user-interface thread), batches in order and all
// of them before finished().
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace cm {

class LongOperation : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Finished, Cancelled, Failed };
    Q_ENUM(Outcome)

    // Runs on the worker thread. An exception that escapes ends the run
    // with Outcome::Failed and its what() as errorText().
    using Work = std::function<void(LongOperation& op)>;

    explicit LongOperation(QObject* parent = nullptr);
    // Requests cancel and waits for the worker.
    ~LongOperation() override;

    // Starts the work; false (and nothing happens) while a run is active.
    bool start(Work work);
    bool isRunning() const { return running_; }

    // Thread-safe; the flag is cleared by the next start().
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Worker side. Progress is coalesced: the owner sees the latest value.
    void reportProgress(int value);
    void deliver(QVariant batch);

    // Blocks in a local event loop until the running work ends (returns at
    // once when idle). Signals are delivered meanwhile.
    Outcome wait();

    Outcome outcome() const { return outcome_; }
    QString errorText() const { return error_; }

signals:
    void progress(int value);
    void batchReady(const QVariant& batch);
    void finished(cm::LongOperation::Outcome outcome);

private:
    void drainBatches();
    void workerDone(bool failed, const QString& error);

    std::atomic<bool> cancelled_{false};
    std::atomic<int> progress_{0};
    std::atomic<bool> progressPosted_{false};
    std::mutex batchMutex_;
    std::deque<QVariant> batches_;
    std::thread worker_;
    bool running_ = false;
    Outcome outcome_ = Outcome::Finished;
    QString error_;
};

} // namespace cm
