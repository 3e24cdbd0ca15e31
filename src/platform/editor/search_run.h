#pragma once
// The one driver of a search or replace run, for plain and regular-
// expression searching alike: the scope and direction, the prompt, single
// replacements, and the hand-over to a replace-all of the rest.
#include "platform/editor/search_engine.h"

namespace cm {

struct SearchHit {
    qint64 start = -1;
    qint64 end = -1;
    QByteArray with; // the replacement, in a replacing run
};

class SearchRun {
public:
    SearchRun(SearchDocument& doc, const QString& search, const QString& replace, SearchOptions options,
              const ReplacePrompt& prompt);
    virtual ~SearchRun() = default;

    // Returns the number of occurrences found.
    int go();

protected:
    // First (forward) or last (backwards) acceptable match in [from, to).
    virtual bool next(qint64 from, qint64 to, bool backwards, SearchHit* hit) = 0;
    // Replaces every match in [from, to) as one change; counts them.
    virtual void replaceRest(qint64 from, qint64 to) = 0;
    // Past an empty match (one character on), so a run always moves on.
    qint64 stepOver(qint64 pos) const;

    SearchDocument& m_doc;
    const QString m_search, m_replace;
    const SearchOptions m_options;
    const bool m_replacing;
    int m_count = 0;

private:
    const ReplacePrompt& m_prompt;
};

} // namespace cm
