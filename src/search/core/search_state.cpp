/*
 * Pure helpers for SearchState: histories kept newest first and stored as one CR LF joined string,
 * and the mapping of the saved flags to the option set of a run.
 */
#include "search/core/search_state.h"

namespace cm {

QStringList pushHistory(QStringList items, const QString& text) {
    if (text.isEmpty())
        return items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Only the first case-blind duplicate is removed; the list is not shortened here,
        // joinHistory applies the limit.
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            items.removeAt(i);
            break;
        }
    }
    items.prepend(text);
    return items;
}

QString joinHistory(const QStringList& items) {
    return items.mid(0, kSearchHistoryLimit).join(QStringLiteral("\r\n"));
}

QStringList splitHistory(const QString& joined) {
    // Splitting an empty string would give one empty entry, so it is caught first.
    if (joined.isEmpty())
        return {};
    return joined.split(QStringLiteral("\r\n"));
}

SearchOptions searchRunOptions(const SearchState& state, bool replace, bool backwards, bool fromCaret) {
    SearchOptions options;
    if (replace)
        options |= SearchOptions(SearchOption::Replace) | SearchOption::ReplaceAll | SearchOption::Prompt;
    if (backwards)
        options |= SearchOption::Backwards;
    if (state.CaseSensitive)
        options |= SearchOption::MatchCase;
    if (!fromCaret)
        options |= SearchOption::EntireScope;
    if (state.SelectedOnly)
        options |= SearchOption::SelectedOnly;
    if (state.WholeWords)
        options |= SearchOption::WholeWord;
    if (state.RegularExpression)
        options |= SearchOption::RegularExpression;
    return options;
}

} // namespace cm
