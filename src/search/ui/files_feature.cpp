/*
 * Registers the two file commands and the Results dock, then runs each command from dialog to
 * results. A run opens the files dialog in its own block, copies its options into the feature even
 * when cancelled, checks the pattern, fills a request and passes it to runFilesOperation, which
 * streams lines into the dock. Afterwards the dock shows from the first line this run added and,
 * if asked, those lines are copied into a new document. A replace also reloads open, unmodified
 * documents whose files it changed.
 */
#include "search/ui/files_feature.h"

#include "platform/editor/editor.h"
#include "platform/files/file_paths.h"
#include "platform/files/regular_file.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/text/text_codec.h"
#include "search/core/files_replace.h"
#include "search/ui/files_dialog.h"
#include "search/ui/files_run.h"
#include "search/ui/results_dock.h"
#include "search/ui/search_commands.h"
#include "workspace/core/project_files.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

#include <algorithm>

namespace cm {

// Must run before either command, since both dereference m_host and m_dock set here.
void FindInFilesFeature::install(FeatureHost& host) {
    m_host = &host;
    // One dock for the feature's lifetime, registered both as a dock and as the host's results
    // target.
    m_dock = new ResultsDock(host, host.window());
    host.addDock(m_dock, Qt::BottomDockWidgetArea);
    host.setResults(m_dock);
    host.commands().add({.id = kSearchInFiles,
                         .caption = tr("Fi&nd In Files..."),
                         .iconName = QStringLiteral("system-search"),
                         .hint = tr("Finds a string in other files"),
                         .run = [this] { searchInFiles(); }});
    host.commands().add({.id = kReplaceInFiles,
                         .caption = tr("Rep&lace In Files..."),
                         .iconName = QStringLiteral("edit-find-replace"),
                         .hint = tr("Replaces string from files"),
                         .run = [this] { replaceInFiles(); }});
    host.commands().addToMenu(QStringLiteral("&Search"), {kMenuSeparator, kSearchInFiles, kReplaceInFiles});
}

namespace {

// The folder the dialog starts in when none was kept: the active file's.
QString documentFolder(FeatureHost& host) {
    // No active document, or an untitled one, gives an empty string, which the callers still pass
    // to offerDirectory.
    DocumentWindow* doc = host.activeDocument();
    if (!doc || doc->isUntitled())
        return {};
    return QFileInfo(doc->fileName()).absolutePath();
}

// Only the text-matching options are taken here; folder, mask, scope and sub-folder settings go
// into the request directly. The replace text is read from a Find form too.
FilesSearchOptions optionsOf(const FilesDialog& form) {
    FilesSearchOptions o;
    o.text = form.findText();
    o.replaceText = form.replaceText();
    o.matchCase = form.matchCase();
    o.wholeWords = form.wholeWords();
    o.regex = form.regex();
    return o;
}

} // namespace

// Builds a matcher from m_options only to validate it; returns true after warning, so the caller
// stops before any run starts.
bool FindInFilesFeature::refuseBadPattern() {
    const FilesMatcher matcher(m_options);
    if (matcher.isValid())
        return false;
    QMessageBox::warning(m_host->window(), QApplication::applicationName(), matcher.errorText());
    return true;
}

void FindInFilesFeature::searchInFiles() {
    FindInFilesRequest request;
    {
        // The form lives in this block, so the dialog is destroyed before the long run begins.
        FilesDialog form(FilesDialog::Kind::Find, m_host->settingsFile(), m_host->window());
        // The document's folder is offered only when the form has no folder of its own.
        if (form.directory().isEmpty())
            form.offerDirectory(documentFolder(*m_host));
        form.exec();
        // Read before the confirmed check, so a cancelled dialog still updates the state kept for
        // the next run.
        m_options = optionsOf(form);
        m_resultsToEditor = form.resultsToEditor();
        if (!form.confirmed())
            return;
        request.directory = form.directory();
        request.mask = form.mask();
        request.subDirs = form.subDirs();
        request.skipIgnored = form.skipIgnored();
        // The int from searchIn is cast directly, so the dialog's SearchIn values must line up
        // with FindInFilesRequest::Source.
        request.source = FindInFilesRequest::Source(form.searchIn());
    }
    if (refuseBadPattern())
        return;
    request.options = m_options;
    // Opened documents are searched from their editor text, so unsaved edits are seen; project
    // mode leaves projectFiles empty when no ProjectFiles service is registered.
    if (request.source == FindInFilesRequest::Source::Documents) {
        for (DocumentWindow* doc : m_host->documents())
            request.documents.emplace_back(doc->fileName(), doc->editor()->utf8Bytes());
    } else if (request.source == FindInFilesRequest::Source::Project) {
        if (const ProjectFiles* project = m_host->services().find<ProjectFiles>())
            request.projectFiles = project->projectFiles();
    }
    m_dock->reveal();
    const qsizetype first = m_dock->lines().size();
    QString error;
    // A failure is reported, but lines already delivered stay in the dock and are still shown
    // below.
    if (!runFilesOperation(
            *m_dock, m_host->window(), [&](const FilesRunSink& sink) { runFindInFiles(request, sink); }, &error))
        m_host->reportUnexpectedError(error);
    m_dock->showFromLine(int(first));
    if (m_resultsToEditor)
        copyRunToNewDocument(first);
}

void FindInFilesFeature::replaceInFiles() {
    ReplaceInFilesRequest request;
    {
        FilesDialog form(FilesDialog::Kind::Replace, m_host->settingsFile(), m_host->window());
        if (form.directory().isEmpty())
            form.offerDirectory(documentFolder(*m_host));
        form.exec();
        m_options = optionsOf(form);
        m_resultsToEditor = form.resultsToEditor();
        if (!form.confirmed())
            return;
        request.directory = form.directory();
        request.mask = form.mask();
        request.subDirs = form.subDirs();
        request.skipIgnored = form.skipIgnored();
    }
    if (refuseBadPattern())
        return;
    request.options = m_options;
    // Files with unsaved edits are left alone: writing under them would be lost or lose the edits.
    for (DocumentWindow* doc : m_host->documents())
        if (doc->isModified() && !doc->isUntitled())
            request.openModified.insert(normalizedPath(doc->fileName()));
    m_dock->reveal();
    const qsizetype first = m_dock->lines().size();
    // Only assigned if the work lambda returns; reloadChanged runs either way.
    ReplaceRunResult result;
    QString error;
    if (!runFilesOperation(
            *m_dock, m_host->window(), [&](const FilesRunSink& sink) { result = runReplaceInFiles(request, sink); },
            &error))
        m_host->reportUnexpectedError(error);
    reloadChanged(result.changedFiles);
    m_dock->showFromLine(int(first));
    if (m_resultsToEditor)
        copyRunToNewDocument(first);
}

// A document is reloaded only when it has a file name, no unsaved edits and is not in hex view, so
// no user edits are overwritten.
void FindInFilesFeature::reloadChanged(const QStringList& files) {
    if (files.isEmpty())
        return;
    for (DocumentWindow* doc : m_host->documents()) {
        if (doc->isUntitled() || doc->isModified() || doc->isHexView())
            continue;
        const bool changed =
            std::any_of(files.begin(), files.end(), [&](const QString& f) { return samePath(f, doc->fileName()); });
        QByteArray bytes;
        // changed is tested first, so unchanged files are never read; an unreadable file is left
        // as it is.
        if (!changed || readRegularFile(doc->fileName(), &bytes) != ReadStatus::Ok)
            continue;
        TextFormat format;
        Editor* editor = doc->editor();
        // Caret and scroll position are saved before loading replaces the text and restored
        // afterwards, so the view does not jump.
        const int line = editor->caretLine(), column = editor->caretColumn(), top = editor->topLine();
        editor->loadUtf8(decodeText(bytes, &format));
        editor->setCaret(line, column);
        editor->setTopLine(top);
        doc->refreshStatus();
    }
}

void FindInFilesFeature::copyRunToNewDocument(qsizetype firstLine) {
    // Lines are joined with a newline and one is appended at the end: "a" and "b" become "a\nb\n".
    const QStringList lines = m_dock->lines().mid(firstLine);
    DocumentWindow* doc = m_host->newDocument();
    // newDocument may return null; nothing is copied then.
    if (!doc)
        return;
    Editor* editor = doc->editor();
    editor->loadUtf8((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Flagged as modified so the copied results count as unsaved text.
    editor->setDocModified(true);
    editor->setModifiedBeyondUndo(true);
    doc->refreshStatus();
}

} // namespace cm
