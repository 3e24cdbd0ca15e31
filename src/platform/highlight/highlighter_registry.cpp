/*
 * Owns one HighlighterModel per LanguageDef. It keeps two views of them: all models in component
 * order, and a deduplicated list sorted by name that feeds the menu, filters and extension lookup.
 * Name lookups use the sorted list, while component lookups and knownExtensions use every model.
 * highlighters() creates the single instance on first use.
 */
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/filters.h"

#include <algorithm>

namespace cm {

HighlighterRegistry::HighlighterRegistry() {
    for (const LanguageDef& def : languageDefs()) {
        m_owned.push_back(std::make_unique<HighlighterModel>(def));
        m_models.push_back(m_owned.back().get());
    }
    // Walk from the last to the first, one entry per name, then sort.
    for (auto it = m_models.rbegin(); it != m_models.rend(); ++it)
        if (!m_list.contains((*it)->languageName(), Qt::CaseInsensitive)) {
            // The membership test ignores case, so for names that differ only in case, the def
            // that comes later in component order is the one kept.
            m_list << (*it)->languageName();
            m_listModels.push_back(*it);
        }
    std::vector<size_t> order(m_listModels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices rather than names so the parallel model vector can be reordered the same way;
    // stable keeps the walk order for names that compare equal.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return m_list[qsizetype(a)].compare(m_list[qsizetype(b)], Qt::CaseInsensitive) < 0;
    });
    QStringList list;
    std::vector<HighlighterModel*> models;
    for (size_t i : order) {
        list << m_list[qsizetype(i)];
        models.push_back(m_listModels[i]);
    }
    m_list = list;
    m_listModels = models;
}

HighlighterRegistry::~HighlighterRegistry() = default;

HighlighterModel* HighlighterRegistry::byLanguage(const QString& language) const {
    for (HighlighterModel* m : m_listModels)
        if (m->languageName().compare(language, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

HighlighterModel* HighlighterRegistry::byComponent(const QString& component) const {
    // Walks backwards, so the last model with a given component name wins, matching the name list
    // above.
    for (auto it = m_models.rbegin(); it != m_models.rend(); ++it)
        if ((*it)->componentName() == component)
            return *it;
    return nullptr;
}

namespace {
QStringList filtersOf(const std::vector<HighlighterModel*>& models) {
    QStringList r;
    for (HighlighterModel* m : models)
        r << m->filter();
    return r;
}
} // namespace

QString HighlighterRegistry::highlightersFilter() const {
    return joinHighlighterFilters(filtersOf(m_listModels));
}

QString HighlighterRegistry::openDialogFilter() const {
    return cm::openDialogFilter(highlightersFilter());
}

QString HighlighterRegistry::openDialogFilterQt() const {
    return toQtFileDialogFilter(openDialogFilter());
}

HighlighterModel* HighlighterRegistry::highlighterForExtension(const QString& extension) const {
    // The filter index equals the position in m_listModels because filtersOf keeps that order.
    int i = filterIndexForExtension(filtersOf(m_listModels), extension);
    return i < 0 ? nullptr : m_listModels[size_t(i)];
}

QStringList HighlighterRegistry::knownExtensions() const {
    // Uses every model, including those dropped from the name list.
    return cm::knownExtensions(filtersOf(m_models));
}

HighlighterRegistry& highlighters() {
    // A function-local static, built on first call and reused after that.
    static HighlighterRegistry registry;
    return registry;
}

} // namespace cm
