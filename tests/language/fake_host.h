/*
 * Gives feature tests a host they can drive without a real main window. FakeHost owns the window,
 * a command registry built on the window's menu bar, and an IniFile at the given path. It holds at
 * most one FakeDocument: newDocument replaces it and announces the new one through
 * documentCreated. Tests call run to enable and fire a command as if a text document were active,
 * and call whenShown to act on a dialog after it appears inside a modal loop.
 */
#pragma once
// A main window stand-in for feature tests: one text document, a command
// registry and a settings file in a temporary folder.
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <memory>

namespace cm::test {

// Reports itself as an untitled text document backed by an Editor it owns; hex only changes what
// isHexView answers, since hexEdit stays null.
class FakeDocument : public DocumentWindow {
public:
    FakeDocument() : m_editor(std::make_unique<Editor>()) {}
    QString fileName() const override { return QStringLiteral("Untitled1"); }
    bool isUntitled() const override { return true; }
    bool isHexView() const override { return hex; }
    // The modified flag comes straight from the editor, so loading or editing text through
    // editor() is what a test observes here.
    bool isModified() const override { return m_editor->isDocModified(); }
    Editor* editor() const override { return m_editor.get(); }
    HexEdit* hexEdit() const override { return nullptr; }
    QString highlighterLanguage() const override { return {}; }
    void refreshStatus() override {}
    QWidget* widget() override { return m_editor.get(); }
    bool hex = false;

private:
    std::unique_ptr<Editor> m_editor;
};

class FakeHost : public FeatureHost {
public:
    // m_registry is built from m_window, which works because m_window is declared before it and so
    // is constructed first.
    explicit FakeHost(const QString& iniPath) : m_registry(&m_window, m_window.menuBar()), m_ini(iniPath) {}
    QMainWindow* window() override { return &m_window; }
    CommandRegistry& commands() override { return m_registry; }
    IniFile& settingsFile() override { return m_ini; }
    bool noConfirmation() const override { return false; }
    // Null until newDocument has run.
    DocumentWindow* activeDocument() override { return document.get(); }
    QList<DocumentWindow*> documents() override {
        return document ? QList<DocumentWindow*>{document.get()} : QList<DocumentWindow*>{};
    }
    DocumentWindow* openFile(const QString&) override { return nullptr; }
    DocumentWindow* openFileAtLine(const QString&, int) override { return nullptr; }
    // Each call destroys the previous document, so a pointer kept from an earlier call no longer
    // refers to a live object. The signal is emitted after the new document is stored, so handlers
    // already see it as activeDocument.
    DocumentWindow* newDocument() override {
        document = std::make_unique<FakeDocument>();
        emit documentCreated(document.get());
        return document.get();
    }
    bool saveDocument(DocumentWindow*) override { return false; }
    bool closeDocument(DocumentWindow*) override { return false; }
    void showHint(const QString&) override {}
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    // Collected for the test to inspect, instead of being shown.
    void reportUnexpectedError(const QString& message) override { errors << message; }
    void updateCommandStates() override {}

    // The registry is updated with a context that claims an open text view, so commands gated on
    // it are enabled before triggering. id must name a registered command, because action(id) is
    // dereferenced directly.
    void run(CommandId id) {
        CommandContext context;
        context.document = true;
        context.textView = true;
        m_registry.update(context);
        m_registry.action(id)->trigger();
    }

    std::unique_ptr<FakeDocument> document;
    QStringList errors;

private:
    QMainWindow m_window;
    CommandRegistry m_registry;
    IniFile m_ini;
};

// Runs step on the first visible top-level widget of type T, once, from the
// event loop (so it works while a modal dialog runs).
template <typename T>
void whenShown(std::function<void(T*)> step) {
    // Polls every 10 ms with no parent and deletes itself through deleteLater once it finds a
    // match.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                // Stopped before step runs, because step may open its own modal loop or close the
                // widget, and the timer must not fire into it and call step a second time.
                timer->stop();
                timer->deleteLater();
                step(t);
                return;
            }
        }
    });
    timer->start();
}

} // namespace cm::test
