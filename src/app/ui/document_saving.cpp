// Saving documents, and the flows that rewrite or rename them.
#include "app/core/shell_settings.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "platform/documents/document_messages.h"
#include "platform/editor/editor.h"
#include "platform/highlight/filters.h"
#include "platform/highlight/highlighter_model.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/shell/feature_host.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace cm {

namespace {
const QString AppTitle = QStringLiteral("Calamint");
// Used when the document's highlighter has no filter to offer, and by Save Selection As.
const QString TextFilter = QStringLiteral("Text files (*.txt);;All files (*)");

// The write step's questions as message boxes.
class SaveMessages : public SaveQuestions {
public:
    explicit SaveMessages(QWidget* parent) : m_parent(parent) {}
    // Shown when the old file cannot be renamed to its backup name; returns true only for Yes.
    bool saveWithoutBackup(const QString& fileName, const QString& backupName) override {
        return QMessageBox::critical(m_parent, msg::errorTitle(), msg::unableToRenameToBackup(fileName, backupName),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    // Shown when the text cannot be written in its encoding; true (Yes) lets the write step save
    // it as UTF-8 instead.
    bool saveAsUtf8(const QString& targetName, TextEncoding encoding) override {
        return QMessageBox::warning(m_parent, AppTitle, msg::cannotEncode(targetName, encodingName(encoding)),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void saveFailed(const QString& targetName, const QString& reason) override {
        // The designed text says what to check; the system's reason says what happened.
        QMessageBox::critical(m_parent, AppTitle,
                              reason.isEmpty() ? msg::saveFailed(targetName)
                                               : msg::saveFailed(targetName) + QStringLiteral("\r\n\r\n") + reason);
    }

private:
    QWidget* m_parent;
};
} // namespace

// The common path of Save and Save As. The host may veto the save, and features hear
// documentAboutToSave before the view builds the request. The view builds the request, so text and
// hex views both save through here. The format actually written can differ from the one requested,
// for instance UTF-8 after saveAsUtf8 said yes, so it is stored back on the document.
bool DocumentController::saveTo(TEditForm& form, const QString& targetName, bool makeBackup) {
    if (!m_parts.host.saveAllowed(&form, targetName))
        return false;
    emit m_parts.host.documentAboutToSave(&form);
    SaveRequest request = form.view().saveRequest(form.document());
    request.targetName = targetName;
    request.makeBackup = makeBackup;
    request.backupExtension = m_parts.settings.backupExtension;
    SaveMessages questions(m_parts.window);
    TextFormat written;
    // On failure SaveMessages has already told the user. The form keeps its old name, format and
    // modified state.
    if (!writeDocument(request, questions, &written))
        return false;
    form.document().setFormat(written);
    form.view().markSaved();
    saved(form, targetName);
    return true;
}

// Bookkeeping after a successful write: rebinds to the target (Save As changes it), adds it to
// recent files and records the caret position. It then refreshes status and captions and notifies
// features.
void DocumentController::saved(TEditForm& form, const QString& targetName) {
    form.bindTo(targetName);
    m_recentFiles.add(targetName);
    refreshRecentMenu();
    recordPosition(form);
    form.refreshStatus();
    m_parts.area.refreshCaptions();
    emit m_parts.host.documentSaved(&form);
}

// An untitled document has no file to write, so it goes through the Save As dialog.
bool DocumentController::save(TEditForm& form) {
    if (form.isUntitled())
        return saveAs(form);
    return saveTo(form, form.fileName(), saveMakesBackup(m_parts.settings.createBackup, false, form.fileName()));
}

bool DocumentController::saveAs(TEditForm& form) {
    // The dialog starts at the current file, or with no path when the document is untitled.
    const QString start = form.isUntitled() ? QString() : form.fileName();
    // The highlighter's own filter when there is one (the hex view has none).
    HighlighterModel* model = highlighters().byLanguage(form.highlighterLanguage());
    // The highlighter's filter is used only when the view shows highlighting, so a hex view always
    // gets TextFilter.
    const QString filter =
        model && form.view().showsHighlighting() ? toQtFileDialogFilter(model->filter()) : TextFilter;
    const QString name = QFileDialog::getSaveFileName(m_parts.window, tr("Save As"), start, filter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return false;
    const QString target = normalizedPath(name);
    // A backup only of a file being replaced; a failed save keeps the old name.
    return saveTo(form, target, saveMakesBackup(m_parts.settings.createBackup, true, target));
}

void DocumentController::saveAll() {
    // Only what needs it: rewriting unmodified files would overwrite other
    // programs' changes and replace the real previous version in the backup.
    const QList<TEditForm*> docs = documents();
    // Walks the document list from last to first.
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        TEditForm* form = *it;
        // Unmodified titled files are skipped. Any other answer goes through save(), which asks an
        // untitled document for a name.
        if (saveAllAction(form->isUntitled(), form->isModified()) != SaveAllAction::Skip)
            save(*form);
    }
    // Captions are refreshed once at the end, covering the modified markers of every document
    // saved.
    m_parts.area.refreshCaptions();
}

void DocumentController::revert(TEditForm& form) {
    if (form.isUntitled()) {
        QMessageBox::warning(m_parts.window, msg::warningTitle(), msg::mustSaveFirst());
        return;
    }
    // Nothing to revert when the text still matches the file.
    if (!form.isModified())
        return;
    // The quick setting noConfirmation skips the question; otherwise only Yes goes on.
    if (!m_parts.quick.noConfirmation &&
        QMessageBox::question(m_parts.window, msg::revertTitle(), msg::revertQuestion(form.fileName()),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // A failed reload leaves the text as it was. The status is refreshed either way.
    if (!reload(form))
        QMessageBox::critical(m_parts.window, msg::errorTitle(), msg::revertFailed(form.fileName()));
    form.refreshStatus();
}

bool DocumentController::reload(TEditForm& form) {
    // Uses the same form-file conversion as opening, so a reverted form file is read back in its
    // text form.
    const LoadedText loaded =
        loadTextDocument(form.fileName(), {nullptr, m_highlighting.convertsBinaryForm(form.fileName())});
    if (loaded.status != ReadStatus::Ok)
        return false;
    form.document().setFormat(loaded.format);
    form.textView().setText(loaded.utf8, loaded.format);
    // Restores the caret and bookmarks recorded for this file after the text was replaced.
    form.view().restorePosition(m_parts.positions, form.fileName());
    form.refreshStatus();
    return true;
}

void DocumentController::rename(TEditForm& form) {
    // Only a titled, unmodified document is renamed, so the file on disk matches the editor's
    // content under its new name.
    if (form.isUntitled() || form.isModified()) {
        QMessageBox::warning(m_parts.window, msg::warningTitle(), msg::saveFileFirst());
        return;
    }
    const QFileInfo info(form.fileName());
    bool ok = false;
    const QString newName = QInputDialog::getText(m_parts.window, msg::renameTitle(info.fileName()),
                                                  msg::renamePrompt(), QLineEdit::Normal, info.fileName(), &ok);
    // Cancelling gives an empty target; renameTarget receives the old path and the typed name.
    const QString target = ok ? renameTarget(form.fileName(), newName) : QString();
    // The form is rebound only after the file on disk was renamed.
    if (target.isEmpty() || !renameDocumentFile(form.fileName(), target))
        return;
    form.bindTo(target);
    m_parts.area.refreshCaptions();
    form.refreshStatus();
}

void DocumentController::insertFile(TEditForm& form) {
    const QString name = QFileDialog::getOpenFileName(m_parts.window, tr("Insert"), QString(), tr("All files (*)"));
    if (name.isEmpty())
        return;
    // Read with the default load options, unlike reload, which passes the form-file conversion
    // flag.
    const LoadedText loaded = loadTextDocument(name);
    if (loaded.status != ReadStatus::Ok) {
        QMessageBox::critical(m_parts.window, msg::errorTitle(), msg::unableToOpenFile(name));
        return;
    }
    Editor* editor = form.editor();
    // The loaded text goes through asTerminatedLines with the document's own line-break style
    // before it is put at the caret.
    editor->insertAtCaret(QString::fromUtf8(asTerminatedLines(loaded.utf8, form.document().format().newLine)));
    editor->ensureCursorVisible();
    form.refreshStatus();
}

void DocumentController::saveSelectionAs(TEditForm& form) {
    const QString name = QFileDialog::getSaveFileName(m_parts.window, tr("Save Selection As"), QString(), TextFilter);
    if (name.isEmpty())
        return;
    // Written as lines in the document's own encoding and line-break style.
    SaveRequest request;
    request.targetName = normalizedPath(name);
    // The selection's text is converted through asTerminatedLines with the document's line-break
    // style, and written with the document's format.
    request.utf8 = asTerminatedLines(form.editor()->selectedText().toUtf8(), form.document().format().newLine);
    request.format = form.document().format();
    // Answers every question without asking: saving without a backup and falling back to UTF-8 are
    // both accepted, and failures are reported only by the warning below.
    struct Quiet : SaveQuestions {
        bool saveWithoutBackup(const QString&, const QString&) override { return true; }
        bool saveAsUtf8(const QString&, TextEncoding) override { return true; }
        void saveFailed(const QString&, const QString&) override {}
    } questions;
    TextFormat written;
    // The document itself is untouched whether or not this write succeeds.
    if (!writeDocument(request, questions, &written))
        QMessageBox::warning(m_parts.window, msg::warningTitle(), msg::saveSelectionFailed(name));
}

} // namespace cm
