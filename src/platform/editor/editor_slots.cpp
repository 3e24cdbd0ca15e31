/*
 * Hands out Scintilla margin, marker and indicator numbers to named owners, keeping one table per
 * kind and drawing each kind from its own fixed range. An owner that asks twice gets the same
 * number back.
 */
#include "platform/editor/editor_slots.h"

#include <algorithm>

namespace cm {

namespace {

struct Range {
    int first, last;
};

// Indicator, and any value outside the first two cases, gets the indicator range.
Range rangeOf(EditorSlots::Kind kind) {
    switch (kind) {
    case EditorSlots::Kind::Margin:
        return {EditorSlots::kFirstMargin, EditorSlots::kLastMargin};
    case EditorSlots::Kind::Marker:
        return {EditorSlots::kFirstMarker, EditorSlots::kLastMarker};
    case EditorSlots::Kind::Indicator:
        break;
    }
    return {EditorSlots::kFirstIndicator, EditorSlots::kLastIndicator};
}

} // namespace

int EditorSlots::allocate(Kind kind, const QString& owner) {
    QHash<QString, int>& taken = m_taken[int(kind)];
    // A repeat request by the same owner returns the number it already holds.
    if (const auto it = taken.constFind(owner); it != taken.constEnd())
        return *it;
    const Range range = rangeOf(kind);
    // The lowest free number in the range wins, and -1 means the range is full.
    for (int n = range.first; n <= range.last; ++n)
        if (!isAllocated(kind, n)) {
            taken.insert(owner, n);
            return n;
        }
    return -1;
}

int EditorSlots::find(Kind kind, const QString& owner) const {
    return m_taken[int(kind)].value(owner, -1);
}

bool EditorSlots::isAllocated(Kind kind, int number) const {
    const QHash<QString, int>& taken = m_taken[int(kind)];
    // Scans the values of that kind's owner table, so the cost grows with the number of its
    // owners.
    return std::find(taken.cbegin(), taken.cend(), number) != taken.cend();
}

int EditorSlots::marginCount() const {
    const QHash<QString, int>& taken = m_taken[int(Kind::Margin)];
    // With no margin taken, highest + 1 equals kFirstMargin. With margins up to 6 taken, the count
    // is 7.
    const int highest = taken.isEmpty() ? kFirstMargin - 1 : *std::max_element(taken.cbegin(), taken.cend());
    // Scintilla has five margins unless told otherwise.
    return std::max(5, highest + 1);
}

} // namespace cm
