/*
 * Provides a FeatureHost for tests: a QMainWindow whose central widget is the Editor of a single
 * FakeDocument, a CommandRegistry bound to the window's menu bar, and an IniFile for settings.
 * Tests steer it through public fields: hasDocument makes activeDocument return null, name and
 * hexView set what the document reports, refreshes counts status refreshes and errors collects
 * reported errors. Opening, saving, closing, docks and results do nothing and return null or
 * false.
 */
#pragma once
// A main window with one text document, for testing feature modules without
// the shell: the host interface over a QMainWindow and an Editor.
#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QMainWindow>
#include <QMenuBar>
#include <memory>

namespace cm::test {

class FakeDocument : public DocumentWindow {
public:
    // The Editor gets the window as its Qt parent, so the window's widget tree owns it and
    // m_editor is only a plain pointer.
    explicit FakeDocument(QWidget* parent) : m_editor(new Editor(parent)) {}
    QString fileName() const override { return name; }
    bool isUntitled() const override { return true; }
    bool isHexView() const override { return hexView; }
    bool isModified() const override { return m_editor->isDocModified(); }
    Editor* editor() const override { return m_editor; }
    HexEdit* hexEdit() const override { return nullptr; }
    QString highlighterLanguage() const override { return {}; }
    void refreshStatus() override { ++refreshes; }
    QWidget* widget() override { return m_editor; }

    QString name = QStringLiteral("Untitled1");
    bool hexView = false;
    int refreshes = 0;

private:
    Editor* m_editor;
};

class FakeFeatureHost : public FeatureHost {
public:
    // iniPath empty: settings live in memory only.
    explicit FakeFeatureHost(const QString& iniPath = {})
        : m_window(new QMainWindow),
          m_registry(m_window.get(), m_window->menuBar()),
          m_document(std::make_unique<FakeDocument>(m_window.get())) {
        m_ini.setPath(iniPath);
        m_window->setCentralWidget(m_document->editor());
        m_window->resize(800, 600);
    }

    QMainWindow* window() override { return m_window.get(); }
    CommandRegistry& commands() override { return m_registry; }
    IniFile& settingsFile() override { return m_ini; }
    bool noConfirmation() const override { return false; }
    DocumentWindow* activeDocument() override { return hasDocument ? m_document.get() : nullptr; }
    // The document is listed even when hasDocument is false, which makes only activeDocument
    // return null.
    QList<DocumentWindow*> documents() override { return {m_document.get()}; }
    DocumentWindow* openFile(const QString&) override { return nullptr; }
    DocumentWindow* openFileAtLine(const QString&, int) override { return nullptr; }
    DocumentWindow* newDocument() override { return nullptr; }
    bool saveDocument(DocumentWindow*) override { return false; }
    bool closeDocument(DocumentWindow*) override { return false; }
    void showHint(const QString&) override {}
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    void reportUnexpectedError(const QString& message) override { errors << message; }
    void updateCommandStates() override {}

    FakeDocument& document() { return *m_document; }
    Editor& editor() { return *m_document->editor(); }

    bool hasDocument = true;
    QStringList errors;

private:
    // Declared first because members are built in declaration order and the initializers of
    // m_registry and m_document both use the window.
    std::unique_ptr<QMainWindow> m_window;
    CommandRegistry m_registry;
    IniFile m_ini;
    std::unique_ptr<FakeDocument> m_document;
};

} // namespace cm::test
