/*
 * Keeps the most recently used paths. add removes any equal entry by samePath before prepending,
 * and trimming from the end keeps the list within m_limit.
 */
#include "app/core/recent_list.h"

#include "platform/files/file_paths.h"

namespace cm {

void RecentList::add(const QString& path) {
    if (path.isEmpty())
        return;
    remove(path);
    m_items.prepend(path);
    while (m_items.size() > m_limit)
        m_items.removeLast();
}

void RecentList::remove(const QString& path) {
    for (int i = 0; i < m_items.size(); ++i) {
        if (samePath(m_items[i], path)) {
            m_items.removeAt(i);
            return;
        }
    }
}

void RecentList::setLimit(int limit) {
    m_limit = qMax(0, limit);
    while (m_items.size() > m_limit)
        m_items.removeLast();
}

void RecentList::setItems(const QStringList& items) {
    m_items.clear();
    // Adding from last to first leaves the first item at the front, so the given order survives
    // while duplicates and the limit are applied.
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        add(*it);
}

} // namespace cm
