#pragma once
// The main window: owns the documents, menus, status bar, settings and the
// program's data files for the life of the process.
#include "app/core/close_decision.h"
#include "app/core/recent_list.h"
#include "app/core/shell_settings.h"
#include "app/documents/deleted_file_check.h"
#include "app/documents/document_files.h"
#include "app/documents/position_list.h"
#include "platform/storage/form_storage.h"
#include "platform/storage/ini_file.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;

namespace cm {

class Editor;
class HexEdit;
class MainStatusBar;
class TEditForm;
class CommandRegistry;
class FeatureHost;
class FeatureModule;
class ShellHost;

class TCalamint_MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TCalamint_MainForm(QWidget* parent = nullptr);
    ~TCalamint_MainForm() override;

    // First show: layout, the command line's files, last session.
    void firstShow(const QStringList& files);

    // The one way in for every file (defined with the file commands).
    TEditForm* OpenFile(const QString& fileName);
    // The same with the bytes already read (the loading window's worker).
    TEditForm* openFileWithBytes(const QString& fileName, const QByteArray* preloaded);
    // The common save step; false when it failed or was abandoned.
    bool SaveDocument(TEditForm* form, const QString& targetName, bool makeBackup);
    // The close question of one document; true when it may close.
    bool askToClose(TEditForm* form);
    SaveAnswer askSaveQuestion(TEditForm* form);
    TEditForm* newDocument();

    TEditForm* activeDocument() const;
    QList<TEditForm*> documents() const;  // front to back

    void UpdateCommandStates();
    void EnableDocumentCommands();
    void DisableDocumentCommands();
    void applyTemplateTo(TEditForm* form, bool withHighlighter);

    QAction* action(const QString& name) const;
    CommandRegistry& commands() { return *m_commands; }
    FeatureHost& host();
    bool saveDocument(TEditForm* form);
    MainStatusBar* mainStatusBar() const { return m_status; }
    Editor* EditTemplate() const { return m_editTemplate; }
    IniFile& settingsFile() { return m_ini; }
    // The hex view's display settings, section Child, written at once.
    void saveChildSettings(const HexEdit* hex);
    const ShellSettings& shellSettings() const { return m_settings; }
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
    // creation
    void createCentralArea();
    void createActions();
    void createMenus();
    void createQuickSettings(QMenu* menu);
    void bindStorages();
    void loadDataFiles();
    void installFeatures();
    QAction* addCommand(const QString& name, const QString& caption, const QKeySequence& key = {});

    // documents
    QMdiSubWindow* addDocumentWindow(TEditForm* form);
    void documentCreated();
    void documentClosing(const QString& fileName);
    void refreshTabCaptions();
    void syncTabs();
    void subWindowActivated(QMdiSubWindow* window);
    void documentStatusChanged(TEditForm* form, unsigned changes);
    void documentDestroyed();
    void filesDroppedOnEditor(const QStringList& files);

    // highlighters
    void setHighlighter(TEditForm* form, const QString& language);
    void highlightOpenedFile(TEditForm* form);
    void loadTemplateHighlighter();
    void fillSyntaxMenu(QMenu* menu);

    // hex view
    void hexStatusRefresh(TEditForm* form);

    // closing
    bool askDocumentsToClose();
    void writeExitData();
    void reportWriteFailure(const QString& text);
    void writePositions();
    void loadPositions();

    // file commands
    void createFileActions();
    void refreshRecentMenu();
    void FileNewClick();
    void FileOpenClick();
    void setDocumentText(TEditForm* form, const QByteArray& utf8, const TextFormat& format);
    TEditForm* openInHexView(const QString& name);
    void documentSaved(TEditForm* form, const QString& targetName);
    bool saveDocumentAs(TEditForm* form);
    void FileSaveClick();
    void FileSaveAsClick();
    void SaveAllClick();
    void FileCloseClick();
    void CloseAllFilesClick();
    void RevertToSavedClick();
    void RenameClick();
    void InsertFileClick();
    void SaveSelectionAsClick();
    void checkDeletedFiles();

    IniFile m_ini;
    ShellSettings m_settings;
    QuickSettings m_quick;
    FormStorage m_formStorage{QStringLiteral("Settings")};
    FormStorage m_editStorage{QStringLiteral("Edit_Template")};
    RecentList m_recentFiles{10};
    RecentList m_recentProjects{10};
    QStringList m_templateList;
    QStringList m_favoritesList;
    UntitledCounter m_untitledCounter;
    PositionList m_positions;
    DeletedFileCheck m_deletedCheck;

    QMdiArea* m_mdi = nullptr;
    QTabBar* m_tabs = nullptr;  // WinMDI
    QLabel* m_noFilesPanel = nullptr;  // Panel1
    MainStatusBar* m_status = nullptr;
    Editor* m_editTemplate = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_editorPopup = nullptr;
    QHash<QString, QAction*> m_actions;
    CommandRegistry* m_commands = nullptr;
    ShellHost* m_host = nullptr;
    std::vector<std::unique_ptr<FeatureModule>> m_features;
    QStringList m_documentCommands;
    QString m_templateLanguage;
    bool m_closing = false;
};

} // namespace cm
