// The Project menu and the Project panel's pop-up.
#include "workspace/ui/project_feature.h"

#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"

#include <QCursor>
#include <QFileDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

// Each id ties one registered command to its menu entry or pop-up action, and the same constants
// are used again in addToMenu and c.action below, so a renamed id must change at every use in this
// file.
inline constexpr CommandId kNewProject{"NewProject1"};
inline constexpr CommandId kOpenProject{"OpenProject1"};
inline constexpr CommandId kSaveProject{"SaveProject1"};
inline constexpr CommandId kSaveProjectAs{"SaveProjectAs1"};
inline constexpr CommandId kCloseProject{"CloseProject1"};
inline constexpr CommandId kAddCurrentFile{"AddCurrentFile1"};
inline constexpr CommandId kFilesSettings{"FilesSettings1"};
inline constexpr CommandId kAskToSave{"AskToSave1"};
inline constexpr CommandId kShowOnLoad{"ShowOnLoad"};
inline constexpr CommandId kPOpenFile{"P_OpenFile"};
inline constexpr CommandId kPAddNewFile{"P_AddNewFile"};
inline constexpr CommandId kPAddCurrentFile{"P_AddCurrentFile"};
inline constexpr CommandId kPAddAllOpenFiles{"P_AddAllOpenFiles"};
inline constexpr CommandId kPDeleteFile{"P_DeleteFile"};
inline constexpr CommandId kPProject{"P_Project"};

namespace {
const QString kMenu = QStringLiteral("&Project");
// The shortcuts below combine this value with a key: kCtrlAlt | Qt::Key_N gives Ctrl+Alt+N for New
// Project.
constexpr int kCtrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
} // namespace

void ProjectFeature::registerCommands() {
    CommandRegistry& c = m_host->commands();
    // These are the three enable tests: a project is open; a project is open and the panel list
    // has a current row; a project is open and at least one document window exists.
    auto open = [this] { return m_project.isOpen(); };
    auto openWithSelection = [this] { return m_project.isOpen() && m_list->currentItem(); };
    auto openWithWindows = [this] { return m_project.isOpen() && !m_host->documents().isEmpty(); };
    // Both the menu's and the pop-up's Add Current File run this. With no active document it shows
    // a warning. An untitled window is skipped without any message.
    auto addCurrent = [this] {
        DocumentWindow* document = m_host->activeDocument();
        if (!document) {
            QMessageBox::warning(m_host->window(), tr("Warning"), tr("Use this command when a file is opened!"));
            return;
        }
        // An untitled window has no file to reopen.
        if (!document->isUntitled())
            addFiles({document->fileName()});
    };

    c.add({.id = kNewProject,
           .caption = tr("&New Project"),
           .shortcut = QKeySequence(kCtrlAlt | Qt::Key_N),
           .hint = tr("Create a project"),
           .run = [this] {
               // Cancel in the save question stops the command before the old project is closed.
               // closeProject then queues the closing of that project's windows.
               if (!askSaveCurrent(true))
                   return;
               closeProject();
               const QString name = askProjectFileName(true);
               if (name.isEmpty())
                   return;
               // The empty project is written to the chosen path and then read back from it, so it
               // becomes the open project only when both steps succeed. report is false so that
               // only the one error box below appears.
               if (!saveProjectTo(name, false) || !loadProject(name))
                   QMessageBox::critical(m_host->window(), tr("Error"), tr("Unable to create new project!"));
           }});
    c.add({.id = kOpenProject,
           .caption = tr("&Open Project..."),
           .shortcut = QKeySequence(kCtrlAlt | Qt::Key_O),
           .iconName = QStringLiteral("document-open"),
           .hint = tr("Open a project"),
           .run = [this] {
               // The current project is not closed here. loadProject replaces it after a good
               // load, or closes it when the file fails to load.
               if (!askSaveCurrent(true))
                   return;
               const QString name = askProjectFileName(false);
               if (!name.isEmpty())
                   loadProject(name);
           }});
    // Saves under the project's own file name. report defaults to true, so a failure shows
    // saveProjectTo's warning.
    c.add({.id = kSaveProject,
           .caption = tr("&Save Project"),
           .shortcut = QKeySequence(kCtrlAlt | Qt::Key_S),
           .hint = tr("Save the project"),
           .run = [this] { saveProjectTo(m_project.fileName()); },
           .enabled = open});
    c.add({.id = kSaveProjectAs,
           .caption = tr("Save Project &As..."),
           .hint = tr("Save the project under another name"),
           .run =
               [this] {
                   // The project is written to the new path and loaded again from there, so the
                   // open project and the recent list both point at the new file afterwards.
                   const QString name = askProjectFileName(true);
                   if (name.isEmpty())
                       return;
                   if (!saveProjectTo(name, false) || !loadProject(name))
                       QMessageBox::critical(m_host->window(), tr("Error"), tr("Unable to save project!"));
               },
           .enabled = open});
    c.add({.id = kCloseProject,
           .caption = tr("&Close Project"),
           .hint = tr("Close the project and its files"),
           .run =
               [this] {
                   // askSaveCurrent returns true at once when asking is off, so only Cancel keeps
                   // the project open.
                   if (askSaveCurrent(true))
                       closeProject();
               },
           .enabled = open});
    c.add({.id = kAddCurrentFile,
           .caption = tr("&Add Current File"),
           .hint = tr("Add the active file to the project"),
           .run = addCurrent,
           .enabled = open});
    c.add({.id = kFilesSettings,
           .caption = tr("&Files/Settings..."),
           .shortcut = QKeySequence(kCtrlAlt | Qt::Key_P),
           .hint = tr("Edit the project's directory and groups"),
           .run = [this] { filesSettings(); },
           .enabled = open});
    // These two flags are only toggled here. install reads them from the settings file and
    // shutdown writes them back.
    c.add({.id = kAskToSave,
           .caption = tr("&Ask To Save On Exit"),
           .run = [this] { m_askToSave = !m_askToSave; },
           .checked = [this] { return m_askToSave; }});
    c.add({.id = kShowOnLoad,
           .caption = tr("&Show Settings On Load"),
           .run = [this] { m_showOnLoad = !m_showOnLoad; },
           .checked = [this] { return m_showOnLoad; }});
    c.addToMenu(kMenu, {kNewProject, kOpenProject, kSaveProject, kSaveProjectAs, kCloseProject, kMenuSeparator,
                        kAddCurrentFile, kFilesSettings});
    c.addToMenu(kMenu + QStringLiteral("/&Options..."), {kAskToSave, kShowOnLoad});
    // The menu is fetched after its items are added, so the pop-up's Project Menu entry below can
    // show this same menu at the cursor.
    QMenu* projectMenu = c.menu(kMenu);

    c.add({.id = kPOpenFile,
           .caption = tr("&Open File"),
           .run = [this] { openSelectedFile(); },
           .enabled = openWithSelection});
    c.add({.id = kPAddNewFile,
           .caption = tr("&Add New File..."),
           .run =
               [this] {
                   const QString file = QFileDialog::getOpenFileName(m_host->window(), tr("Open"));
                   if (!file.isEmpty())
                       addFiles({file});
               },
           .enabled = open});
    // This runs the same code as the menu's Add Current File, but it is enabled only while at
    // least one document window exists.
    c.add({.id = kPAddCurrentFile, .caption = tr("Add &Current File"), .run = addCurrent, .enabled = openWithWindows});
    c.add({.id = kPAddAllOpenFiles,
           .caption = tr("Add All &Open Files"),
           .run =
               [this] {
                   // Untitled windows have no file name to record, so they are skipped.
                   QStringList files;
                   for (DocumentWindow* document : m_host->documents())
                       if (!document->isUntitled())
                           files << document->fileName();
                   addFiles(files);
               },
           .enabled = openWithWindows});
    c.add({.id = kPDeleteFile,
           .caption = tr("&Delete File"),
           .run = [this] { deleteSelectedFile(); },
           .enabled = openWithSelection});
    c.add({.id = kPProject, .caption = tr("&Project Menu..."), .run = [projectMenu] {
               projectMenu->popup(QCursor::pos());
           }});

    // The pop-up is parented to the list and reuses the registered actions, so their enabled state
    // comes from the tests above.
    auto* popup = new QMenu(m_list);
    popup->setObjectName(QStringLiteral("ProjectPopup"));
    for (CommandId id : {kPOpenFile, kPAddNewFile, kPAddCurrentFile, kPAddAllOpenFiles, kPDeleteFile})
        popup->addAction(c.action(id));
    popup->addSeparator();
    popup->addAction(c.action(kPProject));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Command states are refreshed just before the pop-up shows, so its entries match the current
    // selection. The click position is in viewport coordinates and is mapped to global
    // coordinates.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& pos) {
        m_host->updateCommandStates();
        popup->popup(m_list->viewport()->mapToGlobal(pos));
    });
    // A change of current row changes what openWithSelection returns, so states are refreshed on
    // each change.
    connect(m_list, &QListWidget::currentRowChanged, m_host, &FeatureHost::updateCommandStates);
}

} // namespace cm
