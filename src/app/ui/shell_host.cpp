/*
 * Implements the FeatureHost interface by forwarding to the main form and its document controller.
 * Feature modules thereby reach settings, recent lists, documents, colors and panels without
 * depending on the main form. Document calls turn a DocumentWindow into its TEditForm with formOf;
 * when it is not one, they return false, return the failure, or do nothing. The side panel is
 * created on the first page added and reused after that.
 */
#include "app/ui/shell_host.h"

#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/main_status_bar.h"
#include "app/ui/side_panel.h"
#include "platform/editor/editor.h"
#include "platform/storage/data_folder.h"
#include "platform/widgets/bgr_color.h"

#include <QMdiSubWindow>
#include <QTabWidget>

namespace cm {

namespace {
TEditForm* formOf(DocumentWindow* document) {
    return document ? qobject_cast<TEditForm*>(document->widget()) : nullptr;
}
} // namespace

ShellHost::ShellHost(TCalamint_MainForm* main) : FeatureHost(main), m_main(main) {}

QMainWindow* ShellHost::window() {
    return m_main;
}

CommandRegistry& ShellHost::commands() {
    return m_main->commands();
}

IniFile& ShellHost::settingsFile() {
    return m_main->settingsFile();
}

bool ShellHost::noConfirmation() const {
    return m_main->quickSettings().noConfirmation;
}

bool ShellHost::saveSettingsOnExit() const {
    return m_main->quickSettings().saveOnExit;
}

QStringList ShellHost::recentProjects() const {
    return m_main->recentProjects().items();
}

void ShellHost::addRecentProject(const QString& fileName) {
    m_main->recentProjects().add(fileName);
}

void ShellHost::removeRecentProject(const QString& fileName) {
    m_main->recentProjects().remove(fileName);
}

void ShellHost::clearRecentProjects() {
    m_main->recentProjects().clear();
}

QStringList ShellHost::recentFiles() const {
    return m_main->documentController().recentFiles().items();
}

void ShellHost::clearRecentFiles() {
    m_main->documentController().recentFiles().clear();
    // The recent-files menu is rebuilt after the list is cleared so that it does not show stale
    // entries.
    m_main->documentController().refreshRecentMenu();
}

int ShellHost::recentFilesLimit() const {
    return m_main->documentController().recentFiles().limit();
}

void ShellHost::setRecentFilesLimit(int limit) {
    m_main->documentController().recentFiles().setLimit(limit);
    // Changing the limit can change the list, so the menu is rebuilt here as well.
    m_main->documentController().refreshRecentMenu();
}

bool ShellHost::clearSavedPositions() {
    // The returned value is the result of clearing the Position.dat file in the data folder.
    return m_main->positions().clearFile(dataFilePath(QStringLiteral("Position.dat")));
}

DocumentWindow* ShellHost::activeDocument() {
    return m_main->activeDocument();
}

QList<DocumentWindow*> ShellHost::documents() {
    QList<DocumentWindow*> out;
    // Each TEditForm converts implicitly to DocumentWindow, and a new list is built on every call.
    for (TEditForm* form : m_main->documents())
        out << form;
    return out;
}

DocumentWindow* ShellHost::openFile(const QString& fileName) {
    return m_main->documentController().open(fileName);
}

DocumentWindow* ShellHost::openFileAtLine(const QString& fileName, int line) {
    TEditForm* form = m_main->documentController().open(fileName);
    // A line of 0 or less skips the jump; for example, openFileAtLine(name, 0) only opens the
    // file. A failed open returns null without touching a view.
    if (form && line > 0)
        form->view().goToLine(line);
    return form;
}

DocumentWindow* ShellHost::newDocument() {
    return m_main->documentController().newDocument();
}

bool ShellHost::saveDocument(DocumentWindow* document) {
    TEditForm* form = formOf(document);
    // Short-circuits: a document that is not a form returns false without reaching the controller.
    return form && m_main->documentController().save(*form);
}

bool ShellHost::closeDocument(DocumentWindow* document) {
    TEditForm* form = formOf(document);
    return form && m_main->documentController().close(*form);
}

bool ShellHost::reloadDocument(DocumentWindow* document) {
    TEditForm* form = formOf(document);
    // Untitled documents and hex views are refused before reload is tried. documentLoaded is
    // emitted only after a successful reload, so listeners such as the Opened Files list refresh
    // only then.
    if (!form || form->isUntitled() || form->isHexView() || !m_main->documentController().reload(*form))
        return false;
    emit documentLoaded(form);
    return true;
}

Editor* ShellHost::templateEditor() {
    return m_main->EditTemplate();
}

int ShellHost::specialColorFG() const {
    return m_main->shellSettings().specialColorFG;
}

int ShellHost::specialColorBG() const {
    return m_main->shellSettings().specialColorBG;
}

void ShellHost::setSpecialColors(int foreground, int background) {
    ShellSettings& settings = m_main->shellSettings();
    settings.specialColorFG = foreground;
    settings.specialColorBG = background;
    // The settings keep the raw int values. They are converted to QColor once, then applied to the
    // template editor and to each open document's editor.
    const QColor fg = bgrToColor(foreground), bg = bgrToColor(background);
    m_main->EditTemplate()->setCurrentLineColors(fg, bg);
    for (TEditForm* form : m_main->documents())
        form->editor()->setCurrentLineColors(fg, bg);
}

void ShellHost::applyTemplate(DocumentWindow* document, bool withHighlighter) {
    if (TEditForm* form = formOf(document))
        m_main->documentController().applyTemplate(*form, withHighlighter);
}

int ShellHost::lastPreferencesTab() const {
    return m_main->shellSettings().lastPreferencesTab;
}

void ShellHost::setLastPreferencesTab(int index) {
    m_main->shellSettings().lastPreferencesTab = index;
}

void ShellHost::showHint(const QString& text) {
    m_main->mainStatusBar()->setPanel(MainStatusBar::Hint, text);
}

void ShellHost::addDock(QDockWidget* dock, Qt::DockWidgetArea area) {
    m_main->addDockWidget(area, dock);
}

void ShellHost::addSidePanelPage(const QString& id, const QString& title, QWidget* page) {
    // The first page added creates the dock in the left area and connects the preferences refresh;
    // later calls reuse the dock.
    if (!m_sidePanel) {
        m_sidePanel = new SidePanel(m_main);
        m_main->addDockWidget(Qt::LeftDockWidgetArea, m_sidePanel);
        // The preferences may have shown or hidden tabs.
        connect(this, &FeatureHost::preferencesApplied, m_sidePanel, [this] {
            m_sidePanel->readSettings(settingsFile());
            // Selecting index 0 after reading overrides the active page that readSettings has just
            // restored.
            m_sidePanel->pages()->setCurrentIndex(0);
        });
    }
    m_sidePanel->addPage(id, title, page);
}

void ShellHost::reportUnexpectedError(const QString& message) {
    m_main->reportUnexpectedError(message);
}

void ShellHost::updateCommandStates() {
    m_main->UpdateCommandStates();
}

} // namespace cm
