#pragma once
// When a document's buffered edits go to its recovery record: 1 s after
// the typing stops, and no later than 1.5 s after the oldest unwritten edit
// while it goes on, so a crash costs under 2 s of typing even with a busy
// event loop. Each flush only appends the new edits.
#include <QtGlobal>

namespace cm::journal {

class FlushPolicy {
public:
    static constexpr qint64 kIdleMs = 1000;
    static constexpr qint64 kMaxDelayMs = 1500;

    void edited(qint64 nowMs) {
        if (m_oldestUnflushed < 0)
            m_oldestUnflushed = nowMs;
        m_lastEdit = nowMs;
    }
    void flushed() { m_oldestUnflushed = -1; }
    bool pending() const { return m_oldestUnflushed >= 0; }
    qint64 lastEditMs() const { return m_lastEdit; }
    // When the next flush is due (-1: nothing to write).
    qint64 dueAt() const {
        if (m_oldestUnflushed < 0)
            return -1;
        return qMin(m_lastEdit + kIdleMs, m_oldestUnflushed + kMaxDelayMs);
    }
    bool isDue(qint64 nowMs) const { return pending() && nowMs >= dueAt(); }

private:
    qint64 m_oldestUnflushed = -1;
    qint64 m_lastEdit = 0;
};

} // namespace cm::journal
