/*
 * Stores change marks as a map of disjoint, non-touching half-open ranges. test looks at the one
 * range starting at or before pos, set splits or merges ranges to keep that rule, and cutAt
 * truncates everything from an offset on.
 */
#include "hex/core/hex_marks.h"

namespace cm {

bool ChangeMarks::test(qint64 pos) const {
    // Only the last range starting at or before pos can contain it.
    auto it = m_ranges.upper_bound(pos);
    if (it == m_ranges.begin())
        return false;
    --it;
    return pos < it->second;
}

void ChangeMarks::set(qint64 pos, bool on) {
    if (test(pos) == on)
        return;
    if (!on) {
        auto it = std::prev(m_ranges.upper_bound(pos));
        const qint64 start = it->first, end = it->second;
        m_ranges.erase(it);
        // Example: clearing 5 in [3, 8) leaves [3, 5) and [6, 8).
        if (start < pos)
            m_ranges[start] = pos;
        if (pos + 1 < end)
            m_ranges[pos + 1] = end;
        return;
    }
    qint64 start = pos, end = pos + 1;
    // A range starting right after pos is absorbed, and one ending at pos then grows over both, so
    // no two ranges touch.
    auto next = m_ranges.find(pos + 1);
    if (next != m_ranges.end()) {
        end = next->second;
        m_ranges.erase(next);
    }
    auto it = m_ranges.upper_bound(pos);
    if (it != m_ranges.begin()) {
        --it;
        if (it->second == pos) {
            it->second = end;
            return;
        }
    }
    m_ranges[start] = end;
}

void ChangeMarks::cutAt(qint64 pos) {
    auto it = m_ranges.lower_bound(pos);
    m_ranges.erase(it, m_ranges.end());
    if (!m_ranges.empty()) {
        auto last = std::prev(m_ranges.end());
        // A range straddling pos is clipped to end there.
        if (last->second > pos)
            last->second = pos;
    }
}

} // namespace cm
