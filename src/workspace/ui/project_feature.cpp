/*
 * Keeps one open Project and connects it to the host's side panel, which holds the recent-projects
 * combo and the file list, and to the host's document windows. install must run first, because
 * every other method uses m_host, m_combo and m_list; it also reads the two option flags that
 * shutdown writes back, and registers this object as the ProjectFiles service, which the
 * destructor withdraws. Loading, closing and the Files/Settings dialog each finish by refreshing
 * the list and, where needed, the combo, so both follow m_project. Every save question goes
 * through askSaveCurrent.
 */
#include "workspace/ui/project_feature.h"

#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/list_box_tabs.h"
#include "workspace/ui/proj_form.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

namespace cm {

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

// m_host is null when install never ran, so the service is withdrawn only after it was provided.
ProjectFeature::~ProjectFeature() {
    if (m_host)
        m_host->services().provide<ProjectFiles>(nullptr);
}

void ProjectFeature::install(FeatureHost& host) {
    m_host = &host;
    const IniFile& ini = host.settingsFile();
    m_askToSave = ini.readBool(kSettings, QStringLiteral("AskToSave1_Checked"), false);
    m_showOnLoad = ini.readBool(kSettings, QStringLiteral("ShowOnLoad_Checked"), false);
    buildPanel();
    registerCommands();
    refreshCombo();
    host.services().provide<ProjectFiles>(this);
}

// Returns nullopt rather than an empty list when no project is open, so callers can tell "no
// project" apart from a project that has no files.
std::optional<QStringList> ProjectFeature::projectFiles() const {
    if (!m_project.isOpen())
        return std::nullopt;
    return m_project.files();
}

void ProjectFeature::shutdown() {
    IniFile& ini = m_host->settingsFile();
    ini.writeBool(kSettings, QStringLiteral("AskToSave1_Checked"), m_askToSave);
    ini.writeBool(kSettings, QStringLiteral("ShowOnLoad_Checked"), m_showOnLoad);
}

bool ProjectFeature::queryClose() {
    return askSaveCurrent(true);
}

void ProjectFeature::buildPanel() {
    auto* page = new QWidget(m_host->window());
    m_combo = new QComboBox(page);
    m_combo->setObjectName(QStringLiteral("ProjectCombo"));
    m_combo->setEditable(false);
    m_list = new ListBoxTabs(page);
    m_list->setObjectName(QStringLiteral("ProjectFiles"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(tr("Current:"), page));
    layout->addWidget(m_combo);
    layout->addWidget(m_list);
    // Choosing a recent project in the combo switches projects, and activating a list item opens
    // that file.
    connect(m_combo, &QComboBox::activated, this, &ProjectFeature::comboChange);
    connect(m_list, &QListWidget::itemActivated, this, &ProjectFeature::openSelectedFile);
    m_host->addSidePanelPage(QStringLiteral("ProjectSheet"), tr("Project"), page);
}

void ProjectFeature::refreshPanel() {
    // The selection is kept by row index, not by file name. If row 4 was current and only 4 rows
    // remain after the rebuild, no row is set.
    const int row = m_list->currentRow();
    m_list->clear();
    const QIcon icon = QIcon::fromTheme(QStringLiteral("folder-documents"));
    for (const QString& file : m_project.files())
        m_list->addItem(new QListWidgetItem(icon, file));
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
    m_host->updateCommandStates();
}

void ProjectFeature::refreshCombo() {
    // Signals are blocked while the combo is cleared and refilled, so the rebuild sends no change
    // signals.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    const QStringList recent = m_host->recentProjects();
    m_combo->addItems(recent);
    // An index of -1 leaves the combo showing nothing when no project is open or its file is not
    // in the recent list. Paths are compared with samePath, and when several entries match, the
    // last one wins.
    int current = -1;
    for (int i = 0; m_project.isOpen() && i < recent.size(); ++i)
        if (samePath(recent[i], m_project.fileName()))
            current = i;
    m_combo->setCurrentIndex(current);
}

bool ProjectFeature::askSaveCurrent(bool withCancel) {
    if (!m_project.isOpen() || !m_askToSave || m_host->noConfirmation())
        return true;
    // Cancel is offered only when withCancel is true. comboChange passes false, because the user
    // has already picked the other project.
    const auto buttons =
        withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Yes | QMessageBox::No;
    const auto answer =
        QMessageBox::question(m_host->window(), tr("Save Project"), tr("Save current project?"), buttons);
    if (answer == QMessageBox::Cancel)
        return false;
    // The save result is ignored here. saveProjectTo shows its own warning, and the caller goes on
    // regardless.
    if (answer == QMessageBox::Yes)
        saveProjectTo(m_project.fileName());
    return true;
}

QStringList ProjectFeature::openedWindows() const {
    // Back-most first, so reopening leaves the active one active; untitled
    // windows cannot be reopened and stay out.
    QStringList out;
    const QList<DocumentWindow*> docs = m_host->documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it)
        if (!(*it)->isUntitled())
            out << (*it)->fileName();
    return out;
}

bool ProjectFeature::loadProject(const QString& fileName) {
    // A missing file is dropped from the recent list and the combo is rebuilt. An empty name, as
    // returned by a cancelled chooser, fails without any message.
    if (!isRegularFile(fileName)) {
        if (!fileName.isEmpty()) {
            m_host->removeRecentProject(fileName);
            refreshCombo();
            QMessageBox::warning(m_host->window(), tr("Warning"), tr("Project \"%1\" does not exist!").arg(fileName));
        }
        return false;
    }
    // The file is read into a separate Project, so a bad file leaves m_project untouched until
    // closeProject runs.
    Project next;
    if (next.load(fileName) != Project::LoadResult::Ok) {
        closeProject();
        QMessageBox::critical(m_host->window(), tr("Error"), tr("Unable to open project!"));
        return false;
    }
    // After the swap, each file listed as opened is reopened through the host, and the path is
    // added to the recent list before the combo is rebuilt.
    m_project = next;
    refreshPanel();
    for (const QString& file : m_project.openedFiles())
        m_host->openFile(file);
    m_host->addRecentProject(fileName);
    refreshCombo();
    m_host->updateCommandStates();
    if (m_showOnLoad)
        filesSettings();
    return true;
}

bool ProjectFeature::saveProjectTo(const QString& fileName, bool report) {
    QString error;
    // openedWindows is saved with the project, so a later load can reopen those files in the same
    // order.
    if (m_project.saveTo(fileName, openedWindows(), &error))
        return true;
    if (report)
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Unable to save project \"%1\"!").arg(fileName));
    return false;
}

void ProjectFeature::closeProject() {
    // A window is closed only when its file matches a project file by samePath. Every other window
    // stays open.
    const QList<DocumentWindow*> docs = m_host->documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        bool inProject = false;
        for (const QString& file : m_project.files())
            inProject = inProject || samePath(file, (*it)->fileName());
        if (!inProject)
            continue;
        // Closed after the command, with their own questions; found again by window.
        QPointer<QWidget> window = (*it)->widget();
        // The close is queued, so each window closes after the current command returns and can ask
        // its own save question. The QPointer and the lookup by widget skip any window that is
        // already gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                for (DocumentWindow* d : m_host->documents())
                    if (window && d->widget() == window)
                        m_host->closeDocument(d);
            },
            Qt::QueuedConnection);
    }
    // m_project is closed at once, before any of the queued window closes run.
    m_project.close();
    refreshCombo();
    refreshPanel();
}

void ProjectFeature::addFiles(const QStringList& files) {
    // The panel is rebuilt only when Project::addFiles reports a change.
    if (m_project.addFiles(files))
        refreshPanel();
}

void ProjectFeature::deleteSelectedFile() {
    QListWidgetItem* item = m_list->currentItem();
    if (!item) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Choose a file to remove!"));
        return;
    }
    // The file is removed by the item's text, which refreshPanel filled from the project's file
    // names.
    m_project.removeFiles({item->text()});
    refreshPanel();
    // The selection always returns to the first row, whichever row was removed.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void ProjectFeature::openSelectedFile() {
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const QString file = item->text();
    QWidget* window = m_host->window();
    // Repaints of the main window are held off while the host opens the file, then turned back on.
    window->setUpdatesEnabled(false);
    m_host->openFile(file);
    window->setUpdatesEnabled(true);
}

void ProjectFeature::filesSettings() {
    if (!m_project.isOpen())
        return;
    {
        // The form edits m_project directly. It is destroyed at the end of this block, before the
        // file list is reloaded and shown.
        ProjForm form(m_project, *m_host, m_host->window());
        form.exec();
    }
    m_project.reloadFiles();
    refreshPanel();
}

void ProjectFeature::comboChange(int index) {
    const QString fileName = m_combo->itemText(index);
    // Without a Cancel choice, the switch always goes ahead. If loading fails, the combo is
    // rebuilt to mark the project that is still open, or nothing.
    askSaveCurrent(false);
    if (!loadProject(fileName))
        refreshCombo();
}

QString ProjectFeature::askProjectFileName(bool save) {
    QFileDialog dialog(m_host->window(), save ? tr("Save Project") : tr("Open Project"), QString(),
                       tr("Projects (*.prj)"));
    dialog.setObjectName(save ? QStringLiteral("ProjectSaveDlg") : QStringLiteral("OpenProjectDlg"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("prj"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString name = dialog.selectedFiles().constFirst();
    // A name that has no suffix gets ".prj", so "work" becomes "work.prj"; "notes.txt" is kept as
    // it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".prj");
    return name;
}

} // namespace cm
