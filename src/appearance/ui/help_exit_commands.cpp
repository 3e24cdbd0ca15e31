// The Help menu's pages and "Exit Windows".
#include "appearance/ui/appearance_feature.h"

#include "appearance/ui/shutdown_form.h"
#include "platform/shell/feature_host.h"
#include "platform/widgets/dialog_help_key.h"
#include "platform/widgets/help_browser.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

namespace cm {

void AppearanceFeature::installHelpCommands(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    // Each command gets its own closure holding the topic pointer, which must outlive it; string
    // literals do.
    auto helpPage = [](const char* topic) { return [topic] { showHelpTopic(QString::fromLatin1(topic)); }; };
    commands.add({.id = kHelpContents,
                  .caption = tr("&Contents"),
                  .shortcut = QKeySequence(Qt::Key_F1),
                  .iconName = "help-contents",
                  .run = helpPage("index")});
    // F1 in a dialog: the dialog's own topic.
    DialogHelpKey::install();
    commands.add({.id = kHelpSearch,
                  .caption = tr("&Search for Help On..."),
                  .iconName = "help-browser",
                  .run = helpPage("keywords")});
    commands.add({.id = kHelpHowToUse, .caption = tr("&How to Use Help"), .run = helpPage("howtouse")});
    commands.addToMenu(QStringLiteral("&Help"), {kHelpContents, kHelpSearch, kHelpHowToUse}, menu_group::kHelpContents);
}

void AppearanceFeature::installExitWindows(FeatureHost& host) {
    CommandRegistry& commands = host.commands();
    QMainWindow* window = host.window();
    commands.add(
        {.id = kExitWindows, .caption = tr("&Exit Windows..."), .iconName = "system-shutdown", .run = [this, window] {
             TShutDownForm form(window);
             // Cancel in the dialog ends the command without asking the session anything.
             if (form.exec() != QDialog::Accepted)
                 return;
             const ExitResult result = exitWindows(form.choice());
             if (result.outcome == ExitOutcome::Refused)
                 QMessageBox::warning(result.programClosed ? nullptr : window, tr("Exit Windows"), result.message);
             // The program quits whenever it has closed, even if the session then refused.
             if (result.programClosed)
                 QCoreApplication::quit();
         }});
    commands.addToMenu(QStringLiteral("&File"), {kExitWindows}, menu_group::kFileSystem);
}

ExitResult AppearanceFeature::exitWindows(SessionEnd how) {
    // A fresh session object for each request, owned here and dropped when this returns.
    std::unique_ptr<SessionControl> session = m_session();
    QMainWindow* window = m_host ? m_host->window() : nullptr;
    // Our own close sequence; the application must outlive it to ask the
    // session and to show a refusal.
    auto closeProgram = [window] {
        // Without a window there is nothing to close, which counts as closed.
        if (!window)
            return true;
        const bool quitOnClose = QApplication::quitOnLastWindowClosed();
        // Otherwise, closing the last window would quit the application before the session is
        // asked.
        QApplication::setQuitOnLastWindowClosed(false);
        const bool closed = window->close();
        if (!closed) // once closed, the command quits by itself
            QApplication::setQuitOnLastWindowClosed(quitOnClose);
        return closed;
    };
    // The session and the close lambda both live until cm::exitWindows returns.
    return cm::exitWindows(how, *session, closeProgram);
}

} // namespace cm
