/*
 * Implements FeatureHost for tests, with documents held in a vector of owned RecoveryDocument
 * objects. openFile chooses the hex view or the text editor with DetectFileKind and emits
 * documentCreated and documentLoaded. saveDocument emits documentAboutToSave before writing and
 * documentSaved after. closeDocument emits documentClosing before destroying the document. Hints,
 * unexpected errors and reload counts go into public fields for the tests to check.
 */
#pragma once
// A main window stand-in for the recovery tests: titled and untitled text
// documents, files read the way the program reads them, binary files in a
// hex view.
#include "hex/ui/hex_edit.h"
#include "platform/documents/document_files.h"
#include "platform/documents/file_kind.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"

#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>

#include <memory>
#include <vector>

namespace cm::test {

// Typing as the editor sees it: one text change at a byte position.
inline void typeAt(Editor* e, qint64 pos, const char* text) {
    // The position goes to Scintilla as an unsigned wparam; text must be NUL-terminated.
    e->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos), text);
}

// Owns an editor from the start and a hex view made only the first time it is shown.
class RecoveryDocument : public DocumentWindow {
public:
    RecoveryDocument(QString name, bool untitled)
        : m_editor(std::make_unique<Editor>()), m_name(std::move(name)), m_untitled(untitled) {}
    QString fileName() const override { return m_name; }
    bool isUntitled() const override { return m_untitled; }
    bool isHexView() const override { return m_hexView; }
    // The modified flag of whichever view is shown; the other view's edits do not count.
    bool isModified() const override { return m_hexView ? m_hex->isModified() : m_editor->isDocModified(); }
    Editor* editor() const override { return m_editor.get(); }
    HexEdit* hexEdit() const override { return m_hex.get(); }
    void showView(bool hex) override {
        if (hex && !m_hex)
            m_hex = std::make_unique<HexEdit>();
        m_hexView = hex;
    }
    void setTextContent(const QByteArray& utf8, const TextFormat&) override { m_editor->loadUtf8(utf8); }
    QString highlighterLanguage() const override { return {}; }
    void refreshStatus() override {}
    QWidget* widget() override { return m_editor.get(); }
    // One note per source: an empty text removes it.
    void setNote(const QString& source, const QString& text) override {
        if (text.isEmpty())
            m_notes.remove(source);
        else
            m_notes.insert(source, text);
    }
    // QMap keeps keys sorted, so notes join in source order, not in the order they were set.
    QString notes() const override { return QStringList(m_notes.values()).join(QStringLiteral("; ")); }

private:
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<HexEdit> m_hex;
    bool m_hexView = false;
    QMap<QString, QString> m_notes;
    QString m_name;
    bool m_untitled;
};

class RecoveryHost : public FeatureHost {
public:
    // m_window is declared before m_registry, so the window exists when the registry is built on
    // it and its menu bar.
    explicit RecoveryHost(const QString& iniPath) : m_registry(&m_window, m_window.menuBar()), m_ini(iniPath) {}
    QMainWindow* window() override { return &m_window; }
    CommandRegistry& commands() override { return m_registry; }
    IniFile& settingsFile() override { return m_ini; }
    bool noConfirmation() const override { return false; }
    // The most recently added document, or null when there is none.
    DocumentWindow* activeDocument() override { return docs.empty() ? nullptr : docs.back().get(); }
    QList<DocumentWindow*> documents() override {
        QList<DocumentWindow*> list;
        for (auto& d : docs)
            list << d.get();
        return list;
    }
    DocumentWindow* openFile(const QString& fileName) override {
        // In the binary branch, documentCreated fires before the hex view is shown and the file
        // read, and documentLoaded only after a good read.
        if (DetectFileKind(fileName) == FileKind::Binary) {
            auto* doc = add(fileName, false);
            emit documentCreated(doc);
            doc->showView(true);
            if (!doc->hexEdit()->loadFromFile(fileName, nullptr))
                return nullptr;
            emit documentLoaded(doc);
            return doc;
        }
        const LoadedText loaded = loadTextDocument(fileName);
        // On a failed read nothing is added and no signal is sent.
        if (loaded.status != ReadStatus::Ok)
            return nullptr;
        auto* doc = add(fileName, false);
        doc->editor()->loadUtf8(loaded.utf8);
        emit documentCreated(doc);
        emit documentLoaded(doc);
        return doc;
    }
    DocumentWindow* openFileAtLine(const QString& f, int) override { return openFile(f); }
    DocumentWindow* newDocument() override {
        auto* doc = add(QStringLiteral("Untitled%1").arg(docs.size() + 1), true);
        emit documentCreated(doc);
        return doc;
    }
    // Writes the editor's text and tells the features, as the shell does.
    bool saveDocument(DocumentWindow* doc) override {
        // A refusal returns false before any signal is sent.
        if (!saveAllowed(doc, doc->fileName()))
            return false;
        emit documentAboutToSave(doc);
        QFile file(doc->fileName());
        if (doc->isHexView()) {
            if (!file.open(QIODevice::WriteOnly) || !doc->hexEdit()->writeData(file, nullptr))
                return false;
            file.close();
            doc->hexEdit()->markSaved();
            emit documentSaved(doc);
            return true;
        }
        // Text documents are written as the editor's UTF-8 bytes; documentSaved comes only after
        // markSaved.
        if (!file.open(QIODevice::WriteOnly) || file.write(doc->editor()->utf8Bytes()) < 0)
            return false;
        file.close();
        doc->editor()->markSaved();
        emit documentSaved(doc);
        return true;
    }
    bool closeDocument(DocumentWindow* doc) override {
        // Emitted while the document still exists; erase_if then destroys it.
        emit documentClosing(doc);
        std::erase_if(docs, [doc](auto& d) { return d.get() == doc; });
        return true;
    }
    bool reloadDocument(DocumentWindow* doc) override {
        // Counts calls; the read status is not checked, and whatever loadTextDocument returned is
        // loaded.
        ++reloads;
        const LoadedText loaded = loadTextDocument(doc->fileName());
        doc->editor()->loadUtf8(loaded.utf8);
        emit documentLoaded(doc);
        return true;
    }
    QStringList hints;
    void showHint(const QString& text) override { hints << text; }
    void addDock(QDockWidget*, Qt::DockWidgetArea) override {}
    ResultsOutput* results() override { return nullptr; }
    void setResults(ResultsOutput*) override {}
    void reportUnexpectedError(const QString& message) override { errors << message; }
    void updateCommandStates() override {}

    // Public so tests can inspect the documents, errors and reloads directly.
    std::vector<std::unique_ptr<RecoveryDocument>> docs;
    QStringList errors;
    int reloads = 0;

private:
    RecoveryDocument* add(const QString& name, bool untitled) {
        docs.push_back(std::make_unique<RecoveryDocument>(name, untitled));
        return docs.back().get();
    }
    QMainWindow m_window;
    CommandRegistry m_registry;
    IniFile m_ini;
};

} // namespace cm::test
