// Opening, saving and closing files.
#include "app/documents/file_kind.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/main_status_bar.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "platform/files/safe_save.h"

#include <QAction>
#include <QApplication>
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
const QString TextFilter = QStringLiteral("Text files (*.txt);;All files (*)");

void hexRefusal(QWidget* parent) {
    QMessageBox::information(parent, QStringLiteral("Warning"),
                             QStringLiteral("You cannot use this feature in the hex editor."));
}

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
    connect(addCommand("FileExitItem", tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4)), &QAction::triggered, this,
            &QWidget::close);
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            QMetaObject::invokeMethod(this, &TCalamint_MainForm::checkDeletedFiles, Qt::QueuedConnection);
    });
}

void TCalamint_MainForm::refreshRecentMenu() {
    if (!m_recentMenu)
        return;
    m_recentMenu->clear();
    if (m_recentFiles.items().isEmpty()) {
        m_recentMenu->addAction(tr("No files"))->setEnabled(false);
        return;
    }
    for (const QString& path : m_recentFiles.items()) {
        QAction* a = m_recentMenu->addAction(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path);  // the name itself, never parsed back from the caption
        connect(a, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
}

TEditForm* TCalamint_MainForm::newDocument() {
    auto* form = new TEditForm(this);
    form->IsUntitled = true;
    ++m_untitledCounter;
    form->FileName = QStringLiteral("Untitled%1").arg(m_untitledCounter);
    form->setWindowTitle(form->FileName);
    form->EditWindow->loadUtf8({});
    form->EditWindow->setEolStyle(eolStyleOf(form->format.newLine));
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
    const QString name = QFileDialog::getOpenFileName(this, tr("Open"), QString(), tr("All files (*)"));
    if (!name.isEmpty())
        OpenFile(name);
}

TEditForm* TCalamint_MainForm::OpenFile(const QString& fileName) {
    return openFileWithBytes(fileName, nullptr);
}

TEditForm* TCalamint_MainForm::openFileWithBytes(const QString& fileName, const QByteArray* preloaded) {
    const QString name = normalizedPath(fileName);
    if (!isRegularFile(name)) {
        m_recentFiles.remove(name);
        refreshRecentMenu();
        QMessageBox::critical(this, AppTitle, QStringLiteral("The file \"%1\" does not exist.").arg(name));
        return nullptr;
    }
    for (TEditForm* form : documents()) {
        if (!form->IsUntitled && samePath(form->FileName, name)) {
            raiseWindow();
            m_mdi->setActiveSubWindow(form->subWindow());
            return form;
        }
    }
    QByteArray bytes;
    if (preloaded) {
        bytes = *preloaded;
    } else if (readRegularFile(name, &bytes) != ReadStatus::Ok) {
        // Nothing is bound to the name: a later save cannot wipe the file.
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Unable to open file \"%1\".").arg(name));
        return nullptr;
    }

    setUpdatesEnabled(false);
    auto* form = new TEditForm(this);
    form->FileName = name;
    form->IsUntitled = false;
    form->setWindowTitle(name);
    m_recentFiles.add(name);
    refreshRecentMenu();
    loadText(form, bytes);
    QMdiSubWindow* sub = addDocumentWindow(form);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    form->restorePosition();
    form->EditWindowStatusChange(StatusChange::All);
    UpdateCommandStates();
    setUpdatesEnabled(true);
    QMetaObject::invokeMethod(this, &TCalamint_MainForm::refreshTabCaptions, Qt::QueuedConnection);
    return form;
}

void TCalamint_MainForm::loadText(TEditForm* form, const QByteArray& bytes) {
    const QByteArray utf8 = decodeText(bytes, &form->format);
    form->EditWindow->loadUtf8(utf8);
    form->EditWindow->setEolStyle(eolStyleOf(form->format.newLine));
}

bool TCalamint_MainForm::encodeForSave(TEditForm* form, QByteArray* bytes) {
    const QByteArray utf8 = form->EditWindow->utf8Bytes();
    if (encodeText(utf8, form->format.encoding, bytes))
        return true;
    // Typed characters the file's 8-bit character set cannot hold.
    const auto answer = QMessageBox::question(
        this, AppTitle,
        QStringLiteral("The text in the \"%1\" file has characters that %2 cannot hold.\r\n\r\n"
                       "Save it as UTF-8 instead?")
            .arg(form->FileName, encodingName(form->format.encoding)),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    form->format.encoding = TextEncoding::Utf8;
    return encodeText(utf8, form->format.encoding, bytes);
}

bool TCalamint_MainForm::SaveDocument(TEditForm* form, const QString& targetName, bool makeBackup) {
    QByteArray bytes;
    if (!encodeForSave(form, &bytes))
        return false;
    SafeSaveOptions options;
    options.createBackup = makeBackup && backupAllowed(targetName, m_settings.backupExtension);
    options.backupExtension = m_settings.backupExtension;
    auto write = [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); };
    QString error;
    SafeSaveStatus status = safeSaveDetailed(targetName, write, options, &error);
    if (status == SafeSaveStatus::BackupFailed) {
        const QString backup = backupFileName(resolveSaveTarget(targetName), m_settings.backupExtension);
        const auto answer = QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("Unable to rename file \"%1\" to \"%2\".\r\nSave the document anyway?").arg(targetName, backup),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
        options.createBackup = false;
        status = safeSaveDetailed(targetName, write, options, &error);
    }
    if (status != SafeSaveStatus::Ok) {
        QMessageBox::critical(this, AppTitle,
                              QStringLiteral("An error occured when trying to save the \"%1\" file.\r\nMake sure it is "
                                             "not write-protected nor used by any running programs and then try again.")
                                  .arg(targetName));
        return false;
    }
    form->IsUntitled = false;
    form->FileName = targetName;
    form->setWindowTitle(targetName);
    if (QMdiSubWindow* sub = form->subWindow())
        sub->setWindowTitle(targetName);
    form->EditWindow->markSaved();
    form->recordPosition();
    m_recentFiles.add(targetName);
    refreshRecentMenu();
    form->EditWindowStatusChange(StatusChange::All);
    refreshTabCaptions();
    return true;
}

bool TCalamint_MainForm::saveDocument(TEditForm* form) {
    if (form->IsUntitled)
        return saveDocumentAs(form);
    return SaveDocument(form, form->FileName, m_settings.createBackup);
}

bool TCalamint_MainForm::saveDocumentAs(TEditForm* form) {
    const QString start = form->IsUntitled ? QString() : form->FileName;
    const QString name = QFileDialog::getSaveFileName(this, tr("Save As"), start, TextFilter);
    if (name.isEmpty())
        return false;
    const QString target = normalizedPath(name);
    // A backup only of a file being replaced; a failed save keeps the old name.
    return SaveDocument(form, target, m_settings.createBackup && isRegularFile(target));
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
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        TEditForm* form = *it;
        if (form->IsUntitled || form->isModified())
            saveDocument(form);
    }
    refreshTabCaptions();
}

void TCalamint_MainForm::FileCloseClick() {
    if (QMdiSubWindow* sub = m_mdi->activeSubWindow())
        sub->close();
    else
        QApplication::beep();
}

void TCalamint_MainForm::CloseAllFilesClick() {
    if (!askDocumentsToClose())
        return;
    for (TEditForm* form : documents()) {
        form->approveClose();
        form->subWindow()->close();
    }
}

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
        QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("You must first save the document."));
        return;
    }
    if (!form->isModified())
        return;
    if (!m_quick.noConfirmation &&
        QMessageBox::question(this, QStringLiteral("Revert to Saved"),
                              QStringLiteral("Are you sure you want to revert %1 to its last saved state?").arg(form->FileName),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QByteArray bytes;
    if (readRegularFile(form->FileName, &bytes) != ReadStatus::Ok) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Unable to revert file \"%1\" to saved state!").arg(form->FileName));
    } else {
        loadText(form, bytes);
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
    if (form->IsUntitled || form->isModified()) {
        QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("Save file first!"));
        return;
    }
    const QFileInfo info(form->FileName);
    bool ok = false;
    const QString newName = QInputDialog::getText(this, QStringLiteral("Rename ") + info.fileName(),
                                                  QStringLiteral("Enter new filename (no path):"), QLineEdit::Normal,
                                                  info.fileName(), &ok);
    // No folder part, and never over an existing file (QFile::rename refuses).
    if (!ok || newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") ||
        newName == QLatin1String(".."))
        return;
    const QString target = info.absolutePath() + QLatin1Char('/') + newName;
    if (!QFile::rename(form->FileName, target))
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
    QByteArray bytes;
    if (readRegularFile(name, &bytes) != ReadStatus::Ok) {
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Unable to open file \"%1\".").arg(name));
        return;
    }
    TextFormat format;
    QString text = QString::fromUtf8(decodeText(bytes, &format));
    // Lines joined with the document's own line break, one after every line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QString::fromLatin1(lineBreakBytes(form->format.newLine)));
    form->EditWindow->insertAtCaret(text);
    form->EditWindow->ensureCursorVisible();
    form->EditWindowStatusChange(StatusChange::All);
}

void TCalamint_MainForm::checkDeletedFiles() {
    if (m_checkingDeleted || !m_quick.checkIfFileExists || m_closing)
        return;
    m_checkingDeleted = true;
    const QList<TEditForm*> docs = documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        QPointer<TEditForm> form = *it;
        if (!form || form->IsUntitled || isRegularFile(form->FileName))
            continue;
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("File Missing"),
            QStringLiteral("File %1 no longer exists! Would you like to keep the file open in the editor?").arg(form->FileName),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::No && form && form->subWindow())
            form->subWindow()->close();
    }
    m_checkingDeleted = false;
}

SaveAnswer TCalamint_MainForm::askSaveQuestion(TEditForm* form) {
    if (form->subWindow())
        m_mdi->setActiveSubWindow(form->subWindow());
    const auto answer = QMessageBox::warning(
        this, AppTitle,
        QStringLiteral("The text in the \"%1\" file has changed.\r\n\r\nSave changes?").arg(form->FileName),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    return answer == QMessageBox::Yes ? SaveAnswer::Yes : answer == QMessageBox::No ? SaveAnswer::No : SaveAnswer::Cancel;
}

} // namespace cm
