#pragma once
// The line, selection and navigation commands of the Edit and Search
// menus, bookmarks, word count, wrapping, and "&Sort..." in the File menu.
#include "editing/core/sort_settings.h"
#include "editing/ui/edit_actions.h"
#include "platform/shell/feature_module.h"

#include <QHash>

namespace cm {

class DocumentWindow;
class Editor;

class EditCommandsFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;
    const SortSettings& sortSettings() const { return m_sort; }

private:
    void installEdit();
    void installText();
    void installBookmarks();
    void installSearch();
    void installSort();
    // Language-aware indentation and auto-closing for every document.
    void installSmartTyping();
    // The active document's editor with the "nothing without a document"
    // rule: null (silently) without a document, null after the hex-view
    // message in the hex view.
    Editor* quietTextEditor();
    void refresh();
    void sortUsing(const SortSettings& settings);
    void gotoLine();
    void gotoHexPosition(DocumentWindow& document);
    void toggleWordWrap();
    void wrapSelection();

    FeatureHost* m_host = nullptr;
    SortSettings m_sort;
    QHash<Editor*, WrapMemory> m_wrapMemory;
    bool m_autoClose = false;
};

} // namespace cm
