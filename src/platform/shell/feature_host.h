#pragma once
// The narrow interface through which feature modules reach the main window.
#include "platform/editor/content_changes.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/services.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

#include <optional>

class QDockWidget;
class QMainWindow;
class QWidget;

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
    // The current line's colours (SpecialColorFG/BG, 0x00BBGGRR), kept by the
    // main window and painted by every editor.
    virtual int specialColorFG() const { return 0; }
    virtual int specialColorBG() const { return 65535; }
    virtual void setSpecialColors(int foreground, int background) {}
    // The template's options (and, when asked, its highlighter) copied into a
    // document; the document keeps its read-only state.
    virtual void applyTemplate(DocumentWindow* document, bool withHighlighter) {}
    // The page the preferences dialog opens on (kept with the main window's settings).
    virtual int lastPreferencesTab() const { return 0; }
    virtual void setLastPreferencesTab(int) {}

    // The recent-projects list, newest first; the shell keeps and writes it.
    virtual QStringList recentProjects() const { return {}; }
    virtual void addRecentProject(const QString& fileName) {}
    virtual void removeRecentProject(const QString& fileName) {}
    virtual void clearRecentProjects() {}
    // The recent-files list (written at exit): its entries and its maximum.
    virtual QStringList recentFiles() const { return {}; }
    virtual void clearRecentFiles() {}
    virtual int recentFilesLimit() const { return 10; }
    virtual void setRecentFilesLimit(int) {}
    // Deletes "Position.dat" and empties the position list; false (list kept) when it could not.
    virtual bool clearSavedPositions() { return false; }
    // What features provide for each other (see services.h).
    Services& services() { return m_services; }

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

    // A feature's question about a document that is about to close, asked
    // before the document's own save question (the unsaved macro).
    using CloseQuestion = std::function<void(DocumentWindow* document)>;
    void addCloseQuestion(CloseQuestion question) { m_closeQuestions.push_back(std::move(question)); }
    void askCloseQuestions(DocumentWindow* document) const {
        for (const CloseQuestion& question : m_closeQuestions)
            question(document);
    }

    // The status bar's hint panel.
    virtual void showHint(const QString& text) = 0;
    virtual void addDock(QDockWidget* dock, Qt::DockWidgetArea area) = 0;
    // A page of the side panel (the File List, Project, Favorites and Opened
    // Files pages); id is the page's name, which fixes its place among them.
    // Without a side panel the page gets a dock of its own.
    virtual void addSidePanelPage(const QString& id, const QString& title, QWidget* page);
    // A widget a feature supplies for a toolbar the shell builds (the find
    // box of "FindToolbar"); the toolbar takes it when it is made.
    void addToolbarWidget(const QString& toolbar, QWidget* widget) { m_toolbarWidgets[toolbar] << widget; }
    QList<QWidget*> toolbarWidgets(const QString& toolbar) const { return m_toolbarWidgets.value(toolbar); }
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
    QList<SaveGuard> m_saveGuards;
    QList<CloseQuestion> m_closeQuestions;
    QHash<QString, QList<QWidget*>> m_toolbarWidgets;
    Services m_services;

signals:
    void documentCreated(cm::DocumentWindow* document);
    // OpenFile finished loading a file into it.
    void documentLoaded(cm::DocumentWindow* document);
    void documentAboutToSave(cm::DocumentWindow* document);
    void documentSaved(cm::DocumentWindow* document);
    void documentClosing(cm::DocumentWindow* document);
    void activeDocumentChanged(cm::DocumentWindow* document);
    // The text view's content changed: the edits of one turn of the event
    // loop as merged spans (loading a file is documentLoaded instead).
    void contentChanged(cm::DocumentWindow* document, const QList<cm::ContentChange>& changes);
    // The document now shows its other view (isHexView() tells which).
    void viewSwitched(cm::DocumentWindow* document);
    // The preferences were written (OK): whoever caches options reads them again.
    void preferencesApplied();
};

} // namespace cm
