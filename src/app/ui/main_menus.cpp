// Actions, menus, quick settings and the enabled state of commands.
#include "app/ui/edit_form.h"
#include "app/ui/main_form.h"
#include "app/ui/main_status_bar.h"
#include <QMenu>  // before the editor header, which uses QPointer<QMenu>
#include "platform/editor/editor.h"
#include "app/documents/document_messages.h"
#include "hex/ui/hex_edit.h"
#include "app/ui/features.h"
#include "app/ui/shell_host.h"
#include "platform/shell/command_registry.h"
#include "platform/shell/feature_module.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTabBar>

namespace cm {

// Builds the main window's commands and menus and keeps their enabled state in step with the
// active document. Every command is a QAction made by addCommand, which adds it to the window and
// to a name-keyed map read by action(), so menus, the editor popup and state updates all refer to
// commands by name. createActions must run before createMenus, which fetches actions by name, and
// installFeatures appends the quick settings after the features have installed.
// UpdateCommandStates and the Enable/Disable pair then switch the listed document commands as
// documents come and go.
QAction* TCalamint_MainForm::action(const QString& name) const {
    return m_actions.value(name);
}

// Creates a window-owned action named after its command and records it under that name for
// action(); an empty key sequence leaves it without a shortcut.
QAction* TCalamint_MainForm::addCommand(const QString& name, const QString& caption, const QKeySequence& key) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    // Shortcuts of actions in a hidden menu bar stop working unless the window has them too.
    addAction(a);
    m_actions.insert(name, a);
    return a;
}

void TCalamint_MainForm::createActions() {
    createFileActions();

    // Wraps a per-document handler: with no active document it beeps and does nothing, otherwise
    // it runs the handler on that form and then refreshes the form's whole status, so every
    // command built with it updates the status display after acting.
    auto withActive = [this](auto fn) {
        return [this, fn] {
            TEditForm* form = activeDocument();
            if (!form) {
                QApplication::beep();
                return;
            }
            fn(form);
            form->EditWindowStatusChange(StatusChange::All);
        };
    };
    // Undo, clipboard and select-all differ between the text and hex views.
    connect(addCommand("EditUndoItem", tr("&Undo"), QKeySequence::Undo), &QAction::triggered, this,
            withActive([](TEditForm* f) {
                // Read-only text beeps instead of undoing, while the hex view undoes through its
                // document whatever its read-only state.
                if (f->IsHex)
                    f->HexEdit->document()->Undo();
                else if (f->EditWindow->isReadOnly())
                    QApplication::beep();
                else
                    f->EditWindow->undo();
            }));
    connect(addCommand("EditRedoItem", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
            &QAction::triggered, this, withActive([this](TEditForm* f) {
                // The hex view has no redo, so the command shows a notice there instead of acting.
                if (f->IsHex)
                    QMessageBox::information(this, msg::warningTitle(), msg::notInHexEditor());
                else if (f->EditWindow->isReadOnly())
                    QApplication::beep();
                else
                    f->EditWindow->redo();
            }));
    connect(addCommand("EditCutItem", tr("Cu&t"), QKeySequence::Cut), &QAction::triggered, this,
            withActive([](TEditForm* f) {
                if (f->IsHex)
                    f->HexEdit->cut();
                else if (f->EditWindow->isReadOnly())
                    QApplication::beep();
                else
                    f->EditWindow->cut();
            }));
    connect(addCommand("EditCopyItem", tr("&Copy"), QKeySequence::Copy), &QAction::triggered, this,
            withActive([](TEditForm* f) {
                // Copy needs no read-only check; in the hex view it copies the selected bytes as
                // hex.
                if (f->IsHex)
                    f->HexEdit->copyAsHex();
                else
                    f->EditWindow->copy();
            }));
    connect(addCommand("EditPasteItem", tr("&Paste"), QKeySequence::Paste), &QAction::triggered, this,
            withActive([](TEditForm* f) {
                if (f->IsHex)
                    f->HexEdit->paste();
                else if (f->EditWindow->isReadOnly())
                    QApplication::beep();
                else
                    f->EditWindow->paste();
            }));
    connect(addCommand("EditSelectAll", tr("Select &All"), QKeySequence::SelectAll), &QAction::triggered, this,
            withActive([](TEditForm* f) {
                // Select all does nothing in the hex view.
                if (!f->IsHex)
                    f->EditWindow->selectAllText();
            }));
    QAction* readOnly = addCommand("ReadOnly1", tr("&Read Only"));
    readOnly->setCheckable(true);
    // The check mark itself is not read here: each trigger flips the shown view's own read-only
    // flag, and the Edit menu resyncs the mark from the view when it opens.
    connect(readOnly, &QAction::triggered, this, withActive([this](TEditForm* f) {
                if (f->IsHex) {
                    f->HexEdit->setReadOnly(!f->HexEdit->isReadOnly());
                    // The hex view's read-only change is pushed to its status here, before the
                    // wrapper's general status refresh.
                    hexStatusRefresh(f);
                } else {
                    f->EditWindow->setReadOnly(!f->EditWindow->isReadOnly());
                }
            }));

    // Window arrangement and navigation commands connect straight to the MDI area and need no
    // active document.
    connect(addCommand("Cascade1", tr("&Cascade")), &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(addCommand("TileHorizontally1", tr("Tile &Horizontally")), &QAction::triggered, m_mdi,
            &QMdiArea::tileSubWindows);
    connect(addCommand("NextWindow1", tr("&Next Window"), QKeySequence(Qt::CTRL | Qt::Key_Tab)),
            &QAction::triggered, m_mdi, &QMdiArea::activateNextSubWindow);
    connect(addCommand("PreviousWindow1", tr("&Previous Window"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)),
            &QAction::triggered, m_mdi, &QMdiArea::activatePreviousSubWindow);
    connect(addCommand("MinimizeAll1", tr("&Minimize All")), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            w->showMinimized();
    });

    connect(addCommand("About1", tr("&About...")), &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About Calamint"),
                           tr("Calamint %1\nA programmer's text editor.").arg(QApplication::applicationVersion()));
    });

    // Commands switched on and off together as documents appear and vanish; the loops that use
    // this list skip any name that has no action.
    m_documentCommands = {"FileSaveItem", "FileSaveAsItem", "Insert1", "Close1", "CloseAllFiles", "SaveAll",
                          "ReverttoSaved", "Rename1", "CopyFilePathName1", "EditUndoItem", "EditRedoItem", "EditCutItem",
                          "EditCopyItem", "EditPasteItem", "EditSelectAll", "Cascade1", "TileHorizontally1",
                          "MinimizeAll1", "NextWindow1", "PreviousWindow1", "CloseAllFiles2"};
}

void TCalamint_MainForm::createQuickSettings(QMenu* menu) {
    struct Quick {
        const char* name;
        const char* caption;
        bool* value;
    };
    // Each entry ties a check item to a bool in m_quick; the toggle handler writes straight
    // through that pointer.
    const Quick items[] = {
        {"CheckIfFileExists", "&Always Check If File Exists", &m_quick.checkIfFileExists},
        {"AlwaysOpenHex", "&Always Open Binary Files In Hex Editor", &m_quick.alwaysOpenHex},
        {"Hex2Text", "As&k Before Converting Hex <-> Text", &m_quick.hex2Text},
        {"NoConfirmation", "&Never Display Confirmation Dialogs", &m_quick.noConfirmation},
        {"ShowFullPath", "&Show Full Path On Filenames", &m_quick.showFullPath},
        {"LogErrors", "&Log Errors", &m_quick.logErrors},
        {"SaveOnExit", "&Save Settings On Exit", &m_quick.saveOnExit},
    };
    for (const Quick& q : items) {
        QAction* a = addCommand(QString::fromLatin1(q.name), tr(q.caption));
        a->setCheckable(true);
        // The initial mark is set before toggled is connected, so it runs no handler.
        a->setChecked(*q.value);
        bool* value = q.value;
        // The name is captured by value so the handler can single out the two items with side
        // effects: SaveOnExit switches the edit storage on or off and ShowFullPath refreshes the
        // tab captions.
        connect(a, &QAction::toggled, this, [this, value, name = QString::fromLatin1(q.name)](bool on) {
            *value = on;
            if (name == QLatin1String("SaveOnExit"))
                m_editStorage.setActive(on);
            else if (name == QLatin1String("ShowFullPath"))
                refreshTabCaptions();
        });
        menu->addAction(a);
    }
}

void TCalamint_MainForm::createMenus() {
    // Menus come from the command registry by caption and object name; the Search and Advanced
    // menus are created empty here for features to fill.
    QMenu* file = m_commands->menu(QStringLiteral("&File"), QStringLiteral("File1"));
    for (const char* name : {"FileNewItem", "FileOpenItem", "QuickOpen1"})
        file->addAction(action(name));
    m_recentMenu = file->addMenu(tr("&Recent Files"));
    m_recentMenu->setObjectName(QStringLiteral("RecentFiles1"));
    file->addAction(action("Insert1"));
    file->addSeparator();
    for (const char* name : {"FileSaveItem", "FileSaveAsItem", "SaveSelectionAs", "SaveAll", "ReverttoSaved", "Rename1",
                             "CopyFilePathName1"})
        file->addAction(action(name));
    // SaveSelectionAs is only re-evaluated when the File menu opens, enabled just for a text view
    // that has a selection.
    connect(file, &QMenu::aboutToShow, this, [this] {
        TEditForm* form = activeDocument();
        action("SaveSelectionAs")->setEnabled(form && !form->IsHex && form->EditWindow->hasSelection());
    });
    file->addSeparator();
    for (const char* name : {"Close1", "CloseAllFiles"})
        file->addAction(action(name));
    file->addSeparator();
    file->addAction(action("FileExitItem"));

    QMenu* edit = m_commands->menu(QStringLiteral("&Edit"), QStringLiteral("Edit1"));
    m_commands->menu(QStringLiteral("&Search"), QStringLiteral("Search1"));
    for (const char* name : {"EditUndoItem", "EditRedoItem"})
        edit->addAction(action(name));
    edit->addSeparator();
    for (const char* name : {"EditCutItem", "EditCopyItem", "EditPasteItem", "EditSelectAll"})
        edit->addAction(action(name));
    edit->addSeparator();
    edit->addAction(action("ReadOnly1"));
    connect(edit, &QMenu::aboutToShow, this, [this] {
        TEditForm* form = activeDocument();
        action("ReadOnly1")->setEnabled(form != nullptr);
        // The mark follows whichever view is shown and is cleared when no document is open.
        action("ReadOnly1")->setChecked(form && (form->IsHex ? form->HexEdit->isReadOnly() : form->EditWindow->isReadOnly()));
    });

    QMenu* view = m_commands->menu(QStringLiteral("&View"), QStringLiteral("View1"));
    QMenu* syntax = view->addMenu(tr("Syntax &Highlighting..."));
    syntax->setObjectName(QStringLiteral("SyntaxHighlighting"));
    // The syntax submenu is rebuilt each time the View menu opens, so its check reflects the
    // active document at that moment.
    connect(view, &QMenu::aboutToShow, this, [this, syntax] { fillSyntaxMenu(syntax); });

    m_commands->menu(QStringLiteral("&Advanced"), QStringLiteral("Advanced1"));

    QMenu* window = m_commands->menu(QStringLiteral("&Window"), QStringLiteral("Window1"));
    for (const char* name : {"Cascade1", "TileHorizontally1", "MinimizeAll1"})
        window->addAction(action(name));
    window->addSeparator();
    for (const char* name : {"NextWindow1", "PreviousWindow1"})
        window->addAction(action(name));
    window->addSeparator();
    QAction* closeAll2 = addCommand("CloseAllFiles2", tr("C&lose All"));
    // The Window menu's Close All only forwards to the File menu's command, so both behave the
    // same and share its enabled state.
    connect(closeAll2, &QAction::triggered, action("CloseAllFiles"), &QAction::trigger);
    window->addAction(closeAll2);

    QMenu* help = m_commands->menu(QStringLiteral("&Help"), QStringLiteral("Help1"));
    help->addAction(action("About1"));

    // The editor's popup copies the main menu's enabled states as it opens.
    m_editorPopup = new QMenu(this);
    m_editorPopup->setObjectName(QStringLiteral("EditorPopup"));
    // Null entries stand for separators in the popup.
    const char* const popupItems[] = {"EditUndoItem", "EditRedoItem", nullptr, "EditCutItem", "EditCopyItem",
                                      "EditPasteItem", nullptr, "EditSelectAll", nullptr, "ReadOnly1"};
    for (const char* name : popupItems) {
        if (name)
            m_editorPopup->addAction(action(name));
        else
            m_editorPopup->addSeparator();
    }
    // A signal-to-signal connection: opening the popup emits the Edit menu's aboutToShow, which
    // runs its Read Only sync for the shared actions.
    connect(m_editorPopup, &QMenu::aboutToShow, edit, &QMenu::aboutToShow);
}

FeatureHost& TCalamint_MainForm::host() {
    return *m_host;
}

void TCalamint_MainForm::installFeatures() {
    // Features install against the host first, so the quick settings submenu lands at the end of
    // the Advanced menu after anything they added.
    m_features = createFeatures();
    for (const auto& feature : m_features)
        feature->install(*m_host);
    // Only the caption is passed here, relying on the Advanced menu already created in
    // createMenus.
    QMenu* advanced = m_commands->menu(QStringLiteral("&Advanced"));
    QMenu* quick = advanced->addMenu(tr("&Quick Settings"));
    quick->setObjectName(QStringLiteral("QuickSettings1"));
    createQuickSettings(quick);
}

void TCalamint_MainForm::EnableDocumentCommands() {
    for (const QString& name : std::as_const(m_documentCommands))
        if (QAction* a = action(name))
            a->setEnabled(true);
}

// Besides disabling, resets the registry's commands with an empty context and puts the window into
// its no-document look: hint reset, document panels cleared, plain title, and the placeholder
// panel shown instead of the tabs.
void TCalamint_MainForm::DisableDocumentCommands() {
    for (const QString& name : std::as_const(m_documentCommands))
        if (QAction* a = action(name))
            a->setEnabled(false);
    m_commands->update(CommandContext{});
    m_status->setPanel(MainStatusBar::Hint, tr("Ready"));
    m_status->clearDocumentPanels();
    setWindowTitle(QStringLiteral("Calamint"));
    m_noFilesPanel->setText(tr("No files are open"));
    m_noFilesPanel->show();
    m_tabs->hide();
}

void TCalamint_MainForm::UpdateCommandStates() {
    TEditForm* form = activeDocument();
    CommandContext context;
    if (form) {
        // A hex flag without a hex widget counts as the text view.
        const bool hexView = form->IsHex && form->HexEdit;
        context.document = true;
        context.hexView = hexView;
        context.textView = !hexView;
        // Selection and writability are taken from whichever view is shown.
        context.selection = hexView ? form->HexEdit->canCopy() : form->EditWindow->hasSelection();
        context.writable = !(hexView ? form->HexEdit->isReadOnly() : form->EditWindow->isReadOnly());
        context.modified = form->isModified();
    }
    // The registry is updated before the early return, so with no document its commands still get
    // the empty context.
    m_commands->update(context);
    if (!form)
        return;
    Editor* editor = form->EditWindow;
    const bool hex = form->IsHex && form->HexEdit;
    const bool canCopy = hex ? form->HexEdit->canCopy() : editor->hasSelection();
    // The edit actions are then set directly from the shown view; cut is enabled by a selection
    // alone, like copy.
    for (const char* name : {"EditCopyItem", "EditCutItem"})
        action(name)->setEnabled(canCopy);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText();
    // Paste needs text on the clipboard and a writable view, so a clipboard holding no text
    // disables it.
    const bool canPaste = clipText && !(hex ? form->HexEdit->isReadOnly() : editor->isReadOnly());
    action("EditPasteItem")->setEnabled(canPaste);
    action("EditUndoItem")->setEnabled(hex ? form->HexEdit->document()->CanUndo() : editor->canUndo());
    // Redo and select all are never enabled in the hex view, matching their handlers above.
    action("EditRedoItem")->setEnabled(!hex && editor->canRedo());
    action("EditSelectAll")->setEnabled(!hex);
}

} // namespace cm
