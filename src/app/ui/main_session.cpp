// The main window's session: quick settings, form storage, data files,
// the first show and the exit.
#include "app/core/open_list.h"
#include "app/ui/document_area.h"
#include "app/ui/document_controller.h"
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "hex/ui/hex_edit.h"
#include "platform/documents/document_messages.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_options_io.h"
#include "platform/files/regular_file.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/line_file.h"
#include "platform/storage/unreadable_files.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace cm {

namespace {
// Runs the main window's session from first show to exit. Quick settings are both menu check
// commands and values bound into two form storages, so a restore updates m_quick, the check marks
// and, for the full-path option, the area and title together. firstShow restores the storages and
// the edit template before showing the window and opening files. closeEvent asks the documents and
// then the features before shutting features down and writing the data files and the ini file, and
// m_closing makes any later close event pass at once.
QString dataFile(const char* name) {
    return dataFilePath(QString::fromLatin1(name));
}

struct QuickItem {
    CommandId id;
    const char* caption;
    bool QuickSettings::*value;
};
// The "&Quick Settings" check items; the ids are their storage names too.
const QuickItem quickItems[] = {
    {CommandId{"CheckIfFileExists"}, "&Always Check If File Exists", &QuickSettings::checkIfFileExists},
    {CommandId{"AlwaysOpenHex"}, "&Always Open Binary Files In Hex Editor", &QuickSettings::alwaysOpenHex},
    {CommandId{"Hex2Text"}, "As&k Before Converting Hex <-> Text", &QuickSettings::hex2Text},
    {CommandId{"NoConfirmation"}, "&Never Display Confirmation Dialogs", &QuickSettings::noConfirmation},
    {CommandId{"ShowFullPath"}, "&Show Full Path On Filenames", &QuickSettings::showFullPath},
    {CommandId{"LogErrors"}, "&Log Errors", &QuickSettings::logErrors},
    {CommandId{"SaveOnExit"}, "&Save Settings On Exit", &QuickSettings::saveOnExit},
};
constexpr CommandId kSaveOnExit{"SaveOnExit"};
constexpr CommandId kShowFullPath{"ShowFullPath"};
} // namespace

void TCalamint_MainForm::createQuickSettings() {
    const QString menu = QStringLiteral("&Advanced/&Quick Settings");
    m_commands->menu(menu, QStringLiteral("QuickSettings1"));
    for (const QuickItem& q : quickItems) {
        // A pointer into m_quick, taken through the member pointer, is what the run and checked
        // callbacks share.
        bool* value = &(m_quick.*q.value);
        const CommandId id = q.id;
        QAction* a = m_commands->add({.id = id,
                                      .caption = tr(q.caption),
                                      .run =
                                          [this, value, id] {
                                              *value = !*value;
                                              if (id == kSaveOnExit)
                                                  m_editStorage.setActive(*value);
                                              else if (id == kShowFullPath) {
                                                  m_area->setShowFullPath(*value);
                                                  refreshTitle();
                                              }
                                          },
                                      .checked = [value] { return *value; }});
        // The initial mark comes from the value at the time the command is created.
        a->setChecked(*value);
        m_commands->addToMenu(menu, {id});
    }
}

void TCalamint_MainForm::bindStorages() {
    // Each check is stored under its id plus "_Checked"; restoring sets the value and the action's
    // mark, and for ShowFullPath also the area and the title.
    auto bindCheck = [this](FormStorage& storage, CommandId id, bool* value) {
        storage.bindBool(
            id.str() + QStringLiteral("_Checked"), [value] { return *value; },
            [this, value, id](bool v) {
                *value = v;
                m_commands->action(id)->setChecked(v);
                if (id == kShowFullPath) {
                    m_area->setShowFullPath(v);
                    refreshTitle();
                }
            });
    };
    // LogErrors is kept in the edit storage and all others in the form storage, so LogErrors is
    // only saved when the edit storage is active and save-on-exit is on.
    for (const QuickItem& q : quickItems)
        bindCheck(q.id == CommandId{"LogErrors"} ? m_editStorage : m_formStorage, q.id, &(m_quick.*q.value));

    // Window placement, in the storage's own encoding.
    // Client geometry as numbers: restoring a frame geometry drifts by the frame.
    m_formStorage.bind(
        QStringLiteral("Calamint_MainForm_Placement"),
        [this] {
            // A maximized or minimized window stores its normal geometry; a maximized window whose
            // normal geometry is at 100,80 sized 800x600 is stored as "100,80,800,600,1".
            const QRect r = isMaximized() || isMinimized() ? normalGeometry() : geometry();
            return QStringLiteral("%1,%2,%3,%4,%5")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(isMaximized() ? 1 : 0);
        },
        [this](const QString& v) {
            const QStringList parts = v.split(QLatin1Char(','));
            // A value without exactly five parts is ignored entirely; a size below the minimum
            // keeps the current geometry but still lets the maximized flag apply.
            if (parts.size() != 5)
                return;
            const QRect r(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
            if (r.width() >= minimumWidth() && r.height() >= minimumHeight())
                setGeometry(r);
            if (parts[4] == QLatin1String("1"))
                setWindowState(windowState() | Qt::WindowMaximized);
        });
    // Toolbar and dock state is kept as the base64 text of saveState().
    m_formStorage.bind(
        QStringLiteral("Calamint_MainForm_Layout"), [this] { return QString::fromLatin1(saveState().toBase64()); },
        [this](const QString& v) { restoreState(QByteArray::fromBase64(v.toLatin1())); });
}

void TCalamint_MainForm::loadDataFiles() {
    // Every read here ignores its own failure and leaves the list as it was.
    m_controller->recentFiles().setItems(readLineFile(dataFile("RecentFiles.dat")));
    m_controller->refreshRecentMenu();
    m_recentProjects.setItems(readLineFile(dataFile("RecentProjects.dat")));
    const IniFile templates(dataFile("Templates.dat"));
    m_templateList.clear();
    // Always 100 entries, "0: ..." to "99: ...", whether or not the file has a key for each
    // number.
    for (int n = 0; n < 100; ++n)
        m_templateList << QStringLiteral("%1: %2").arg(n).arg(templates.readString("Templates", QString::number(n)));
    const IniFile favorites(dataFile("Favorites.dat"));
    m_favoritesList.clear();
    // Only the key names of the Favorites section are listed, not their values.
    for (const QString& key : favorites.keys(QStringLiteral("Favorites")))
        m_favoritesList << key;
}

void TCalamint_MainForm::firstShow(const QStringList& files) {
    m_formStorage.restore(m_ini);
    m_editStorage.restore(m_ini);
    const EditorOptions templateOptions = readEditorOptions(m_ini, QStringLiteral("Edit_Template"),
                                                            QStringLiteral("EditTemplate"), m_editTemplate->options());
    m_editTemplate->applyOptions(templateOptions);
    m_controller->highlighting().loadTemplate();
    // A check mark restored as unchecked also stops the template's saving.
    m_editStorage.setActive(m_quick.saveOnExit);
    show();

    // Files passed in open before the previous session's list is read and reopened.
    openFiles(files);
    UpdateCommandStates();

    // The list is taken before anything opens: a crash on the way must not repeat it.
    const QString lastOpened = dataFile("LastOpened.dat");
    const QStringList last = m_settings.reOpenLast ? readLineFile(lastOpened) : QStringList();
    // Removal is skipped when isUnreadableFile reports the file.
    if (!isUnreadableFile(lastOpened))
        QFile::remove(lastOpened);
    if (m_settings.reOpenLast) {
        // Written front to back; open back to front so the front one ends on top.
        openFiles(QStringList(last.crbegin(), last.crend()));
        // Maximizing applies to whichever document is active once the reopen is done.
        if (m_settings.lastFileWasMaximized && activeDocument())
            activeDocument()->subWindow()->showMaximized();
    }
}

void TCalamint_MainForm::openFiles(const QStringList& files) {
    // A single file goes straight to OpenFile without the existence check; several are split into
    // existing regular files, which open, and missing ones, reported together in one message.
    if (files.size() <= 1) {
        for (const QString& file : files)
            OpenFile(file);
        return;
    }
    const OpenList list = splitOpenList(files, [](const QString& path) { return isRegularFile(path); });
    for (const QString& file : list.open)
        OpenFile(file);
    if (!list.missing.isEmpty())
        QMessageBox::critical(this, windowTitle(), missingFilesMessage(list.missing));
}

// Closing -------------------------------------------------------------------

void TCalamint_MainForm::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // A refusal here ignores the event and leaves everything open before anything has been
    // written.
    if (!m_controller->mayCloseAll()) {
        event->ignore();
        return;
    }
    // Then the features' own questions (the open project, a macro being recorded).
    for (const auto& feature : m_features) {
        if (!feature->queryClose()) {
            event->ignore();
            return;
        }
    }
    // Keys another instance may have written meanwhile survive: start from the
    // file, before the features write theirs into it.
    m_ini.reload();
    for (const auto& feature : m_features)
        feature->shutdown();
    // Features shut down before the exit data is written, so their keys are in m_ini when it is
    // saved.
    writeExitData();
    m_closing = true;
    // Subwindows close only after writeExitData, so the open-file list and the maximized state
    // were taken while the documents still existed.
    m_area->mdi()->closeAllSubWindows();
    event->accept();
}

void TCalamint_MainForm::reportWriteFailure(const QString& text) {
    QMessageBox::critical(this, tr("Error"), text);
}

void TCalamint_MainForm::writeExitData() {
    QString error;
    const QString folder = dataFolder() + QLatin1Char('/');
    if (!m_positions.isEmpty()) {
        const QString path = dataFile("Position.dat");
        if (!m_positions.save(path))
            QMessageBox::critical(this, msg::errorTitle(), msg::positionSaveFailed(path));
    }
    if (!writeLineFile(dataFile("RecentFiles.dat"), m_controller->recentFiles().items()))
        reportWriteFailure(
            QStringLiteral("Unable to save search MRU files data to \"%1RecentFiles.dat\".").arg(folder));
    if (!writeLineFile(dataFile("RecentProjects.dat"), m_recentProjects.items()))
        reportWriteFailure(QStringLiteral("Unable to save MRU projects data to \"%1RecentProjects.dat\".").arg(folder));

    const QList<TEditForm*> docs = documents();
    // Each hex view writes into the same ini, and reverse order makes the first listed document's
    // write the final one.
    for (auto it = docs.crbegin(); it != docs.crend(); ++it)
        if (HexEdit* hex = (*it)->hexEdit())
            hex->saveSettings(m_ini); // the front one counts as closed last
    // The flag is reset first so it stays false when no document is active; in that case
    // LastOpened.dat is not written either.
    m_ini.writeBool(QStringLiteral("General"), QStringLiteral("LastFileWasMaximized"), false);
    if (TEditForm* active = activeDocument()) {
        m_ini.writeBool(QStringLiteral("General"), QStringLiteral("LastFileWasMaximized"),
                        active->subWindow() && active->subWindow()->isMaximized());
        QStringList open;
        // Untitled documents have no file to reopen and are left out.
        for (TEditForm* form : docs)
            if (!form->isUntitled())
                open << form->fileName();
        if (!writeLineFile(dataFile("LastOpened.dat"), open, &error))
            reportUnexpectedError(error);
    }
    // Exit keys need save-on-exit; the form storage is saved every time; the edit storage and
    // template options need both an active edit storage and save-on-exit.
    if (m_quick.saveOnExit)
        m_settings.saveExitKeys(m_ini);
    m_formStorage.save(m_ini);
    if (m_editStorage.isActive() && m_quick.saveOnExit) {
        m_editStorage.save(m_ini);
        writeEditorOptions(m_editTemplate->options(), m_ini, QStringLiteral("Edit_Template"),
                           QStringLiteral("EditTemplate"));
    }
    // None of the ini writes above reach the disk until this save, and its failure is reported
    // once here.
    if (!m_ini.save(&error))
        reportWriteFailure(error);
}

} // namespace cm
