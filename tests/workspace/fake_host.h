/*
 * Supplies a FeatureHost whose documents are FakeDocument widgets, each wrapping its own Editor,
 * so feature code can be tested without the main window. FakeHost keeps its documents in opening
 * order. It records every file name asked to open, and every document closed, in the public opened
 * and closed lists. The remaining host calls do nothing or return fixed results.
 */
#pragma once
// A host with plain documents, for feature tests without the main window.
#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QMainWindow>
#include <QMenuBar>
#include <memory>
#include <vector>

namespace cm::test {

class FakeDocument : public QWidget, public DocumentWindow {
public:
    explicit FakeDocument(QString name, bool untitled = false) : m_name(std::move(name)), m_untitled(untitled) {
        // The editor is a child widget, so Qt deletes it with the document; isModified reads the
        // editor's state.
        m_editor = new Editor(this);
    }
    QString fileName() const override { return m_name; }
    bool isUntitled() const override { return m_untitled; }
    bool isHexView() const override { return false; }
    bool isModified() const override { return m_editor->isDocModified(); }
    Editor* editor() const override { return m_editor; }
    HexEdit* hexEdit() const override { return nullptr; }
    QString highlighterLanguage() const override { return {}; }
    void refreshStatus() override {}
    QWidget* widget() override { return this; }

private:
    QString m_name;
    bool m_untitled;
    Editor* m_editor;
};

class FakeHost : public FeatureHost {
public:
    // m_window is declared before m_registry, so the window and its menu bar exist when the
    // registry is built from them.
    FakeHost() : m_registry(&m_window, m_window.menuBar()) {}

    QMainWindow* window() override { return &m_window; }
    CommandRegistry& commands() override { return m_registry; }
    IniFile& settingsFile() override { return m_ini; }
    bool noConfirmation() const override { return m_noConfirmation; }
    // Front to back: the last opened is the active one.
    DocumentWindow* activeDocument() override { return m_docs.empty() ? nullptr : m_docs.back().get(); }
    // Reverse of opening order, so the list starts with activeDocument().
    QList<DocumentWindow*> documents() override {
        QList<DocumentWindow*> out;
        for (auto it = m_docs.rbegin(); it != m_docs.rend(); ++it)
            out << it->get();
        return out;
    }
    DocumentWindow* openFile(const QString& fileName) override {
        // Every request is recorded, even for a file already open; that file's document is
        // returned instead of a second copy.
        opened << fileName;
        for (auto& d : m_docs)
            if (d->fileName() == fileName)
                return d.get();
        m_docs.push_back(std::make_unique<FakeDocument>(fileName));
        return m_docs.back().get();
    }
    DocumentWindow* openFileAtLine(const QString& fileName, int) override { return openFile(fileName); }
    DocumentWindow* newDocument() override {
        // Names run Untitled1, Untitled2 and so on; the counter never goes back, even after
        // closes.
        m_docs.push_back(std::make_unique<FakeDocument>(QStringLiteral("Untitled%1").arg(++m_untitled), true));
        return m_docs.back().get();
    }
    bool saveDocument(DocumentWindow*) override { return true; }
    bool closeDocument(DocumentWindow* document) override {
        closed << document->fileName();
        // Erasing the unique_ptr destroys the document, so the pointer passed in must not be used
        // afterwards.
        std::erase_if(m_docs, [document](const auto& d) { return d.get() == document; });
        return true;
    }
    QStringList recentProjects() const override { return m_recent; }
    void addRecentProject(const QString& f) override {
        // Moves the project to the front, keeping one entry per name.
        m_recent.removeAll(f);
        m_recent.prepend(f);
    }
    void removeRecentProject(const QString& f) override { m_recent.removeAll(f); }
    void showHint(const QString&) override {}
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    void reportUnexpectedError(const QString&) override {}
    void updateCommandStates() override {}

    QStringList opened;
    QStringList closed;
    // Public so a test can switch confirmations off through noConfirmation().
    bool m_noConfirmation = false;

private:
    QMainWindow m_window;
    CommandRegistry m_registry;
    IniFile m_ini;
    std::vector<std::unique_ptr<FakeDocument>> m_docs;
    QStringList m_recent;
    int m_untitled = 0;
};

} // namespace cm::test
