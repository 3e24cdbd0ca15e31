#pragma once
// Change marks as a sparse set of byte ranges: a few edits in a huge file
// cost a few map entries, not a bit per byte.
#include <QtGlobal>

#include <map>

namespace cm {

class ChangeMarks {
public:
    bool test(qint64 pos) const;
    void set(qint64 pos, bool on = true);
    // Drops every mark at pos and after (data from pos on has moved).
    void cutAt(qint64 pos);
    void clear() { m_ranges.clear(); }
    bool isEmpty() const { return m_ranges.empty(); }
    int rangeCount() const { return int(m_ranges.size()); }

private:
    std::map<qint64, qint64> m_ranges; // start -> end (exclusive), disjoint, not touching
};

} // namespace cm
