#pragma once
// Find, Replace, Find Next, Find Previous and the quick-search box of the
// Find toolbar, over the active document's editor.
#include "platform/shell/feature_module.h"
#include "search/core/search_state.h"

namespace cm {

class DocumentWindow;
class Editor;
class FeatureHost;

class SearchFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;

    // The command handlers.
    void Find1Click() { showDialog(false); }
    void Replace1Click() { showDialog(true); }
    void SearchAgain1Click() { searchAgain(false); }
    void FindPrevious1Click() { searchAgain(true); }
    void SearchComboAcceptText(const QString& text);

    const SearchState& state() const { return m_state; }
    bool searchFromCaretNext() const { return m_fromCaretNext; }

private:
    void showDialog(bool replace);
    void searchAgain(bool backwards);
    void runSearch(DocumentWindow* document, bool replace, bool backwards);
    bool patternCompiles(const QString& pattern);

    FeatureHost* m_host = nullptr;
    SearchState m_state;
    bool m_fromCaretNext = false;
};

} // namespace cm
