// Opening and closing documents, and the new-window sequence.
#include "app/ui/document_controller.h"

#include "app/core/shell_settings.h"
#include "app/ui/document_area.h"
#include "app/ui/load_form.h"
#include "app/ui/quick_open_form.h"
#include "hex/core/hex_switch.h"
#include "hex/ui/hex_edit.h"
#include "platform/documents/document_messages.h"
#include "platform/documents/position_list.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_qt.h"
#include "platform/highlight/filters.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/bgr_color.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace cm {

namespace {
const QString AppTitle = QStringLiteral("Calamint");
} // namespace

// Restores the main window if it is minimised, then shows, raises and activates it; with no window
// it does nothing.
void DocumentController::raiseWindow() {
    QWidget* window = m_parts.window;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

DocumentController::DocumentController(Parts parts, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_highlighting(m_parts.settings) {}

TEditForm* DocumentController::activeDocument() const {
    return m_parts.area.activeDocument();
}

QList<TEditForm*> DocumentController::documents() const {
    return m_parts.area.documents();
}

// --- the new-window sequence -------------------------------------------------

TEditForm* DocumentController::createWindow() {
    // Each signal of the new form is passed on to this controller's listeners, the area or the
    // feature host, with the form added where the host's signal needs it.
    auto* form = new TEditForm(*this);
    connect(form, &TEditForm::statusChanged, this, [this, form] { emit documentStatusChanged(form); });
    connect(form, &TEditForm::notesChanged, &m_parts.area, &DocumentArea::refreshCaptions);
    connect(form, &TEditForm::filesDroppedOnEditor, this, &DocumentController::loadDropped);
    connect(form, &TEditForm::closing, &m_parts.host, [this, form] { emit m_parts.host.documentClosing(form); });
    connect(form, &TEditForm::viewSwitched, &m_parts.host, [this, form] { emit m_parts.host.viewSwitched(form); });
    connect(form->editor(), &Editor::contentChanged, &m_parts.host,
            [this, form](const QList<ContentChange>& changes) { emit m_parts.host.contentChanged(form, changes); });
    form->editor()->setContextMenu(m_parts.editorPopup);
    return form;
}

void DocumentController::showWindow(TEditForm* form) {
    // The form is placed in the area before the host is told about it and before the template is
    // applied.
    m_parts.area.add(form);
    emit m_parts.host.documentCreated(form);
    applyTemplate(*form, true);
}

void DocumentController::applyTemplate(TEditForm& form, bool withHighlighter) {
    Editor* editor = form.editor();
    // The template carries no document's state: each keeps its own read-only
    // flag and, once open, the insert and selection modes the user toggled.
    const bool readOnly = editor->isReadOnly();
    const bool insertMode = editor->insertMode();
    const SelectionMode selectionMode = editor->options().selectionMode;
    EditorOptions options = m_parts.editTemplate->options();
    // The auto-completion key, only while Ctrl+J is bound to nothing else.
    const int ctrlJ = QKeyCombination(Qt::CTRL, Qt::Key_J).toCombined();
    // commandForKey below zero means no command has the key; startsTwoStroke rules out Ctrl+J
    // being the first key of a two-key binding.
    if (options.keystrokes.commandForKey(ctrlJ) < 0 && !options.keystrokes.startsTwoStroke(ctrlJ))
        options.keystrokes.add(ec::AutoCompletion, ctrlJ);
    editor->applyOptions(options);
    editor->setReadOnly(readOnly);
    // A new window, the withHighlighter case, keeps the template's insert and selection modes; an
    // open document gets its own back.
    if (!withHighlighter) {
        editor->setInsertMode(insertMode);
        editor->setSelectionMode(selectionMode);
    }
    if (withHighlighter)
        m_highlighting.set(form, m_highlighting.templateLanguage());
    editor->setCurrentLineColors(bgrToColor(m_parts.settings.specialColorFG),
                                 bgrToColor(m_parts.settings.specialColorBG));
}

int DocumentController::textFontSize() const {
    return m_parts.editTemplate->options().font.pointSize;
}

void DocumentController::setTextFontSize(int points) {
    // Changes the template, then reapplies it to each open document without the highlighter, so
    // each one keeps its language and its modes.
    EditorOptions options = m_parts.editTemplate->options();
    options.font.pointSize = points;
    m_parts.editTemplate->applyOptions(options);
    for (TEditForm* form : documents())
        applyTemplate(*form, false);
}

void DocumentController::setEditorFontEverywhere(const QFont& font) {
    for (TEditForm* form : documents()) {
        Editor* editor = form->editor();
        EditorOptions options = editor->options();
        // Only the face changes; each editor keeps its own font colour.
        options.font = fromQFont(font, options.font.color);
        const bool readOnly = editor->isReadOnly();
        editor->applyOptions(options);
        // The flag read before applyOptions is put back, as applyTemplate does.
        editor->setReadOnly(readOnly);
    }
}

void DocumentController::restoreDefaultFonts() {
    EditorOptions options = m_parts.editTemplate->options();
    options.font = FontSpec{}; // Courier New, 10 points, regular
    m_parts.editTemplate->applyOptions(options);
    const QFont font = toQFont(options.font);
    for (TEditForm* form : documents()) {
        applyTemplate(*form, false);
        // Hex views take the same default font, converted to a QFont.
        if (HexEdit* hex = form->hexEdit())
            hex->setHexFont(font);
    }
}

void DocumentController::setHexFontSize(int points) {
    for (TEditForm* form : documents())
        if (HexEdit* hex = form->hexEdit()) {
            QFont font = hex->hexFont();
            // Each hex view keeps its own face; only the size is shared.
            font.setPointSize(points);
            hex->setHexFont(font);
        }
}

// --- opening -------------------------------------------------------------------

TEditForm* DocumentController::newDocument() {
    TEditForm* form = createWindow();
    // The counter supplies the number of the untitled name; the empty text takes the document's
    // format.
    form->makeUntitled(m_untitledCounter.next());
    form->textView().setText({}, form->document().format());
    showWindow(form);
    form->refreshStatus();
    return form;
}

void DocumentController::prepareOpenDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(tr("Open"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    // Several files at once, picked or typed as quoted names.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The filter list comes from the registered highlighters.
    dialog.setNameFilters(toQtNameFilters(highlighters().openDialogFilter()));
    dialog.setViewMode(QFileDialog::Detail);
    // Room for the name, size, type and date columns.
    dialog.resize(960, 560);
}

void DocumentController::openWithDialog() {
    QFileDialog dialog(m_parts.window);
    prepareOpenDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Each selected file goes through open, so each gets its own checks and messages.
    for (const QString& file : dialog.selectedFiles())
        open(file);
}

void DocumentController::quickOpen() {
    QWidget* window = m_parts.window;
    // The callback handed to the quick-open form shows a plain file dialog without filters.
    TQuickOpenForm dialog(window, [window] {
        return QFileDialog::getOpenFileName(window, tr("Open"), QString(), QString(), nullptr,
                                            QFileDialog::HideNameFilterDetails);
    });
    // An accepted dialog with an empty name opens nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.fileToOpen().isEmpty())
        open(dialog.fileToOpen());
}

void DocumentController::loadDropped(const QStringList& files) {
    if (files.isEmpty())
        return;
    raiseWindow();
    // Only the first dropped file is loaded; the load form calls back into open with the name and
    // the bytes pointer it supplies.
    TLoadForm load(m_parts.window, files.first(),
                   [this](const QString& name, const QByteArray* bytes) { open(name, bytes); });
    load.exec();
}

TEditForm* DocumentController::open(const QString& fileName, const QByteArray* preloaded) {
    // The name is normalised before matching, so two spellings of one path find the same open
    // document.
    const QString name = normalizedPath(fileName);
    QList<OpenDocumentRef> refs;
    const QList<TEditForm*> docs = documents();
    for (TEditForm* form : docs)
        refs.append(OpenDocumentRef{form->fileName(), form->isUntitled()});
    // planOpen chooses the next step from the open documents, the name and two quick settings.
    OpenPlan plan = planOpen(refs, name, m_parts.quick.alwaysOpenHex, m_parts.quick.noConfirmation);
    QWidget* window = m_parts.window;
    switch (plan.action) {
    case OpenPlan::DoesNotExist:
        // A missing file is also dropped from the recent list and its menu.
        m_recentFiles.remove(name);
        refreshRecentMenu();
        // A folder exists: saying it does not would mislead.
        QMessageBox::critical(
            window, AppTitle,
            QFileInfo(name).isDir() ? tr("\"%1\" is a folder, not a file.").arg(name) : msg::fileDoesNotExist(name));
        return nullptr;
    case OpenPlan::AlreadyOpen:
        raiseWindow();
        // plan.openIndex indexes docs, the list refs was built from, so the two must stay in the
        // same order.
        m_parts.area.activate(docs[plan.openIndex]);
        return docs[plan.openIndex];
    case OpenPlan::Unreadable:
        QMessageBox::critical(window, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    case OpenPlan::AskBinary:
        // The user's answer turns the binary question into either a hex load or a text load.
        plan.action = QMessageBox::question(window, msg::binaryFileWarningTitle(), msg::binaryFileQuestion(name),
                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                          ? OpenPlan::LoadHex
                          : OpenPlan::LoadText;
        break;
    default:
        break;
    }
    // Every case that did not return ends here: LoadHex goes to the hex view and any other plan
    // goes to the text load.
    return plan.action == OpenPlan::LoadHex ? openHex(name) : openText(name, preloaded);
}

TEditForm* DocumentController::openText(const QString& name, const QByteArray* preloaded) {
    // Passes the preloaded bytes, if any, and whether the highlighting settings convert this name
    // from binary form.
    const LoadedText loaded = loadTextDocument(name, {preloaded, m_highlighting.convertsBinaryForm(name)});
    if (loaded.status != ReadStatus::Ok) {
        // Nothing is bound to the name: a later save cannot wipe the file.
        QMessageBox::critical(m_parts.window, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    }
    // A file whose longest line is over kTextViewLineLimit bytes goes to the hex view instead; if
    // that fails too, nothing opens.
    if (const qsizetype longest = longestLine(loaded.utf8); longest > kTextViewLineLimit) {
        // A minified script or a one-line dump: the text view would take
        // minutes over it, the hex view keeps and edits every byte at once.
        if (TEditForm* form = openHex(name)) {
            form->setNote(QStringLiteral("LongLine"), tr("long line: hex view"));
            m_parts.host.showHint(tr("%1 has a line of %2 bytes: it is shown in the hex view, where it opens and "
                                     "edits at once. \"Edit As Text\" shows it as text, slowly.")
                                      .arg(name)
                                      .arg(longest));
            return form;
        }
        return nullptr;
    }
    if (m_parts.window)
        m_parts.window->setUpdatesEnabled(false);
    TEditForm* form = createWindow();
    form->bindTo(name);
    form->document().setFormat(loaded.format);
    form->textView().setText(loaded.utf8, loaded.format);
    showWindow(form);
    // The position recorded for this name is restored after the window is already in the area.
    form->view().restorePosition(m_parts.positions, name);
    opened(form);
    if (m_parts.window)
        m_parts.window->setUpdatesEnabled(true);
    return form;
}

TEditForm* DocumentController::openHex(const QString& name) {
    // The unique_ptr deletes the form when the hex load fails; it is released only after loading
    // succeeds.
    std::unique_ptr<TEditForm> made(createWindow());
    QString error;
    if (!made->ensureHexEdit()->loadFromFile(name, &error)) {
        QMessageBox::critical(m_parts.window, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    }
    TEditForm* form = made.release();
    form->bindTo(name);
    showWindow(form);
    form->showHexView();
    // The freshly loaded bytes start out unmodified.
    form->hexEdit()->setModified(false);
    opened(form);
    return form;
}

void DocumentController::opened(TEditForm* form) {
    m_recentFiles.add(form->fileName());
    refreshRecentMenu();
    m_highlighting.setForOpenedFile(*form);
    form->refreshStatus();
    // The guard skips the queued caption refresh if the form is deleted before the event loop
    // reaches it.
    QPointer<TEditForm> guard(form);
    QMetaObject::invokeMethod(
        &m_parts.area,
        [this, guard] {
            if (guard)
                m_parts.area.refreshCaptions();
        },
        Qt::QueuedConnection);
    emit m_parts.host.documentLoaded(form);
}

void DocumentController::setRecentMenu(QMenu* menu) {
    m_recentMenu = menu;
    refreshRecentMenu();
}

void DocumentController::refreshRecentMenu() {
    if (!m_recentMenu)
        return;
    // The menu is rebuilt from scratch each time, with a disabled "No files" item when the list is
    // empty.
    m_recentMenu->clear();
    if (m_recentFiles.items().isEmpty()) {
        m_recentMenu->addAction(tr("No files"))->setEnabled(false);
        return;
    }
    for (const QString& path : m_recentFiles.items()) {
        // Ampersands are doubled so Qt shows them instead of taking them as mnemonics.
        QAction* a = m_recentMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path); // the name itself, never parsed back from the caption
        connect(a, &QAction::triggered, this, [this, path] { open(path); });
    }
}

// --- closing -------------------------------------------------------------------

SaveAnswer DocumentController::askSaveQuestion(TEditForm& form) {
    // The document is activated first so the user sees which one the question is about.
    m_parts.area.activate(&form);
    const auto answer = QMessageBox::warning(
        m_parts.window, AppTitle,
        QStringLiteral("The text in the \"%1\" file has changed.\r\n\r\nSave changes?").arg(form.fileName()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Any answer other than Yes or No counts as Cancel.
    return answer == QMessageBox::Yes  ? SaveAnswer::Yes
           : answer == QMessageBox::No ? SaveAnswer::No
                                       : SaveAnswer::Cancel;
}

void DocumentController::recordPosition(const TEditForm& form) {
    // An untitled document has no file name to store the position under.
    if (!form.isUntitled())
        form.view().recordPosition(m_parts.positions, form.fileName());
}

bool DocumentController::mayClose(TEditForm& form) {
    // Fits the shared close decision to one document: the overrides ignore the index, since there
    // is only one candidate.
    struct One : CloseQuestions {
        DocumentController* controller;
        TEditForm* form;
        void askFirst(int) override { controller->m_parts.host.askCloseQuestions(form); }
        SaveAnswer askSave(int) override { return controller->askSaveQuestion(*form); }
        bool save(int) override { return controller->save(*form); }
    } questions;
    questions.controller = this;
    questions.form = &form;
    if (!cm::mayCloseAll({CloseCandidate{form.fileName(), form.isModified()}}, m_parts.quick.noConfirmation, questions))
        return false;
    // The position is recorded only once the document is allowed to close.
    recordPosition(form);
    return true;
}

bool DocumentController::mayCloseAll() {
    const QList<TEditForm*> docs = documents();
    std::vector<CloseCandidate> candidates;
    for (TEditForm* form : docs)
        candidates.push_back(CloseCandidate{form->fileName(), form->isModified()});
    // Here the decision's index picks from docs, which was built in the same order as candidates.
    struct Questions : CloseQuestions {
        DocumentController* controller;
        QList<TEditForm*> docs;
        void askFirst(int index) override { controller->m_parts.host.askCloseQuestions(docs[index]); }
        SaveAnswer askSave(int index) override { return controller->askSaveQuestion(*docs[index]); }
        bool save(int index) override { return controller->save(*docs[index]); }
    } questions;
    questions.controller = this;
    questions.docs = docs;
    if (!cm::mayCloseAll(candidates, m_parts.quick.noConfirmation, questions))
        return false;
    // The documents are approved only after all of them may close, so a Cancel on any one leaves
    // them all unapproved.
    for (TEditForm* form : docs) {
        recordPosition(*form);
        form->approveClose();
    }
    return true;
}

bool DocumentController::close(TEditForm& form) {
    if (!mayClose(form))
        return false;
    form.approveClose();
    // Approved before the sub-window closes; the sub-window deletes itself on close, as
    // DocumentArea::add sets it.
    form.subWindow()->close();
    return true;
}

void DocumentController::closeAll() {
    if (!mayCloseAll())
        return;
    // Each sub-window is closed only after mayCloseAll has approved all of them.
    for (TEditForm* form : documents())
        form->subWindow()->close();
}

void DocumentController::checkDeletedFiles() {
    if (!m_parts.quick.checkIfFileExists)
        return;
    // QPointers guard the forms: a question's message box runs an event loop, in which a closed
    // document can be deleted before a later index is reached.
    QList<QPointer<TEditForm>> docs;
    QList<OpenDocumentRef> refs;
    for (TEditForm* form : documents()) {
        docs << form;
        refs << OpenDocumentRef{form->fileName(), form->isUntitled()};
    }
    m_deletedCheck.run(
        refs,
        [this](const QString& fileName) {
            return QMessageBox::warning(m_parts.window, msg::fileMissingTitle(), msg::fileNoLongerExists(fileName),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        },
        [&docs](int index) {
            if (docs[index] && docs[index]->subWindow())
                docs[index]->subWindow()->close();
        });
}

// --- the hex view's display settings --------------------------------------------

void DocumentController::hexViewCreated(HexEdit& hex) {
    hex.loadSettings(m_parts.settingsFile);
}

void DocumentController::hexViewClosing(const HexEdit& hex) {
    // Written first into the settings file held in memory, so that the full write at exit also
    // keeps them.
    hex.saveSettings(m_parts.settingsFile);
    // Only this section goes to disk now; the rest waits for the exit.
    QString error;
    if (!IniFile::update(
            m_parts.settingsFile.path(), [&hex](IniFile& ini) { hex.saveSettings(ini); }, &error))
        m_parts.reportUnexpectedError(error);
}

} // namespace cm
