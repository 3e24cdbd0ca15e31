#pragma once
// Walks a folder tree on the calling thread while helper threads process the
// files as they are found; each file's result comes back on the calling
// thread in walk order. The calling thread also processes files when the
// helpers have enough queued, so every core is busy. Files found but not yet
// handed back are capped, which bounds the memory held by results.
#include "search/core/recurse_dir.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace cm {

template <class Result>
class OrderedWalk {
public:
    using Process = std::function<Result(const QString& path)>;
    using Emit = std::function<void(const QString& path, Result& result)>;

    // process runs on any thread; handBack and cancelled on the calling one.
    OrderedWalk(Process process, Emit handBack, std::function<bool()> cancelled)
        : m_process(std::move(process)), m_emit(std::move(handBack)), m_cancelled(std::move(cancelled)) {}

    // False when the walk was cancelled (what was found so far is emitted).
    bool run(RecurseDir& walker, int threads) {
        m_keepQueued = size_t(threads - 1) * kQueuedPerHelper;
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back([this] { helperLoop(); });
        walker.onFileFound = [&](const QString& path) {
            add(path);
            if (pollCancel())
                walker.abort();
        };
        auto dirFound = walker.onDirFound;
        walker.onDirFound = [&](const QString& dir) {
            if (dirFound)
                dirFound(dir);
            if (pollCancel())
                walker.abort();
        };
        const bool complete = walker.execute();
        // The walk is over: help with the rest, handing results back in order.
        while (!m_stop && processOne(0))
            emitReady();
        {
            std::lock_guard lock(m_mutex);
            m_walkDone = true;
        }
        m_wake.notify_all();
        for (;;) {
            emitReady();
            {
                std::lock_guard lock(m_mutex);
                if (m_slots.empty() || m_stop)
                    break;
            }
            waitForFront();
        }
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : helpers)
            t.join();
        return complete && !m_cancelSeen;
    }

private:
    struct Slot {
        QString path;
        std::optional<Result> result;
        bool done = false;
    };
    static constexpr size_t kMaxAhead = 2048;     // files found but not handed back
    static constexpr size_t kQueuedPerHelper = 8; // the walker helps beyond this

    bool pollCancel() {
        if (!m_cancelSeen && m_cancelled()) {
            m_cancelSeen = true;
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_queue.clear();
        }
        return m_cancelSeen;
    }

    void add(const QString& path) {
        if (m_stop)
            return;
        size_t queued;
        bool wake;
        {
            std::lock_guard lock(m_mutex);
            m_slots.push_back({path, std::nullopt, false});
            m_queue.push_back(m_base + m_slots.size() - 1);
            queued = m_queue.size();
            wake = m_idleHelpers > 0;
        }
        if (wake)
            m_wake.notify_one();
        emitReady();
        // Keep the helpers fed but not flooded; past the cap, work (or wait) until under it.
        while (!m_stop) {
            if (pending() > kMaxAhead) {
                if (!processOne(0))
                    waitForFront();
            } else if (queued > m_keepQueued) {
                processOne(m_keepQueued);
            } else {
                break;
            }
            emitReady();
            std::lock_guard lock(m_mutex);
            queued = m_queue.size();
        }
    }

    size_t pending() {
        std::lock_guard lock(m_mutex);
        return m_slots.size();
    }

    // Takes one queued file when more than keep are queued; false when none.
    bool processOne(size_t keep) {
        size_t seq;
        QString path;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.size() <= keep || m_queue.empty())
                return false;
            seq = m_queue.front();
            m_queue.pop_front();
            path = m_slots[seq - m_base].path;
        }
        finish(seq, m_process(path));
        return true;
    }

    void waitForFront() {
        std::unique_lock lock(m_mutex);
        m_callerWaiting = true;
        m_ready.wait(lock, [&] { return m_slots.front().done; });
        m_callerWaiting = false;
    }

    void finish(size_t seq, Result&& result) {
        bool wake;
        {
            std::lock_guard lock(m_mutex);
            Slot& s = m_slots[seq - m_base];
            s.result.emplace(std::move(result));
            s.done = true;
            wake = m_callerWaiting;
        }
        if (wake)
            m_ready.notify_one();
    }

    void helperLoop() {
        for (;;) {
            size_t seq;
            QString path;
            {
                std::unique_lock lock(m_mutex);
                ++m_idleHelpers;
                m_wake.wait(lock, [&] { return m_stop || m_walkDone || !m_queue.empty(); });
                --m_idleHelpers;
                if (m_stop || m_queue.empty())
                    return; // stopped, or the walk is over and nothing is left
                seq = m_queue.front();
                m_queue.pop_front();
                path = m_slots[seq - m_base].path;
            }
            finish(seq, m_process(path));
        }
    }

    // Hands back every finished result at the front, in walk order.
    void emitReady() {
        for (;;) {
            Slot slot;
            {
                std::lock_guard lock(m_mutex);
                if (m_slots.empty() || !m_slots.front().done)
                    return;
                slot = std::move(m_slots.front());
                m_slots.pop_front();
                ++m_base;
            }
            if (!m_cancelSeen)
                m_emit(slot.path, *slot.result);
            pollCancel();
        }
    }

    Process m_process;
    Emit m_emit;
    std::function<bool()> m_cancelled;
    std::mutex m_mutex;
    std::condition_variable m_wake;  // helpers: work queued, or the end
    std::condition_variable m_ready; // the calling thread: a result is done
    std::deque<Slot> m_slots;        // from m_base on, in walk order
    std::deque<size_t> m_queue;      // slots not yet taken
    size_t m_base = 0;
    size_t m_keepQueued = 0;
    int m_idleHelpers = 0;        // helpers waiting on m_wake
    bool m_callerWaiting = false; // the calling thread waits on m_ready
    bool m_walkDone = false;
    std::atomic<bool> m_stop{false};
    bool m_cancelSeen = false; // the calling thread's own
};

} // namespace cm
