#pragma once
// "Fi&nd In Files..." and "Rep&lace In Files..." in the Search menu, and the
// Results window they (and console capture) write to.
#include "platform/shell/feature_module.h"
#include "search/core/files_matcher.h"

namespace cm {

class FeatureHost;
class ResultsDock;

class FindInFilesFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;
    ResultsDock* resultsDock() const { return m_dock; }

    void searchInFiles();
    void replaceInFiles();

private:
    bool refuseBadPattern();
    void reloadChanged(const QStringList& files);
    void copyRunToNewDocument(qsizetype firstLine);

    FeatureHost* m_host = nullptr;
    ResultsDock* m_dock = nullptr;
    // The file-search state, kept from run to run.
    FilesSearchOptions m_options;
    bool m_resultsToEditor = false;
};

} // namespace cm
