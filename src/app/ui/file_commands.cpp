/*
 * Registers the File commands with the host's command registry and then lays them out in the File
 * menu. Each run lambda forwards to the DocumentController member, usually after getting the
 * active document from one of two helpers. The active helper beeps when there is no document. The
 * activeText helper also returns null, without a beep, while no text editor is active. Besides the
 * needs flags, each lambda that takes a document checks for null itself. Menu groups are declared
 * first, then commands are placed into them, and the Recent Files submenu is handed to the
 * controller.
 */
#include "app/ui/document_controller.h"
#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>

namespace cm {

void FileCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    // Aliased to the member so the lambdas below can capture the controller by reference.
    DocumentController& docs = m_documents;
    // The active document, or a beep.
    auto active = [&docs]() -> TEditForm* {
        TEditForm* form = docs.activeDocument();
        // A null result still reaches the caller, so each run lambda that uses this helper tests
        // it before calling the controller.
        if (!form)
            QApplication::beep();
        return form;
    };
    // The active document in its text view; the hex view says it cannot.
    auto activeText = [&host, &docs]() -> TEditForm* {
        // Returns the document only when the host reports an active text editor, so in the hex
        // view commands built on it do nothing.
        return host.activeTextEditor() ? docs.activeDocument() : nullptr;
    };

    commands.add({.id = kFileNew,
                  .caption = tr("&New"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_N),
                  .iconName = "document-new",
                  .hint = tr("Create a new file"),
                  .run = [&docs] { docs.newDocument(); }});
    commands.add({.id = kFileOpen,
                  .caption = tr("&Open..."),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
                  .iconName = "document-open",
                  .hint = tr("Open an existing file"),
                  .run = [&docs] { docs.openWithDialog(); }});
    commands.add({.id = kQuickOpen,
                  .caption = tr("&Quick Open..."),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
                  .run = [&docs] { docs.quickOpen(); }});
    // Insert goes into the text editor, so it is limited to the text view; the lambda captures
    // activeText by value because run outlives install.
    commands.add({.id = kInsertFile, .caption = tr("&Insert..."), .needs = Need::TextView, .run = [activeText, &docs] {
                      if (TEditForm* form = activeText())
                          docs.insertFile(*form);
                  }});
    commands.add({.id = kFileSave,
                  .caption = tr("&Save"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
                  .iconName = "document-save",
                  .hint = tr("Save the active file"),
                  .needs = Need::Document,
                  .run = [active, &docs] {
                      if (TEditForm* form = active())
                          docs.save(*form);
                  }});
    commands.add({.id = kFileSaveAs,
                  .caption = tr("Save &As..."),
                  .iconName = "document-save-as",
                  .needs = Need::Document,
                  .run = [active, &docs] {
                      if (TEditForm* form = active())
                          docs.saveAs(*form);
                  }});
    // Both flags are combined with |, so the command needs a text view and a selection at the same
    // time.
    commands.add({.id = kSaveSelectionAs,
                  .caption = tr("Save Se&lection As..."),
                  .needs = Need::TextView | Need::Selection,
                  .run = [activeText, &docs] {
                      if (TEditForm* form = activeText())
                          docs.saveSelectionAs(*form);
                  }});
    commands.add({.id = kSaveAll,
                  .caption = tr("Sa&ve All"),
                  .iconName = "document-save-all",
                  .needs = Need::Document,
                  .run = [&docs] { docs.saveAll(); }});
    // Revert and Rename fetch the form through activeText, so while the hex view is shown their
    // lambdas return without acting.
    commands.add({.id = kRevertToSaved,
                  .caption = tr("Revert to Save&d"),
                  .iconName = "document-revert",
                  .needs = Need::Document,
                  .run = [activeText, &docs] {
                      if (TEditForm* form = activeText())
                          docs.revert(*form);
                  }});
    commands.add({.id = kRename, .caption = tr("&Rename..."), .needs = Need::Document, .run = [activeText, &docs] {
                      if (TEditForm* form = activeText())
                          docs.rename(*form);
                  }});
    // Uses active, not activeText, so copying the name works in either view.
    commands.add(
        {.id = kCopyFilePathName, .caption = tr("Copy &File/Path Name"), .needs = Need::Document, .run = [active] {
             if (TEditForm* form = active())
                 QApplication::clipboard()->setText(form->fileName());
         }});
    commands.add({.id = kClose,
                  .caption = tr("&Close"),
                  // What the document windows' own close key was on the desktop the program came from.
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F4),
                  .iconName = "document-close",
                  .needs = Need::Document,
                  .run = [active, &docs] {
                      if (TEditForm* form = active())
                          docs.close(*form);
                  }});
    commands.add({.id = kCloseAllFiles,
                  .caption = tr("Close All &Files"),
                  .iconName = "document-close-all",
                  .needs = Need::Document,
                  .run = [&docs] { docs.closeAll(); }});
    // Exit calls close() on the main window, so the window's normal close event handling still
    // runs rather than the program quitting directly.
    QMainWindow* window = host.window();
    commands.add({.id = kFileExit,
                  .caption = tr("E&xit"),
                  .shortcut = QKeySequence(Qt::ALT | Qt::Key_F4),
                  .iconName = "application-exit",
                  .run = [window] { window->close(); }});

    const QString file = QStringLiteral("&File");
    namespace g = menu_group;
    // Declares the File menu's groups in this order before any command is placed into them below.
    commands.declareMenuGroups(file, {{g::kFileOpen},
                                      {g::kFileSave},
                                      {g::kFileSort},
                                      {g::kFileClose},
                                      {g::kFilePrint},
                                      {g::kFileSystem},
                                      {g::kFileExit, false}});
    commands.addToMenu(file, {kFileNew, kFileOpen, kQuickOpen}, g::kFileOpen);
    // The Recent Files submenu is created between the two addToMenu calls for the open group, and
    // the controller is given it to fill.
    QMenu* recent = commands.menu(QStringLiteral("&File/&Recent Files"), QStringLiteral("RecentFiles1"), g::kFileOpen);
    docs.setRecentMenu(recent);
    commands.addToMenu(file, {kInsertFile}, g::kFileOpen);
    commands.addToMenu(file,
                       {kFileSave, kFileSaveAs, kSaveSelectionAs, kSaveAll, kRevertToSaved, kRename, kCopyFilePathName},
                       g::kFileSave);
    commands.addToMenu(file, {kClose, kCloseAllFiles}, g::kFileClose);
    commands.addToMenu(file, {kFileExit}, g::kFileExit);
}

} // namespace cm
