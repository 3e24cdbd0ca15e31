#pragma once
// A most-recently-used list of paths: newest first, no duplicates, limited.
#include <QStringList>

namespace cm {

class RecentList {
public:
    explicit RecentList(int limit = 10) : m_limit(limit) {}

    // Puts path first; an equal entry moves to the front and takes the new spelling.
    void add(const QString& path);
    void remove(const QString& path);
    void clear() { m_items.clear(); }

    int limit() const { return m_limit; }
    void setLimit(int limit);
    const QStringList& items() const { return m_items; }
    // Replaces the content, keeping the rules (used when loading a data file).
    void setItems(const QStringList& items);

private:
    int m_limit;
    QStringList m_items;
};

} // namespace cm
