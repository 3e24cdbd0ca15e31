#include "platform/editor/content_changes.h"

#include <algorithm>
#include <utility>

namespace cm {

namespace {

// The spans [first, last) as one: their current extent, and the old bytes
// it stood for (the gaps between them are unchanged text).
ContentChange mergeSpans(const QList<ContentChange>& spans, qsizetype first, qsizetype last, qint64 start, qint64 end) {
    qint64 growth = 0;
    for (qsizetype k = first; k < last; ++k)
        growth += spans[k].inserted - spans[k].removed;
    return {start, (end - start) - growth, end - start};
}

} // namespace

void ContentChanges::add(qint64 position, qint64 removed, qint64 inserted) {
    if (removed == 0 && inserted == 0)
        return;
    const qint64 editEnd = position + removed;
    qsizetype first = 0;
    while (first < m_spans.size() && m_spans[first].position + m_spans[first].inserted < position)
        ++first;
    qsizetype last = first;
    qint64 start = position;
    qint64 end = editEnd;
    while (last < m_spans.size() && m_spans[last].position <= editEnd) {
        start = std::min(start, m_spans[last].position);
        end = std::max(end, m_spans[last].position + m_spans[last].inserted);
        ++last;
    }
    // The touched region before this edit, then the edit applied to it.
    ContentChange merged = mergeSpans(m_spans, first, last, start, end);
    merged.inserted += inserted - removed;
    m_spans.erase(m_spans.begin() + first, m_spans.begin() + last);
    m_spans.insert(first, merged);
    for (qsizetype k = first + 1; k < m_spans.size(); ++k)
        m_spans[k].position += inserted - removed;
    if (m_spans.size() > kMaxSpans) {
        const ContentChange& tail = m_spans.back();
        const ContentChange all =
            mergeSpans(m_spans, 0, m_spans.size(), m_spans.front().position, tail.position + tail.inserted);
        m_spans = {all};
    }
}

QList<ContentChange> ContentChanges::take() {
    return std::exchange(m_spans, {});
}

} // namespace cm
