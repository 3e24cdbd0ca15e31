#pragma once
// Projects: the Project menu, the Project panel (its file list, the
// recent-projects combo and the pop-up), the Files/Settings dialog and the
// question on exit.
#include "platform/shell/feature_module.h"
#include "workspace/core/project.h"
#include "workspace/core/project_files.h"

class QComboBox;
class QListWidget;

namespace cm {

class FeatureHost;

class ProjectFeature : public FeatureModule, public ProjectFiles {
    Q_OBJECT
public:
    ~ProjectFeature() override;
    void install(FeatureHost& host) override;
    bool queryClose() override;
    void shutdown() override;

    std::optional<QStringList> projectFiles() const override;

    Project& project() { return m_project; }
    QListWidget* projectList() const { return m_list; }
    QComboBox* projectCombo() const { return m_combo; }
    bool askToSave() const { return m_askToSave; }
    void setAskToSave(bool on) { m_askToSave = on; }

    bool loadProject(const QString& fileName);
    bool saveProjectTo(const QString& fileName, bool report = true);
    void closeProject();
    void addFiles(const QStringList& files);
    void deleteSelectedFile();

private:
    void registerCommands();
    void buildPanel();
    void refreshPanel();
    void refreshCombo();
    // Before leaving the open project: false when the user cancelled.
    bool askSaveCurrent(bool withCancel);
    QString askProjectFileName(bool save);
    QStringList openedWindows() const;
    void openSelectedFile();
    void filesSettings();
    void comboChange(int index);

    FeatureHost* m_host = nullptr;
    Project m_project;
    bool m_askToSave = false;
    bool m_showOnLoad = false;
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace cm
