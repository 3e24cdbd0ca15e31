/*
 * EditCommandsFeature registers the Edit and Edit/Text commands with the feature host and routes
 * each one to the editor functions. install must run first, because it stores the host that every
 * install step and command reads through m_host. The host's active document is looked up when a
 * command runs, never when it is installed. Two pieces of state are shared across documents.
 * m_autoClose is read on demand by every SmartIndentHook and written by the toggle command.
 * m_wrapMemory keeps one WrapMemory per editor, kept until that editor is destroyed.
 */
#include "editing/ui/edit_commands_feature.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "editing/ui/editing_commands.h"
#include "editing/ui/insert_color_form.h"
#include "editing/ui/line_dialogs.h"
#include "editing/ui/smart_indent_hook.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/help_browser.h"

#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

namespace {

// Settings section and key for the auto-close switch, used for the initial read, the in-memory
// write and the file update.
const QString kEditorSection = QStringLiteral("Editor");
const QString kAutoCloseKey = QStringLiteral("AutoCloseBrackets");

// Menu paths given to the command registry. The text path names a submenu under the Edit menu's
// name.
const QString kEditMenu = QStringLiteral("&Edit");
const QString kTextMenu = QStringLiteral("&Edit/Te&xt...");

} // namespace

void EditCommandsFeature::install(FeatureHost& host) {
    // Must be set before the install steps below, which all go through m_host.
    m_host = &host;
    m_sort = SortSettings::read(host.settingsFile());
    installEdit();
    installText();
    installBookmarks();
    installSearch();
    installSort();
    installSmartTyping();
}

void EditCommandsFeature::installSmartTyping() {
    // Defaults to off when the key is missing.
    m_autoClose = m_host->settingsFile().readBool(kEditorSection, kAutoCloseKey, false);
    // Each new document's editor gets a hook. Its callbacks read the document's language and
    // m_autoClose each time they are called, so flipping the switch affects editors that are
    // already open.
    connect(m_host, &FeatureHost::documentCreated, this, [this](DocumentWindow* document) {
        if (document && document->editor())
            new SmartIndentHook(
                document->editor(), [document] { return document->highlighterLanguage(); },
                [this] { return m_autoClose; });
    });
    m_host->commands().add(
        {.id = kAutoClose,
         .caption = tr("Auto-Close Brac&kets"),
         .hint = tr("Types the closing bracket or quote with the opening one"),
         .run =
             [this] {
                 // The new value goes into the loaded settings and, when they have a file path,
                 // into that file through IniFile::update. With an empty path, the change lasts
                 // only for this run. A failed update shows the returned error, but the toggle
                 // itself stays in effect.
                 m_autoClose = !m_autoClose;
                 IniFile& ini = m_host->settingsFile();
                 ini.writeBool(kEditorSection, kAutoCloseKey, m_autoClose);
                 QString error;
                 if (!ini.path().isEmpty() &&
                     !IniFile::update(
                         ini.path(),
                         [this](IniFile& file) { file.writeBool(kEditorSection, kAutoCloseKey, m_autoClose); }, &error))
                     QMessageBox::warning(m_host->window(), tr("Warning"), error);
             },
         .checked = [this] { return m_autoClose; }});
    m_host->commands().addToMenu(kEditMenu, {kAutoClose});
}

Editor* EditCommandsFeature::quietTextEditor() {
    // The active document is checked first, so with no document activeTextEditor is never called
    // and the command stays silent.
    if (!m_host->activeDocument())
        return nullptr;
    return m_host->activeTextEditor();
}

void EditCommandsFeature::refresh() {
    // Runs after each command so the status shown for the document matches the caret and
    // selection.
    if (DocumentWindow* document = m_host->activeDocument())
        document->refreshStatus();
}

void EditCommandsFeature::installEdit() {
    CommandRegistry& commands = m_host->commands();
    // Text commands: beep without a document, refuse in the hex view.
    auto text = [this](void (*action)(Editor&)) {
        return [this, action] {
            if (Editor* e = m_host->activeTextEditor()) {
                action(*e);
                refresh();
            }
        };
    };
    commands.add({.id = kSelectLine, .caption = tr("Select L&ine"), .needs = Need::TextView, .run = text(selectLine)});
    commands.add({.id = kSelectRange, .caption = tr("Select &Range"), .needs = Need::TextView, .run = [this] {
                      if (Editor* e = m_host->activeTextEditor()) {
                          // The form is modal and lives on the stack. Its help connection ends
                          // with it.
                          TSelectRangeForm form(*e, m_host->window());
                          connect(&form, &TSelectRangeForm::helpRequested, &form, &showHelpTopic);
                          form.exec();
                          refresh();
                      }
                  }});
    commands.add({.id = kSelectWord,
                  .caption = tr("Select &Word"),
                  .hint = tr("Highlights the word containing the caret"),
                  .needs = Need::TextView,
                  .run = text(selectWord)});
    commands.add({.id = kDeleteLine,
                  .caption = tr("&Delete Line"),
                  .shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_K),
                  .hint = tr("Deletes the line containing the caret"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::DeleteLine); })});
    commands.add({.id = kDeleteToEol,
                  .caption = tr("Delete to &EOL"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_K),
                  .hint = tr("Deletes fext from caret to the end of the line"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::DeleteEOL); })});
    commands.add({.id = kDeleteToBol,
                  .caption = tr("Delete to &BOL"),
                  .hint = tr("Deletes text from caret to the beginning of the line"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::DeleteBOL); })});
    commands.add({.id = kShowCaret,
                  .caption = tr("&Show Caret"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F5),
                  .hint = tr("Scrolls the window to bring the caret into view"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.ensureCursorVisible(); })});
    commands.add({.id = kDuplicateLine,
                  .caption = tr("Duplicate &Line"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_D),
                  .hint = tr("Copies the line (or the selected lines) below itself"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::DuplicateLine); })});
    commands.add({.id = kMoveLineUp,
                  .caption = tr("&Move Line Up"),
                  .shortcut = QKeySequence(Qt::ALT | Qt::Key_Up),
                  .hint = tr("Moves the line (or the selected lines) up by one"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::MoveLineUp); })});
    commands.add({.id = kMoveLineDown,
                  .caption = tr("Mo&ve Line Down"),
                  .shortcut = QKeySequence(Qt::ALT | Qt::Key_Down),
                  .hint = tr("Moves the line (or the selected lines) down by one"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::MoveLineDown); })});
    // Needs a selection as well as a text view. The member wrapSelection supplies the editor and
    // the wrap limit.
    commands.add({.id = kWrapSelection,
                  .caption = tr("&Wrap Selection"),
                  .hint = tr("Wraps the selected text"),
                  .needs = Need::TextView | Need::Selection,
                  .run = [this] { wrapSelection(); }});
    // Needs only a document, not a text view. The checked state is read from the active editor
    // each time it is asked, so it follows whichever document is active.
    commands.add({.id = kToggleWordWrap,
                  .caption = tr("T&oggle Word Wrap"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_W),
                  .hint = tr("Toggles word wrapping on and off"),
                  .needs = Need::Document,
                  .run = [this] { toggleWordWrap(); },
                  .checked =
                      [this] {
                          DocumentWindow* d = m_host->activeDocument();
                          return d && d->editor() && d->editor()->wordWrap();
                      }});
    // The menu lists the commands in this order, with kMenuSeparator marking the group breaks.
    commands.addToMenu(kEditMenu, {kMenuSeparator, kSelectLine, kSelectRange, kSelectWord, kMenuSeparator, kDeleteLine,
                                   kDeleteToEol, kDeleteToBol, kDuplicateLine, kMoveLineUp, kMoveLineDown,
                                   kMenuSeparator, kShowCaret, kWrapSelection, kToggleWordWrap});
}

void EditCommandsFeature::installText() {
    CommandRegistry& commands = m_host->commands();
    // Unlike the wrapper in installEdit, this one takes any callable, so actions that capture
    // state, such as indent(true), fit too.
    auto text = [this](auto action) {
        return [this, action] {
            if (Editor* e = m_host->activeTextEditor()) {
                action(*e);
                refresh();
            }
        };
    };
    // Only the short form sets the process-wide flag that switches the program's other short
    // dates.
    commands.add({.id = kInsertDateTime,
                  .caption = tr("&Insert Date && Time"),
                  .hint = tr("Inserts the current date and time at cursor position"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { insertDateTime(e, false); })});
    commands.add({.id = kInsertDateTimeLong,
                  .caption = tr("Insert Date && Time &Long"),
                  .hint = tr("Inserts the date and time at current cursor position (long format)"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { insertDateTime(e, true); })});
    // Builds an action that beeps instead of changing anything when the selection is empty.
    auto indent = [](bool in) {
        return [in](Editor& e) {
            if (!indentSelection(e, in))
                QApplication::beep();
        };
    };
    commands.add({.id = kIndentSelection,
                  .caption = tr("I&ndent Selection"),
                  .iconName = QStringLiteral("format-indent-more"),
                  .hint = tr("Moves selected text right by one tab stop"),
                  .needs = Need::TextView,
                  .run = text(indent(true))});
    commands.add({.id = kUnindentSelection,
                  .caption = tr("Unin&dent Selection"),
                  .iconName = QStringLiteral("format-indent-less"),
                  .hint = tr("Moves selected text left by one tab stop"),
                  .needs = Need::TextView,
                  .run = text(indent(false))});
    commands.add({.id = kMatchBrace,
                  .caption = tr("&Match Brace"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_B),
                  .iconName = QStringLiteral("format-text-code"),
                  .hint = tr("Moves to a matching brace character"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { e.execute(ec::MatchBracket); })});
    commands.add({.id = kMatchBraceSelect,
                  .caption = tr("Matc&h Brace Select"),
                  .shortcut = QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_B),
                  .hint = tr("Moves to a matching brace character and highlights"),
                  .needs = Need::TextView,
                  .run = text([](Editor& e) { matchBraceSelect(e); })});
    // Comment and colour commands do nothing without a document.
    commands.add({.id = kCommentAdd,
                  .caption = tr("Comm&ent Add"),
                  .hint = tr("Add comment"),
                  .needs = Need::TextView,
                  .run = [this] {
                      // With no editor, no dialog is shown and ok stays false. The early return
                      // then keeps e from being used while null.
                      Editor* e = quietTextEditor();
                      bool ok = false;
                      const QString marker = e ? QInputDialog::getText(m_host->window(), tr("Add Comment"),
                                                                       tr("Enter comment start marker:"),
                                                                       QLineEdit::Normal, QStringLiteral("//"), &ok)
                                               : QString();
                      if (!ok)
                          return;
                      // The read-only check comes after the dialog, so a read-only document still
                      // asks for the marker, then beeps.
                      if (e->isReadOnly()) {
                          QApplication::beep();
                          return;
                      }
                      commentAdd(*e, marker);
                      refresh();
                  }});
    commands.add({.id = kCommentRemove,
                  .caption = tr("Comment Remo&ve"),
                  .hint = tr("Remove comment"),
                  .needs = Need::TextView,
                  .run = [this] {
                      Editor* e = quietTextEditor();
                      bool ok = false;
                      const QString marker = e ? QInputDialog::getText(m_host->window(), tr("Remove Comment"),
                                                                       tr("Enter comment start marker:"),
                                                                       QLineEdit::Normal, QStringLiteral("//"), &ok)
                                               : QString();
                      if (!ok)
                          return;
                      if (e->isReadOnly()) {
                          QApplication::beep();
                          return;
                      }
                      // A line without the marker leaves the text unchanged and shows a warning.
                      // The status is refreshed either way.
                      if (!commentRemove(*e, marker))
                          QMessageBox::warning(m_host->window(), tr("Warning"),
                                               tr("Unable to find comment startup marker!"));
                      refresh();
                  }});
    commands.add({.id = kInsertColor,
                  .caption = tr("Insert &Color"),
                  .iconName = QStringLiteral("color-select"),
                  .hint = tr("Inserts a color in document"),
                  .needs = Need::TextView,
                  .run = [this] {
                      Editor* e = quietTextEditor();
                      if (!e)
                          return;
                      // A cancelled dialog inserts nothing. Otherwise the colour text is typed as
                      // one undo step, replacing any selection.
                      TInsertColorForm form(m_host->window());
                      if (form.exec() != QDialog::Accepted)
                          return;
                      typeAtCaret(*e, form.valueText());
                      refresh();
                  }});
    // The commands are added under the text submenu path rather than at the top level of Edit.
    commands.addToMenu(kTextMenu, {kMenuSeparator, kInsertDateTime, kInsertDateTimeLong, kMenuSeparator,
                                   kIndentSelection, kUnindentSelection, kMatchBrace, kMatchBraceSelect, kMenuSeparator,
                                   kCommentAdd, kCommentRemove, kInsertColor});
}

void EditCommandsFeature::toggleWordWrap() {
    DocumentWindow* document = m_host->activeDocument();
    if (!document || !document->editor())
        return;
    Editor* e = document->editor();
    // The destroyed connection is made only once per editor, so a later editor at the same address
    // starts with fresh memory. On first use, m_wrapMemory[e] creates an entry whose valid flag is
    // false.
    if (!m_wrapMemory.contains(e))
        connect(e, &QObject::destroyed, this, [this, e] { m_wrapMemory.remove(e); });
    setSoftWrap(*e, !e->wordWrap(), m_wrapMemory[e]);
    refresh();
}

void EditCommandsFeature::wrapSelection() {
    DocumentWindow* document = m_host->activeDocument();
    if (!document || !document->editor())
        return;
    Editor* e = document->editor();
    // The limit is read from the settings each time, with 80 when the key is missing.
    const int limit = m_host->settingsFile().readInt(QStringLiteral("Editor"), QStringLiteral("WrapLimit"), 80);
    // A false result means the long operation did not finish, and the selection is then left as it
    // was.
    if (!cm::wrapSelection(*e, limit, m_host->window()))
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Unable to wrap selection!"));
    refresh();
}

} // namespace cm
