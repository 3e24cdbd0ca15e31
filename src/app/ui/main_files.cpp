// Opening, saving and closing files.
#include "app/documents/deleted_file_check.h"
#include "app/documents/document_files.h"
#include "app/documents/document_messages.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/shell_host.h"
#include "app/ui/main_status_bar.h"
#include "app/ui/quick_open_form.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/files/safe_save.h"
#include "platform/highlight/filters.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/highlighter_registry.h"
#include "hex/ui/hex_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

namespace {
const QString AppTitle = QStringLiteral("Calamint");
// A Qt filter string holding two filters separated by ;;.
const QString TextFilter = QStringLiteral("Text files (*.txt);;All files (*)");

void hexRefusal(QWidget* parent) {
    QMessageBox::information(parent, msg::warningTitle(), msg::notInHexEditor());
}

// CRLF and CR map to their own styles; every other ending, LF included, becomes LF.
EolStyle eolStyleOf(LineEnding ending) {
    switch (ending) {
    case LineEnding::CRLF:
        return EolStyle::CrLf;
    case LineEnding::CR:
        return EolStyle::Cr;
    default:
        return EolStyle::Lf;
    }
}
} // namespace

void TCalamint_MainForm::createFileActions() {
    connect(addCommand("FileNewItem", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            &TCalamint_MainForm::FileNewClick);
    connect(addCommand("FileOpenItem", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered,
            this, &TCalamint_MainForm::FileOpenClick);
    connect(addCommand("QuickOpen1", tr("&Quick Open..."), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered,
            this, [this] {
                // The quick-open dialog is given a function that runs a standard open-file dialog
                // and returns the choice, which is empty when cancelled.
                TQuickOpenForm dialog(this, [this] {
                    return QFileDialog::getOpenFileName(this, tr("Open"), QString(), QString(), nullptr,
                                                        QFileDialog::HideNameFilterDetails);
                });
                if (dialog.exec() == QDialog::Accepted && !dialog.fileToOpen().isEmpty())
                    OpenFile(dialog.fileToOpen());
            });
    connect(addCommand("FileSaveItem", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &TCalamint_MainForm::FileSaveClick);
    connect(addCommand("FileSaveAsItem", tr("Save &As...")), &QAction::triggered, this,
            &TCalamint_MainForm::FileSaveAsClick);
    connect(addCommand("SaveAll", tr("Sa&ve All")), &QAction::triggered, this, &TCalamint_MainForm::SaveAllClick);
    connect(addCommand("ReverttoSaved", tr("Revert to Save&d")), &QAction::triggered, this,
            &TCalamint_MainForm::RevertToSavedClick);
    connect(addCommand("Close1", tr("&Close")), &QAction::triggered, this, &TCalamint_MainForm::FileCloseClick);
    connect(addCommand("CloseAllFiles", tr("Close All &Files")), &QAction::triggered, this,
            &TCalamint_MainForm::CloseAllFilesClick);
    connect(addCommand("Rename1", tr("&Rename...")), &QAction::triggered, this, &TCalamint_MainForm::RenameClick);
    connect(addCommand("Insert1", tr("&Insert...")), &QAction::triggered, this, &TCalamint_MainForm::InsertFileClick);
    connect(addCommand("SaveSelectionAs", tr("Save Se&lection As...")), &QAction::triggered, this,
            &TCalamint_MainForm::SaveSelectionAsClick);
    connect(addCommand("CopyFilePathName1", tr("Copy &File/Path Name")), &QAction::triggered, this, [this] {
        if (TEditForm* form = activeDocument())
            QApplication::clipboard()->setText(form->FileName);
        else
            QApplication::beep();
    });
    connect(addCommand("FileExitItem", tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4)), &QAction::triggered, this,
            &QWidget::close);
    // Each time the application becomes active again, the deleted-file check is queued, so it runs
    // after the activation has been handled.
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            QMetaObject::invokeMethod(this, &TCalamint_MainForm::checkDeletedFiles, Qt::QueuedConnection);
    });
}

void TCalamint_MainForm::refreshRecentMenu() {
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    // An empty list shows one disabled placeholder entry.
    if (m_recentFiles.items().isEmpty()) {
        m_recentMenu->addAction(tr("No files"))->setEnabled(false);
        return;
    }
    for (const QString& path : m_recentFiles.items()) {
        // Ampersands are doubled, so a path like a&b shows literally instead of turning b into a
        // mnemonic.
        QAction* a = m_recentMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path);  // the name itself, never parsed back from the caption
        // The path is captured by value, so each entry keeps its own name even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
}

TEditForm* TCalamint_MainForm::newDocument() {
    auto* form = new TEditForm(this);
    form->IsUntitled = true;
    form->FileName = m_untitledCounter.next();
    form->setWindowTitle(form->FileName);
    // Starts with an empty buffer and the line-ending style of the form's default format.
    form->EditWindow->loadUtf8({});
    form->EditWindow->setEolStyle(eolStyleOf(form->format.newLine));
    // The window is added, shown and activated before the full status refresh, because
    // documentStatusChanged only updates the status bar for the active document.
    QMdiSubWindow* sub = addDocumentWindow(form);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    form->EditWindowStatusChange(StatusChange::All);
    UpdateCommandStates();
    return form;
}

void TCalamint_MainForm::FileNewClick() {
    newDocument();
}

void TCalamint_MainForm::FileOpenClick() {
    QFileDialog dialog(this, tr("Open"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The name filters come from the highlighter registry.
    dialog.setNameFilters(toQtNameFilters(highlighters().openDialogFilter()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenFile(dialog.selectedFiles().first());
}

TEditForm* TCalamint_MainForm::OpenFile(const QString& fileName) {
    // Passing null bytes makes openFileWithBytes read the file itself.
    return openFileWithBytes(fileName, nullptr);
}

TEditForm* TCalamint_MainForm::openFileWithBytes(const QString& fileName, const QByteArray* preloaded) {
    const QString name = normalizedPath(fileName);
    QList<OpenDocumentRef> open;
    const QList<TEditForm*> docs = documents();
    for (TEditForm* form : docs)
        open.append(OpenDocumentRef{form->FileName, form->IsUntitled});
    // The open list is built in the same order as docs, so plan.openIndex indexes docs directly.
    OpenPlan plan = planOpen(open, name, m_quick.alwaysOpenHex, m_quick.noConfirmation);
    switch (plan.action) {
    case OpenPlan::DoesNotExist:
        // A missing file is removed from the recent list as well as being reported.
        m_recentFiles.remove(name);
        refreshRecentMenu();
        QMessageBox::critical(this, AppTitle, msg::fileDoesNotExist(name));
        return nullptr;
    case OpenPlan::AlreadyOpen:
        raiseWindow();
        m_mdi->setActiveSubWindow(docs[plan.openIndex]->subWindow());
        return docs[plan.openIndex];
    case OpenPlan::Unreadable:
        QMessageBox::critical(this, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    case OpenPlan::AskBinary:
        // Yes loads the file in hex and No loads it as text, so either answer still opens the
        // file.
        plan.action = QMessageBox::question(this, msg::binaryFileWarningTitle(), msg::binaryFileQuestion(name),
                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                          ? OpenPlan::LoadHex
                          : OpenPlan::LoadText;
        break;
    default:
        break;
    }
    if (plan.action == OpenPlan::LoadHex)
        return openInHexView(name);

    LoadedText loaded;
    // Preloaded bytes count as a successful read and are only decoded, with the format that
    // decoding finds.
    if (preloaded) {
        loaded.status = ReadStatus::Ok;
        loaded.utf8 = decodeText(*preloaded, &loaded.format);
    } else {
        loaded = loadTextDocument(name);
    }
    if (loaded.status != ReadStatus::Ok) {
        // Nothing is bound to the name: a later save cannot wipe the file.
        QMessageBox::critical(this, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    }

    // Repaints stay off while the form is built and shown; nothing between here and re-enabling
    // returns early.
    setUpdatesEnabled(false);
    auto* form = new TEditForm(this);
    form->FileName = name;
    form->IsUntitled = false;
    form->setWindowTitle(name);
    // The name enters the recent list only after the read has succeeded.
    m_recentFiles.add(name);
    refreshRecentMenu();
    setDocumentText(form, loaded.utf8, loaded.format);
    QMdiSubWindow* sub = addDocumentWindow(form);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // The position is restored after the window is shown and activated.
    form->restorePosition();
    highlightOpenedFile(form);
    form->EditWindowStatusChange(StatusChange::All);
    UpdateCommandStates();
    setUpdatesEnabled(true);
    // Queued so captions are refreshed after the window's activation has been processed.
    QMetaObject::invokeMethod(this, &TCalamint_MainForm::refreshTabCaptions, Qt::QueuedConnection);
    emit m_host->documentLoaded(form);
    return form;
}

TEditForm* TCalamint_MainForm::openInHexView(const QString& name) {
    // Held in a unique_ptr until the load succeeds, so a failed load deletes the form instead of
    // leaving a stray child of the main window.
    auto form = std::make_unique<TEditForm>(this);
    QString error;
    if (!form->ensureHexEdit()->loadFromFile(name, &error)) {
        QMessageBox::critical(this, msg::errorTitle(), msg::unableToOpenFile(name));
        return nullptr;
    }
    TEditForm* doc = form.release();
    doc->FileName = name;
    doc->IsUntitled = false;
    doc->setWindowTitle(name);
    m_recentFiles.add(name);
    refreshRecentMenu();
    QMdiSubWindow* sub = addDocumentWindow(doc);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // Switches to the hex view only once the window exists, then clears the modified flag.
    doc->showHexView();
    doc->HexEdit->setModified(false);
    highlightOpenedFile(doc);
    // The form is active by now, which hexStatusRefresh requires.
    hexStatusRefresh(doc);
    QMetaObject::invokeMethod(this, &TCalamint_MainForm::refreshTabCaptions, Qt::QueuedConnection);
    emit m_host->documentLoaded(doc);
    return doc;
}

void TCalamint_MainForm::setDocumentText(TEditForm* form, const QByteArray& utf8, const TextFormat& format) {
    // Stored on the form before loading, because SaveDocument later reads form->format back.
    form->format = format;
    form->EditWindow->loadUtf8(utf8);
    form->EditWindow->setEolStyle(eolStyleOf(format.newLine));
}

bool TCalamint_MainForm::SaveDocument(TEditForm* form, const QString& targetName, bool makeBackup) {
    // Features are told about the save before either path runs, even if the save then fails.
    emit m_host->documentAboutToSave(form);
    if (form->IsHex && form->HexEdit) {
        // The control writes through the safe-save path and makes the one backup.
        HexEdit* hex = form->HexEdit;
        hex->setCreateBackup(makeBackup);
        hex->setBackupExtension(m_settings.backupExtension);
        QString error;
        if (!hex->saveToFile(targetName, &error)) {
            QMessageBox::critical(this, AppTitle, msg::saveFailed(targetName));
            return false;
        }
        hex->setModified(false);
        documentSaved(form, targetName);
        hexStatusRefresh(form);
        return true;
    }
    // Supplies answers for writeTextDocument: whether to save without a backup when renaming to
    // the backup fails, and whether to write UTF-8 when the chosen encoding cannot be used.
    struct Questions : SaveQuestions {
        QWidget* parent;
        bool saveWithoutBackup(const QString& fileName, const QString& backupName) override {
            return QMessageBox::critical(parent, msg::errorTitle(), msg::unableToRenameToBackup(fileName, backupName),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        }
        bool saveAsUtf8(const QString& targetName, TextEncoding encoding) override {
            return QMessageBox::warning(parent, AppTitle, msg::cannotEncode(targetName, encodingName(encoding)),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        }
        void saveFailed(const QString& targetName) override {
            QMessageBox::critical(parent, AppTitle, msg::saveFailed(targetName));
        }
    } questions;
    questions.parent = this;
    SaveRequest request;
    request.targetName = targetName;
    request.utf8 = form->EditWindow->utf8Bytes();
    request.format = form->format;
    request.makeBackup = makeBackup;
    request.backupExtension = m_settings.backupExtension;
    TextFormat written;
    if (!writeTextDocument(request, questions, &written))
        return false;
    // The written format can differ from the requested one, for example after agreeing to save as
    // UTF-8.
    form->format = written;
    form->EditWindow->markSaved();
    documentSaved(form, targetName);
    form->recordPosition();
    form->EditWindowStatusChange(StatusChange::All);
    return true;
}

// Shared by both save paths; it binds the form to the name it was saved under, so after Save As it
// is no longer untitled.
void TCalamint_MainForm::documentSaved(TEditForm* form, const QString& targetName) {
    form->IsUntitled = false;
    form->FileName = targetName;
    form->setWindowTitle(targetName);
    if (QMdiSubWindow* sub = form->subWindow())
        sub->setWindowTitle(targetName);
    m_recentFiles.add(targetName);
    refreshRecentMenu();
    refreshTabCaptions();
    emit m_host->documentSaved(form);
}

// An untitled form has no file to write, so Save turns into Save As.
bool TCalamint_MainForm::saveDocument(TEditForm* form) {
    if (form->IsUntitled)
        return saveDocumentAs(form);
    // Passes false for a plain save, where Save As passes true.
    return SaveDocument(form, form->FileName, saveMakesBackup(m_settings.createBackup, false, form->FileName));
}

bool TCalamint_MainForm::saveDocumentAs(TEditForm* form) {
    const QString start = form->IsUntitled ? QString() : form->FileName;
    // The highlighter's own filter when there is one.
    HighlighterModel* model = highlighters().byLanguage(form->highlighterLanguage());
    QString filter = TextFilter;
    // Hex forms always keep the plain text filter.
    if (model && !form->IsHex)
        filter = toQtFileDialogFilter(model->filter());
    const QString name = QFileDialog::getSaveFileName(this, tr("Save As"), start, filter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    // A cancelled dialog returns an empty name and counts as not saved.
    if (name.isEmpty())
        return false;
    const QString target = normalizedPath(name);
    // A backup only of a file being replaced; a failed save keeps the old name.
    return SaveDocument(form, target, saveMakesBackup(m_settings.createBackup, true, target));
}

void TCalamint_MainForm::FileSaveClick() {
    if (TEditForm* form = activeDocument())
        saveDocument(form);
    else
        QApplication::beep();
}

void TCalamint_MainForm::FileSaveAsClick() {
    if (TEditForm* form = activeDocument())
        saveDocumentAs(form);
    else
        QApplication::beep();
}

void TCalamint_MainForm::SaveAllClick() {
    // Only what needs it: rewriting unmodified files would overwrite other
    // programs' changes and replace the real previous version in the backup.
    const QList<TEditForm*> docs = documents();
    // Walks documents() in reverse, so the bottom of the stacking order is saved first.
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        TEditForm* form = *it;
        // Anything other than Skip goes through saveDocument, so an untitled document opens the
        // Save As dialog.
        if (saveAllAction(form->IsUntitled, form->isModified()) != SaveAllAction::Skip)
            saveDocument(form);
    }
    refreshTabCaptions();
}

void TCalamint_MainForm::FileCloseClick() {
    // Closes the subwindow, so its delete-on-close attribute disposes of the form.
    if (QMdiSubWindow* sub = m_mdi->activeSubWindow())
        sub->close();
    else
        QApplication::beep();
}

// Asks once for all documents; each form is then approved and its subwindow closed.
void TCalamint_MainForm::CloseAllFilesClick() {
    if (!askDocumentsToClose())
        return;
    // documents() is evaluated once before the loop, so closing windows does not change the list
    // being walked.
    for (TEditForm* form : documents()) {
        form->approveClose();
        form->subWindow()->close();
    }
}

// Single-document version of askDocumentsToClose; here the form records its position but is not
// approved.
bool TCalamint_MainForm::askToClose(TEditForm* form) {
    struct One : CloseQuestions {
        TCalamint_MainForm* main;
        TEditForm* form;
        SaveAnswer askSave(int) override { return main->askSaveQuestion(form); }
        bool save(int) override { return main->saveDocument(form); }
    } questions;
    questions.main = this;
    questions.form = form;
    if (!mayCloseAll({CloseCandidate{form->FileName, form->isModified()}}, m_quick.noConfirmation, questions))
        return false;
    form->recordPosition();
    return true;
}

void TCalamint_MainForm::RevertToSavedClick() {
    TEditForm* form = activeDocument();
    if (!form)
        return QApplication::beep();
    if (form->IsHex)
        return hexRefusal(this);
    if (form->IsUntitled) {
        QMessageBox::warning(this, msg::warningTitle(), msg::mustSaveFirst());
        return;
    }
    // An unmodified document already holds the saved text, so there is nothing to revert.
    if (!form->isModified())
        return;
    if (!m_quick.noConfirmation &&
        QMessageBox::question(this, msg::revertTitle(), msg::revertQuestion(form->FileName),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const LoadedText loaded = loadTextDocument(form->FileName);
    // On a failed read the editor text is left as it was, though the status is still refreshed.
    if (loaded.status != ReadStatus::Ok) {
        QMessageBox::critical(this, msg::errorTitle(), msg::revertFailed(form->FileName));
    } else {
        setDocumentText(form, loaded.utf8, loaded.format);
        form->restorePosition();
    }
    form->EditWindowStatusChange(StatusChange::All);
    UpdateCommandStates();
}

void TCalamint_MainForm::RenameClick() {
    TEditForm* form = activeDocument();
    if (!form)
        return QApplication::beep();
    if (form->IsHex)
        return hexRefusal(this);
    // Only a saved, unmodified file can be renamed, because the rename acts on the file on disk.
    if (form->IsUntitled || form->isModified()) {
        QMessageBox::warning(this, msg::warningTitle(), msg::saveFileFirst());
        return;
    }
    const QFileInfo info(form->FileName);
    bool ok = false;
    const QString newName = QInputDialog::getText(this, msg::renameTitle(info.fileName()), msg::renamePrompt(),
                                                  QLineEdit::Normal, info.fileName(), &ok);
    // Cancel, an empty target or a failed rename stops here and leaves the form's name unchanged.
    const QString target = ok ? renameTarget(form->FileName, newName) : QString();
    if (target.isEmpty() || !renameDocumentFile(form->FileName, target))
        return;
    form->FileName = target;
    form->setWindowTitle(target);
    if (QMdiSubWindow* sub = form->subWindow())
        sub->setWindowTitle(target);
    refreshTabCaptions();
    form->EditWindowStatusChange(StatusChange::All);
}

void TCalamint_MainForm::InsertFileClick() {
    TEditForm* form = activeDocument();
    if (!form)
        return QApplication::beep();
    if (form->IsHex)
        return hexRefusal(this);
    const QString name = QFileDialog::getOpenFileName(this, tr("Insert"), QString(), tr("All files (*)"));
    if (name.isEmpty())
        return;
    const LoadedText loaded = loadTextDocument(name);
    if (loaded.status != ReadStatus::Ok) {
        QMessageBox::critical(this, msg::errorTitle(), msg::unableToOpenFile(name));
        return;
    }
    // The inserted text is converted to the document's line-ending style, with every line
    // terminated.
    const QString text = QString::fromUtf8(asTerminatedLines(loaded.utf8, form->format.newLine));
    form->EditWindow->insertAtCaret(text);
    form->EditWindow->ensureCursorVisible();
    form->EditWindowStatusChange(StatusChange::All);
}

void TCalamint_MainForm::SaveSelectionAsClick() {
    TEditForm* form = activeDocument();
    if (!form)
        return QApplication::beep();
    if (form->IsHex)
        return hexRefusal(this);
    const QString name = QFileDialog::getSaveFileName(this, tr("Save Selection As"), QString(), TextFilter);
    if (name.isEmpty())
        return;
    // Written as lines in the document's own encoding and line-break style.
    SaveRequest request;
    request.targetName = normalizedPath(name);
    // Only the selected text is written, converted to terminated lines in the document's
    // line-ending style.
    request.utf8 = asTerminatedLines(form->EditWindow->selectedText().toUtf8(), form->format.newLine);
    request.format = form->format;
    // Answers yes to both questions so the selection is written without prompts; a failure is
    // reported once, below.
    struct Quiet : SaveQuestions {
        bool saveWithoutBackup(const QString&, const QString&) override { return true; }
        bool saveAsUtf8(const QString&, TextEncoding) override { return true; }
        void saveFailed(const QString&) override { failed = true; }
        bool failed = false;
    } questions;
    TextFormat written;
    if (!writeTextDocument(request, questions, &written))
        QMessageBox::warning(this, msg::warningTitle(), msg::saveSelectionFailed(name));
}

void TCalamint_MainForm::checkDeletedFiles() {
    // Skipped when the option is off or the main window is closing.
    if (!m_quick.checkIfFileExists || m_closing)
        return;
    // QPointer turns a form that went away during the check into null, which the close callback
    // tests.
    QList<QPointer<TEditForm>> docs;
    QList<OpenDocumentRef> refs;
    for (TEditForm* form : documents()) {
        docs << form;
        refs << OpenDocumentRef{form->FileName, form->IsUntitled};
    }
    // The indices passed to the close callback are positions in refs, which match docs because
    // both were filled in the same loop.
    m_deletedCheck.run(
        refs,
        [this](const QString& fileName) {
            return QMessageBox::warning(this, msg::fileMissingTitle(), msg::fileNoLongerExists(fileName),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        },
        [&docs](int index) {
            if (docs[index] && docs[index]->subWindow())
                docs[index]->subWindow()->close();
        });
}

SaveAnswer TCalamint_MainForm::askSaveQuestion(TEditForm* form) {
    // The form is activated first so the user sees which document the question is about.
    if (form->subWindow())
        m_mdi->setActiveSubWindow(form->subWindow());
    const auto answer = QMessageBox::warning(
        this, AppTitle,
        QStringLiteral("The text in the \"%1\" file has changed.\r\n\r\nSave changes?").arg(form->FileName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Any answer other than Yes or No counts as Cancel.
    return answer == QMessageBox::Yes ? SaveAnswer::Yes : answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
}

} // namespace cm
