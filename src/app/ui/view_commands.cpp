/*
 * Registers the View menu's font commands: one step larger or smaller, an editor font from a
 * dialog, and the defaults back after a question. Each command body looks up the active document
 * when it runs and does nothing without one. The bodies capture the DocumentController by
 * reference, so they rely on that controller staying alive while the registry can still run them.
 */
#include "app/ui/document_controller.h"
#include "app/ui/shell_commands.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_qt.h"
#include "platform/shell/feature_host.h"

#include <QFontDialog>
#include <QMainWindow>
#include <QMessageBox>

namespace cm {

void ViewCommands::install(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    DocumentController& docs = m_documents;
    // The active view decides what grows: the template's font or the hex font.
    auto step = [&docs](int delta) {
        return [&docs, delta] {
            if (TEditForm* form = docs.activeDocument())
                form->view().stepFontSize(delta, docs);
        };
    };
    commands.add({.id = kIncreaseFont,
                  .caption = tr("&Increase Font Size"),
                  .iconName = "zoom-in",
                  .needs = Need::Document,
                  .run = step(+1)});
    commands.add({.id = kDecreaseFont,
                  .caption = tr("&Decrease Font Size"),
                  .iconName = "zoom-out",
                  .needs = Need::Document,
                  .run = step(-1)});
    QMainWindow* window = host.window();
    commands.add({.id = kSetEditorFont,
                  .caption = tr("Set Editor &Font..."),
                  .iconName = "preferences-desktop-font",
                  .needs = Need::Document,
                  .run = [&docs, window] {
                      TEditForm* form = docs.activeDocument();
                      if (!form)
                          return;
                      bool ok = false;
                      // The dialog starts at the active editor's font; cancelling leaves ok false
                      // and changes no font.
                      const QFont font = QFontDialog::getFont(&ok, toQFont(form->editor()->options().font), window);
                      // The chosen font goes to every open editor, not only to the active one.
                      if (ok)
                          docs.setEditorFontEverywhere(font);
                  }});
    commands.add({.id = kRestoreFonts,
                  .caption = tr("&Restore Default Fonts"),
                  .needs = Need::Document,
                  .run = [&docs, &host, window] {
                      // With noConfirmation set the question is skipped; otherwise any answer but
                      // Yes, closing the box included, returns before anything changes.
                      if (!host.noConfirmation() &&
                          QMessageBox::question(window, tr("Restore Default Fonts"),
                                                tr("Are you sure you want to restore editor fonts to their defaults?"),
                                                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                          return;
                      docs.restoreDefaultFonts();
                  }});
    commands.addToMenu(QStringLiteral("&View"), {kIncreaseFont, kDecreaseFont, kSetEditorFont, kRestoreFonts},
                       menu_group::kViewFonts);
}

} // namespace cm
