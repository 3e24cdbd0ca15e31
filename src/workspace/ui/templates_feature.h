#pragma once
// The hundred numbered templates: the Templates window, the Insert Template
// and Templates dialogs, and the menu items for slots 0-9.
#include "platform/shell/feature_module.h"
#include "workspace/core/templates.h"

#include <memory>

class QDockWidget;
class QListWidget;

namespace cm {

class FeatureHost;

class TemplatesFeature : public FeatureModule {
    Q_OBJECT
public:
    TemplatesFeature();
    void install(FeatureHost& host) override;

    // Inserts the slot's text at the caret of the active document (a new
    // one when there is none) as one undo step, in its line ends.
    void insertTemplate(int slot);
    void reloadNames();
    QListWidget* templateList() const { return m_list; }

private:
    FeatureHost* m_host = nullptr;
    std::unique_ptr<TemplateStore> m_store;
    QDockWidget* m_dock = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace cm
