#pragma once
// The side panel's "Opened Files" page: one entry per document window, its
// file name, kept in step with the windows through open, close, rename,
// save as and switching; a click, double-click or Enter brings a document to
// the front, and the pop-up OpenedFilesPopup acts on the selected entry.
#include "platform/shell/feature_module.h"

#include <QList>
#include <QPointer>

class QMenu;

namespace cm {

class DocumentWindow;
class ListBoxTabs;
class TEditForm;

class OpenedFilesPanel : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;

    ListBoxTabs* list() const { return m_list; }
    // The pop-up as it opens: its items enabled only with an entry selected.
    QMenu* popup();

private:
    void add(DocumentWindow* document);
    void remove(TEditForm* form);
    void renew(TEditForm* form);
    void select(DocumentWindow* document);
    void activateRow(int row);
    TEditForm* selectedForm() const;
    void createPopup(FeatureHost& host);

    ListBoxTabs* m_list = nullptr;
    QList<QPointer<TEditForm>> m_forms; // the document of each entry
    QMenu* m_popup = nullptr;
};

} // namespace cm
