/*
 * Registers the Edit commands (undo, redo, clipboard, select all and the read-only toggle) with
 * the feature host. It places them in both the Edit menu and the editor's pop-up menu. Each
 * command acts on whichever view the active document shows, so text and hex views are handled
 * alike through DocumentView. Command states are re-evaluated when the clipboard changes and just
 * before the pop-up opens, which keeps Paste and the others current.
 */
#include "app/ui/document_controller.h"
#include "app/ui/shell_commands.h"
#include "platform/shell/feature_host.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

namespace cm {

void EditCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    // The command lambdas capture this reference, so the controller must outlive the registered
    // commands.
    DocumentController& docs = m_documents;
    // Runs fn on the active document's view (beeps without one) and refreshes its status.
    auto onView = [&docs](void (DocumentView::*fn)()) {
        return [&docs, fn] {
            TEditForm* form = docs.activeDocument();
            if (!form)
                return QApplication::beep();
            (form->view().*fn)();
            form->refreshStatus();
        };
    };
    // Builds an enabled() test from a const DocumentView predicate; it is false when no document
    // is active.
    auto viewCan = [&docs](bool (DocumentView::*fn)() const) {
        return [&docs, fn] {
            TEditForm* form = docs.activeDocument();
            return form && (form->view().*fn)();
        };
    };
    commands.add({.id = kEditUndo,
                  .caption = tr("&Undo"),
                  .shortcut = QKeySequence(QKeySequence::Undo),
                  .iconName = "edit-undo",
                  .needs = Need::Document,
                  .run = onView(&DocumentView::undo),
                  .enabled = viewCan(&DocumentView::canUndo)});
    commands.add({.id = kEditRedo,
                  .caption = tr("&Redo"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  .iconName = "edit-redo",
                  .needs = Need::Document,
                  .run = onView(&DocumentView::redo),
                  .enabled = viewCan(&DocumentView::canRedo)});
    commands.add({.id = kEditCut,
                  .caption = tr("Cu&t"),
                  .shortcut = QKeySequence(QKeySequence::Cut),
                  .iconName = "edit-cut",
                  .needs = Need::Document | Need::Selection,
                  .run = onView(&DocumentView::cut)});
    commands.add({.id = kEditCopy,
                  .caption = tr("&Copy"),
                  .shortcut = QKeySequence(QKeySequence::Copy),
                  .iconName = "edit-copy",
                  .needs = Need::Document | Need::Selection,
                  .run = onView(&DocumentView::copy)});
    commands.add({.id = kEditPaste,
                  .caption = tr("&Paste"),
                  .shortcut = QKeySequence(QKeySequence::Paste),
                  .iconName = "edit-paste",
                  .needs = Need::Document | Need::Writable,
                  .run = onView(&DocumentView::paste),
                  .enabled = [] {
                      // Paste is enabled only when the clipboard holds text, whatever the view.
                      const QMimeData* clip = QApplication::clipboard()->mimeData();
                      return clip && clip->hasText();
                  }});
    commands.add({.id = kEditSelectAll,
                  .caption = tr("Select &All"),
                  .shortcut = QKeySequence(QKeySequence::SelectAll),
                  .iconName = "edit-select-all",
                  .needs = Need::TextView,
                  .run = onView(&DocumentView::selectAll)});
    // Flips read-only on the view currently shown; checked() reports that same view's state.
    commands.add({.id = kReadOnly,
                  .caption = tr("&Read Only"),
                  .needs = Need::Document,
                  .run =
                      [&docs] {
                          TEditForm* form = docs.activeDocument();
                          if (!form)
                              return QApplication::beep();
                          form->view().setReadOnly(!form->view().isReadOnly());
                          form->refreshStatus();
                      },
                  .checked =
                      [&docs] {
                          TEditForm* form = docs.activeDocument();
                          return form && form->view().isReadOnly();
                      }});
    // Clipboard changes don't pass through the command system, so states are refreshed here to
    // keep Paste's enabled state right.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, &host, &FeatureHost::updateCommandStates);

    commands.menu(QStringLiteral("&Edit"));
    commands.addToMenu(QStringLiteral("&Edit"), {kEditUndo, kEditRedo, kMenuSeparator, kEditCut, kEditCopy, kEditPaste,
                                                 kEditSelectAll, kMenuSeparator, kReadOnly});
    // The editor's pop-up shows the same commands, in the same states; features add theirs after them.
    const QString popup = QString::fromLatin1(kEditorPopupMenu);
    // The pop-up's commands go in the kPopupEdit group, which places features' own entries after
    // them.
    commands.declareMenuGroups(popup, {{menu_group::kPopupEdit}});
    commands.addToMenu(popup,
                       {kEditUndo, kEditRedo, kMenuSeparator, kEditCut, kEditCopy, kEditPaste, kMenuSeparator,
                        kEditSelectAll, kMenuSeparator, kReadOnly},
                       menu_group::kPopupEdit);
    connect(m_editorPopup, &QMenu::aboutToShow, &host, &FeatureHost::updateCommandStates);
}

} // namespace cm
