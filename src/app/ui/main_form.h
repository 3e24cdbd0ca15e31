#pragma once
// The main window: assembles the document area, the status bar, the
// command registry and the feature modules, and keeps the program's
// settings and data files for the life of the process. Document flows live
// in DocumentController, commands in their features.
#include "app/core/recent_list.h"
#include "app/core/shell_settings.h"
#include "platform/documents/position_list.h"
#include "platform/storage/form_storage.h"
#include "platform/storage/ini_file.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QMenu;

namespace cm {

class CommandRegistry;
class DocumentArea;
class DocumentController;
class Editor;
class FeatureHost;
class FeatureModule;
class MainStatusBar;
class ShellHost;
class TEditForm;

class TCalamint_MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCalamint_MainForm(QWidget* parent = nullptr);
    ~TCalamint_MainForm() override;

    // First show: layout, the command line's files, last session.
    void firstShow(const QStringList& files);
    // Opens several files; those that do not exist are named in one message.
    void openFiles(const QStringList& files);

    // The one way in for every file.
    TEditForm* OpenFile(const QString& fileName);
    TEditForm* activeDocument() const;
    QList<TEditForm*> documents() const; // front to back

    // Evaluates every command's enabled-when rule against the active document.
    void UpdateCommandStates();

    DocumentController& documentController() { return *m_controller; }
    CommandRegistry& commands() { return *m_commands; }
    FeatureHost& host();
    MainStatusBar* mainStatusBar() const { return m_status; }
    Editor* EditTemplate() const { return m_editTemplate; }
    IniFile& settingsFile() { return m_ini; }
    const ShellSettings& shellSettings() const { return m_settings; }
    ShellSettings& shellSettings() { return m_settings; }
    const QuickSettings& quickSettings() const { return m_quick; }
    RecentList& recentProjects() { return m_recentProjects; }
    PositionList& positions() { return m_positions; }

    // Unexpected failures: logged to Errors.log or shown, by "&Log Errors".
    void reportUnexpectedError(const QString& message);

public slots:
    void openCommandLine(const QString& fileName);
    void raiseWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void installFeatures();
    void createQuickSettings();
    void bindStorages();
    void loadDataFiles();
    // Hands the cached settings to the parts that keep their own copy (start, and OK in the preferences).
    void applyCachedSettings();
    void showDocumentStatus(TEditForm* form);
    // "name - Calamint" for the active document (its full path with "&Show Full Path On Filenames").
    void refreshTitle();
    void documentActivated(TEditForm* form);
    void documentsEmptied();
    void writeExitData();
    void reportWriteFailure(const QString& text);

    IniFile m_ini;
    ShellSettings m_settings;
    QuickSettings m_quick;
    FormStorage m_formStorage{QStringLiteral("Settings")};
    FormStorage m_editStorage{QStringLiteral("Edit_Template")};
    PositionList m_positions;
    RecentList m_recentProjects{10};
    QStringList m_templateList;
    QStringList m_favoritesList;

    DocumentArea* m_area = nullptr;
    MainStatusBar* m_status = nullptr;
    Editor* m_editTemplate = nullptr;
    QMenu* m_editorPopup = nullptr;
    CommandRegistry* m_commands = nullptr;
    ShellHost* m_host = nullptr;
    DocumentController* m_controller = nullptr;
    std::vector<std::unique_ptr<FeatureModule>> m_features;
    bool m_closing = false;
    bool m_tornDown = false;
};

} // namespace cm
