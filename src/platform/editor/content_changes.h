#pragma once
// The edits of one turn of the event loop, merged into disjoint spans in
// ascending order, so that listeners see a few spans however many single
// edits (typing, one edit per caret, a macro) made them.
#include <QList>
#include <QtGlobal>

namespace cm {

// Bytes [position, position + removed) of the text before the changes were
// replaced by bytes [position, position + inserted) of the text after them.
// Positions are in the text after every earlier span of the same list.
struct ContentChange {
    qint64 position = 0;
    qint64 removed = 0;
    qint64 inserted = 0;
    friend bool operator==(const ContentChange&, const ContentChange&) = default;
};

class ContentChanges {
public:
    // Spans kept apart before they are merged into one that covers them all.
    static constexpr int kMaxSpans = 64;

    // An edit at position (in the current text): removed bytes gone, inserted bytes new.
    void add(qint64 position, qint64 removed, qint64 inserted);
    bool isEmpty() const { return m_spans.isEmpty(); }
    // The merged spans, and an empty list from then on.
    QList<ContentChange> take();

private:
    QList<ContentChange> m_spans;
};

} // namespace cm
