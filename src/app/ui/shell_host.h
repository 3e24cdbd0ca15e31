/*
 * Declares ShellHost, the FeatureHost that feature modules are given. Its overrides forward to
 * TCalamint_MainForm, except results and setResults, which only read or store the results output.
 * It holds the main form pointer, that results output and a side panel it creates on demand.
 */
#pragma once
// The main window as feature modules see it.
#include "platform/shell/feature_host.h"

namespace cm {

class SidePanel;
class TCalamint_MainForm;
class TEditForm;

class ShellHost : public FeatureHost {
    Q_OBJECT
public:
    // Keeps the main form pointer; every forwarding call uses it, so the form must stay alive
    // while the host is used.
    explicit ShellHost(TCalamint_MainForm* main);

    QMainWindow* window() override;
    CommandRegistry& commands() override;
    IniFile& settingsFile() override;
    bool noConfirmation() const override;
    bool saveSettingsOnExit() const override;
    DocumentWindow* activeDocument() override;
    // Returns a new list on each call, built from the main form's open documents.
    QList<DocumentWindow*> documents() override;
    DocumentWindow* openFile(const QString& fileName) override;
    DocumentWindow* openFileAtLine(const QString& fileName, int line) override;
    DocumentWindow* newDocument() override;
    // saveDocument, closeDocument and reloadDocument return false when the document is not a
    // TEditForm.
    bool saveDocument(DocumentWindow* document) override;
    bool closeDocument(DocumentWindow* document) override;
    bool reloadDocument(DocumentWindow* document) override;
    Editor* templateEditor() override;
    int specialColorFG() const override;
    int specialColorBG() const override;
    void setSpecialColors(int foreground, int background) override;
    void applyTemplate(DocumentWindow* document, bool withHighlighter) override;
    int lastPreferencesTab() const override;
    void setLastPreferencesTab(int index) override;
    QStringList recentProjects() const override;
    void addRecentProject(const QString& fileName) override;
    void removeRecentProject(const QString& fileName) override;
    void clearRecentProjects() override;
    QStringList recentFiles() const override;
    void clearRecentFiles() override;
    int recentFilesLimit() const override;
    void setRecentFilesLimit(int limit) override;
    bool clearSavedPositions() override;
    void showHint(const QString& text) override;
    void addDock(QDockWidget* dock, Qt::DockWidgetArea area) override;
    void addSidePanelPage(const QString& id, const QString& title, QWidget* page) override;
    // Returns whatever setResults last stored, null until then.
    ResultsOutput* results() override { return m_results; }
    void setResults(ResultsOutput* results) override { m_results = results; }
    void reportUnexpectedError(const QString& message) override;
    void updateCommandStates() override;

private:
    TCalamint_MainForm* m_main;
    ResultsOutput* m_results = nullptr;
    // Null until addSidePanelPage first runs.
    SidePanel* m_sidePanel = nullptr;
};

} // namespace cm
