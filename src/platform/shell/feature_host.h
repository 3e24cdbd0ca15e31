#pragma once
// The narrow interface through which feature modules reach the main window.
#include "platform/shell/command_registry.h"

#include <QList>
#include <functional>
#include <QStringList>
#include <QObject>
#include <QString>
#include <Qt>

#include <optional>

class QDockWidget;
class QMainWindow;

namespace cm {

class DocumentWindow;
class Editor;
class IniFile;
class ResultsOutput;

class FeatureHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QMainWindow* window() = 0;
    virtual CommandRegistry& commands() = 0;
    // Calamint.ini.
    virtual IniFile& settingsFile() = 0;
    // "&Never Display Confirmation Dialogs": questions take their default answer.
    virtual bool noConfirmation() const = 0;
    // "&Save Settings On Exit": whether shutdown() writes settings.
    virtual bool saveSettingsOnExit() const { return true; }

    virtual DocumentWindow* activeDocument() = 0;
    // Front to back.
    virtual QList<DocumentWindow*> documents() = 0;
    // The one way in for every file; null when it could not be opened.
    virtual DocumentWindow* openFile(const QString& fileName) = 0;
    // Opens (or activates) the file and puts the caret on a 1-based line.
    virtual DocumentWindow* openFileAtLine(const QString& fileName, int line) = 0;
    virtual DocumentWindow* newDocument() = 0;
    // The save and close steps with their questions; false when refused or failed.
    virtual bool saveDocument(DocumentWindow* document) = 0;
    virtual bool closeDocument(DocumentWindow* document) = 0;
    // Reads a titled text document's file again, without asking; false when
    // it cannot (untitled, hex view, unreadable). Emits documentLoaded.
    virtual bool reloadDocument(DocumentWindow* document) { return false; }

    // The hidden editor whose options every new document takes; null when none.
    virtual Editor* templateEditor() { return nullptr; }
    // The page the preferences dialog opens on (kept with the main window's settings).
    virtual int lastPreferencesTab() const { return 0; }
    virtual void setLastPreferencesTab(int) {}

    // The recent-projects list, newest first; the shell keeps and writes it.
    virtual QStringList recentProjects() const { return {}; }
    virtual void addRecentProject(const QString& fileName) {}
    virtual void removeRecentProject(const QString& fileName) {}
    // The open project's files as listed; nullopt when no project is open.
    virtual std::optional<QStringList> projectFiles() {
        return m_projectFiles ? m_projectFiles() : std::nullopt;
    }
    // The project feature answers projectFiles() through this.
    void setProjectFilesProvider(std::function<std::optional<QStringList>()> provider) {
        m_projectFiles = std::move(provider);
    }

    // A feature's say before a document is written to target; false
    // cancels the save (the guard asked the user, or told why).
    using SaveGuard = std::function<bool(DocumentWindow* document, const QString& target)>;
    void addSaveGuard(SaveGuard guard) { m_saveGuards.push_back(std::move(guard)); }
    // The save step asks this first; every guard must agree.
    bool saveAllowed(DocumentWindow* document, const QString& target) const {
        for (const SaveGuard& guard : m_saveGuards)
            if (!guard(document, target))
                return false;
        return true;
    }

    // The status bar's hint panel.
    virtual void showHint(const QString& text) = 0;
    virtual void addDock(QDockWidget* dock, Qt::DockWidgetArea area) = 0;
    // Null until a feature provides the Results window.
    virtual ResultsOutput* results() = 0;
    virtual void setResults(ResultsOutput* results) = 0;
    // Logs or shows an unexpected failure, by "&Log Errors".
    virtual void reportUnexpectedError(const QString& message) = 0;
    // Re-evaluates the enabled state of every command.
    virtual void updateCommandStates() = 0;

    // A text command's guard: beeps without a document, refuses with the
    // hex-view message in the hex view; otherwise the active text editor.
    Editor* activeTextEditor();

private:
    std::function<std::optional<QStringList>()> m_projectFiles;
    QList<SaveGuard> m_saveGuards;

signals:
    void documentCreated(cm::DocumentWindow* document);
    // OpenFile finished loading a file into it.
    void documentLoaded(cm::DocumentWindow* document);
    void documentAboutToSave(cm::DocumentWindow* document);
    void documentSaved(cm::DocumentWindow* document);
    void documentClosing(cm::DocumentWindow* document);
    void activeDocumentChanged(cm::DocumentWindow* document);
};

} // namespace cm
