#pragma once
// What the find and replace commands keep for the whole run of the program:
// the last confirmed texts, options and histories, and whether Find Next
// starts at the caret. Display-free; the dialogs and commands use it.
#include "platform/editor/search_engine.h"

#include <QString>
#include <QStringList>

namespace cm {

// How many history entries the search state keeps (the dialog's list keeps all).
inline constexpr int kSearchHistoryLimit = 10;

struct SearchState {
    bool Backwards = false;
    bool CaseSensitive = false;
    bool FromCaret = false;
    bool SelectedOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    QString SearchText;
    QString SearchHistory; // at most 10 entries, joined with CR LF
    QString ReplaceText;
    QString ReplaceHistory; // at most 10 entries, joined with CR LF
};

// The history list after confirming text: an empty text changes nothing;
// otherwise the text goes to the top and an entry equal to it without regard
// to case is dropped, so the newest spelling wins.
QStringList pushHistory(QStringList items, const QString& text);
// The first kSearchHistoryLimit entries joined with CR LF.
QString joinHistory(const QStringList& items);
QStringList splitHistory(const QString& joined);

// The option set of a search run: replace runs ask for every occurrence;
// the caller passes the direction; fromCaret leaves EntireScope out.
SearchOptions searchRunOptions(const SearchState& state, bool replace, bool backwards, bool fromCaret);

} // namespace cm
