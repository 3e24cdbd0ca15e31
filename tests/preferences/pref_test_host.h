/*
 * Supplies the pieces the preferences dialog tests share. A document type has a fixed name and
 * language. A host owns a real main window, command registry and settings file, and its other
 * services are fixed answers or counters. A lookup finds a named child widget and reports when it
 * is missing. A fixture moves the XDG config and data folders into a temporary directory and opens
 * two documents before each test. Tests set and read the host's public fields to feed the dialog
 * and see what it changed.
 */
#pragma once
// The dialog's stand-in main window: documents, a template editor, a command
// registry and a settings file in a temporary folder.
#include "platform/editor/editor.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <gtest/gtest.h>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace cm::test {

// Reports modified through its own editor, so editing the text is the only way a test makes it
// modified.
class Doc : public DocumentWindow {
public:
    QString fileName() const override { return QStringLiteral("a.pas"); }
    bool isUntitled() const override { return false; }
    bool isHexView() const override { return false; }
    bool isModified() const override { return m_editor->isDocModified(); }
    Editor* editor() const override { return m_editor.get(); }
    HexEdit* hexEdit() const override { return nullptr; }
    QString highlighterLanguage() const override { return QStringLiteral("ObjectPascal"); }
    void refreshStatus() override {}
    QWidget* widget() override { return m_editor.get(); }

private:
    std::unique_ptr<Editor> m_editor = std::make_unique<Editor>();
};

class Host : public FeatureHost {
public:
    // m_window is declared before m_registry, so the window and its menu bar exist when the
    // registry is built on them.
    explicit Host(const QString& ini) : m_registry(&m_window, m_window.menuBar()), m_ini(ini) {}
    QMainWindow* window() override { return &m_window; }
    CommandRegistry& commands() override { return m_registry; }
    IniFile& settingsFile() override { return m_ini; }
    bool noConfirmation() const override { return false; }
    // The first document is the active one, which is how tests tell the active document's calls
    // from the others.
    DocumentWindow* activeDocument() override { return docs.empty() ? nullptr : docs.front().get(); }
    QList<DocumentWindow*> documents() override {
        QList<DocumentWindow*> out;
        for (auto& d : docs)
            out << d.get();
        return out;
    }
    DocumentWindow* openFile(const QString&) override { return nullptr; }
    DocumentWindow* openFileAtLine(const QString&, int) override { return nullptr; }
    DocumentWindow* newDocument() override { return nullptr; }
    bool saveDocument(DocumentWindow*) override { return false; }
    bool closeDocument(DocumentWindow*) override { return false; }
    Editor* templateEditor() override { return &templ; }
    int lastPreferencesTab() const override { return tab; }
    void setLastPreferencesTab(int index) override { tab = index; }
    void showHint(const QString&) override {}
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    void reportUnexpectedError(const QString& message) override { errors << message; }
    void updateCommandStates() override {}
    QStringList recentProjects() const override { return projects; }
    void clearRecentProjects() override { projects.clear(); }
    QStringList recentFiles() const override { return recent; }
    void clearRecentFiles() override { recent.clear(); }
    int recentFilesLimit() const override { return recentLimit; }
    void setRecentFilesLimit(int limit) override { recentLimit = limit; }
    // Counts calls by whether the highlighter was asked for, so tests can check which documents
    // were given it.
    void applyTemplate(DocumentWindow*, bool withHighlighter) override { ++(withHighlighter ? withHl : withoutHl); }

    std::vector<std::unique_ptr<Doc>> docs;
    QStringList projects;
    QStringList recent;
    int recentLimit = 10;
    int withHl = 0;
    int withoutHl = 0;
    Editor templ;
    int tab = 0;
    QStringList errors;

private:
    QMainWindow m_window;
    CommandRegistry m_registry;
    IniFile m_ini;
};

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; a missing
// widget is reported with its name and null is returned.
template <typename T>
T* child(QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class PreferencesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // On Linux the paths Qt derives from these variables then fall inside the temporary
        // folder, so data files the dialog deletes or writes stay out of the user's own folders.
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        host = std::make_unique<Host>(dir.filePath("Calamint.ini"));
        for (int i = 0; i < 2; ++i)
            host->docs.push_back(std::make_unique<Doc>());
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    // Declared before host, so the host and its settings file are destroyed before the folder is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<Host> host;
};

} // namespace cm::test
