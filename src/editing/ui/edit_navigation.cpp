// Bookmarks, Go to Line, Word Count and Sort of EditCommandsFeature.
#include "editing/ui/edit_commands_feature.h"
#include "editing/ui/editing_commands.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "editing/core/line_rules.h"
#include "editing/ui/line_dialogs.h"
#include "editing/ui/sort_command.h"
#include "editing/ui/sort_form.h"
#include "editing/ui/word_count_box.h"
#include "platform/editor/editor.h"
#include "platform/shell/document_window.h"
#include "platform/shell/feature_host.h"
#include "platform/storage/ini_file.h"
#include "platform/widgets/help_browser.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace cm {

namespace {

// Command ids for toggling bookmark slots, indexed by slot: kBook[n] is the toggle command for
// slot n, and the loops below register it with the caption "&n".
inline constexpr CommandId kBook[10] = {CommandId{"Book0"}, CommandId{"Book1"}, CommandId{"Book2"}, CommandId{"Book3"},
                                        CommandId{"Book4"}, CommandId{"Book5"}, CommandId{"Book6"}, CommandId{"Book7"},
                                        CommandId{"Book8"}, CommandId{"Book9"}};
// Command ids for jumping to bookmark slots, indexed the same way as kBook, so kGotoBook[n] goes
// to slot n.
inline constexpr CommandId kGotoBook[10] = {
    CommandId{"TBItem3"}, CommandId{"TBItem4"}, CommandId{"TBItem5"},  CommandId{"TBItem6"},  CommandId{"TBItem7"},
    CommandId{"TBItem8"}, CommandId{"TBItem9"}, CommandId{"TBItem10"}, CommandId{"TBItem11"}, CommandId{"TBItem12"}};

// Menu paths given to commands.menu and addToMenu; both submenu paths begin with the Search menu's
// path.
const QString kSearchMenu = QStringLiteral("&Search");
const QString kToggleMenu = QStringLiteral("&Search/Toggle &Bookmark...");
const QString kGotoMenu = QStringLiteral("&Search/&Go To Bookmark...");
const QString kSortMenu = QStringLiteral("&File/&Sort...");

// Asks the editor about each of the ten slots; only slots for which bookmark() returns true get a
// line, and the rest keep whatever a default BookmarkLines holds.
BookmarkLines bookmarkLines(const Editor& e) {
    BookmarkLines lines;
    for (int i = 0; i < 10; ++i) {
        int line = 0;
        if (e.bookmark(i, &line, nullptr))
            lines[i] = line;
    }
    return lines;
}

} // namespace

// For each of the ten slots, registers a toggle command and a go-to command and lists them in two
// submenus; then registers next, previous and clear-all and adds them to the Search menu.
void EditCommandsFeature::installBookmarks() {
    CommandRegistry& commands = m_host->commands();
    // Looks up the active document each time a command runs, not at install time, so every command
    // acts on whichever window is current.
    auto active = [this]() -> DocumentWindow* { return m_host->activeDocument(); };
    for (int n = 0; n < 10; ++n) {
        commands.add({.id = kBook[n],
                      .caption = QStringLiteral("&%1").arg(n),
                      .hint = tr("Toggles bookmark for this line"),
                      .run =
                          [this, active, n] {
                              DocumentWindow* d = active();
                              if (!d)
                                  return;
                              d->setBookmarkAtCaret(n);
                              // Every action here that changes bookmarks or moves the caret is
                              // followed by refresh().
                              refresh();
                          },
                      .checked =
                          [active, n] {
                              DocumentWindow* d = active();
                              if (!d || d->isHexView())
                                  return false;
                              return bookmarkOnLine(bookmarkLines(*d->editor()), d->editor()->caretLine()) == n;
                          }});
        commands.add({.id = kGotoBook[n],
                      .caption = QStringLiteral("&%1").arg(n),
                      .hint = tr("Goes to a specified bookmark"),
                      .run =
                          [this, active, n] {
                              DocumentWindow* d = active();
                              if (!d)
                                  return;
                              d->goToBookmark(n);
                              refresh();
                          },
                      .enabled =
                          [active, n] {
                              DocumentWindow* d = active();
                              // The go-to item is enabled only when a document is open and slot n
                              // is set in it.
                              return d && d->hasBookmark(n);
                          }});
    }
    // The submenu pointers are kept so the aboutToShow connections below can be made on them.
    QMenu* toggle = commands.menu(kToggleMenu, QStringLiteral("ToggleBookmark"));
    QMenu* go = commands.menu(kGotoMenu, QStringLiteral("GoToBookMark1"));
    for (int n = 0; n < 10; ++n) {
        commands.addToMenu(kToggleMenu, {kBook[n]});
        commands.addToMenu(kGotoMenu, {kGotoBook[n]});
    }
    // The items show the state as the menu opens.
    connect(toggle, &QMenu::aboutToShow, this, [this] { m_host->updateCommandStates(); });
    connect(go, &QMenu::aboutToShow, this, [this] { m_host->updateCommandStates(); });

    // Builds one closure per direction, so next and previous share one body. quietTextEditor()
    // returns null without a text editor, and in that case the step does nothing.
    auto step = [this](bool forward) {
        return [this, forward] {
            if (Editor* e = quietTextEditor()) {
                gotoNextBookmark(*e, forward);
                refresh();
            }
        };
    };
    commands.add(
        {.id = kNextBookmark, .caption = tr("&Next Bookmark"), .hint = tr("Go to next bookmark"), .run = step(true)});
    commands.add({.id = kPrevBookmark,
                  .caption = tr("&Previous Bookmark"),
                  .hint = tr("Go to previous bookmark"),
                  .run = step(false)});
    commands.add({.id = kClearBookmark,
                  .caption = tr("&Clear All Bookmarks"),
                  .hint = tr("Clears all bookmarks for this file"),
                  .run = [active, this] {
                      DocumentWindow* d = active();
                      if (!d)
                          return;
                      d->clearBookmarks();
                      refresh();
                  }});
    // These three items follow the two bookmark submenus in the Search menu.
    commands.addToMenu(kSearchMenu, {kNextBookmark, kPrevBookmark, kClearBookmark});
}

void EditCommandsFeature::installSearch() {
    CommandRegistry& commands = m_host->commands();
    commands.add({.id = kGotoLine,
                  .caption = tr("&Goto Line"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
                  .iconName = QStringLiteral("go-jump"),
                  .hint = tr("Moves the caret to a specific line"),
                  .run = [this] { gotoLine(); }});
    commands.add({.id = kWordCount,
                  .caption = tr("&Word Count"),
                  .hint = tr("Count all words in file"),
                  .needs = Need::TextView,
                  .run = [this] {
                      // Besides the TextView need, the run body checks again through
                      // quietTextEditor() before counting.
                      if (Editor* e = quietTextEditor())
                          showWordCount(m_host->window(), wordCount(*e));
                  }});
    // kMenuSeparator puts a separator line above Goto Line in the Search menu.
    commands.addToMenu(kSearchMenu, {kMenuSeparator, kGotoLine, kWordCount});
}

// With no document it beeps. In hex view it asks for a byte offset instead, and otherwise it opens
// the modal line form.
void EditCommandsFeature::gotoLine() {
    DocumentWindow* document = m_host->activeDocument();
    if (!document) {
        QApplication::beep();
        return;
    }
    if (document->isHexView()) {
        gotoHexPosition(*document);
        return;
    }
    TGotoLineForm form(*document->editor(), m_host->window());
    // Qt calls slots in the order they were connected. The form's own OK handler, connected in its
    // constructor, therefore moves the caret before this refresh() runs.
    connect(form.OKBtn, &QPushButton::clicked, this, [this] { refresh(); });
    // The form is the context object, so this connection ends when the form is destroyed at the
    // end of this method.
    connect(&form, &TGotoLineForm::helpRequested, &form, &showHelpTopic);
    form.exec();
}

void EditCommandsFeature::gotoHexPosition(DocumentWindow& document) {
    // An empty document has no position to go to, so the user is warned before any prompt appears.
    if (document.byteCount() <= 0) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Cannot position since no data is entered."));
        return;
    }
    bool ok = false;
    // The prompt is prefilled with the current caret offset in decimal. Cancelling (ok false)
    // returns without a message.
    const QString answer =
        QInputDialog::getText(m_host->window(), tr("Goto File Position..."), tr("(prefix \"0x\" or \"$\" means hex)"),
                              QLineEdit::Normal, QString::number(document.caretOffset()), &ok);
    if (!ok)
        return;
    const qint64 position = parseHexViewPosition(answer);
    // A negative parse result and a refusal from goToOffset both lead to the same warning.
    if (position < 0 || !document.goToOffset(position)) {
        QMessageBox::warning(m_host->window(), tr("Warning"), tr("Invalid position entered."));
        return;
    }
    refresh();
}

void EditCommandsFeature::installSort() {
    CommandRegistry& commands = m_host->commands();
    commands.add(
        {.id = kSortCurrent, .caption = tr("&Sort (Using Current Options)"), .needs = Need::TextView, .run = [this] {
             sortUsing(m_sort);
         }});
    commands.add(
        {.id = kSortAdvanced, .caption = tr("&Advanced Sort Options..."), .needs = Need::TextView, .run = [this] {
             // Without a text editor, no dialog is shown.
             if (!quietTextEditor())
                 return;
             TSortForm form(m_sort, m_host->window());
             if (form.exec() != QDialog::Accepted)
                 return;
             // The accepted settings replace m_sort and are written into the in-memory settings
             // file. When that file has a path, IniFile::update also writes m_sort to disk; if
             // that fails, the error text is shown as a warning.
             m_sort = form.settings();
             IniFile& ini = m_host->settingsFile();
             m_sort.write(ini);
             QString error;
             if (!ini.path().isEmpty() && !IniFile::update(
                                              ini.path(), [this](IniFile& file) { m_sort.write(file); }, &error))
                 QMessageBox::warning(m_host->window(), tr("Warning"), error);
             // The sort runs even when saving the settings failed.
             sortUsing(m_sort);
         }});
    commands.menu(kSortMenu, QStringLiteral("Sort1"), menu_group::kFileSort);
    commands.addToMenu(kSortMenu, {kSortCurrent, kSortAdvanced});
}

void EditCommandsFeature::sortUsing(const SortSettings& settings) {
    Editor* e = quietTextEditor();
    if (!e)
        return;
    // A read-only editor only gets a beep; nothing is sorted.
    if (e->isReadOnly()) {
        QApplication::beep();
        return;
    }
    QString error;
    // The error text comes from sortEditorLines. refresh() runs whether or not the sort succeeded.
    if (!sortEditorLines(*e, settings, &error))
        QMessageBox::warning(m_host->window(), tr("Warning"), error);
    refresh();
}

} // namespace cm
