#include "platform/widgets/help_browser.h"

#include "platform/desktop/help_pages.h"
#include "platform/widgets/help_window.h"

namespace cm {

// Resolves the topic to a page file in the help folder and shows it in the help window of the
// active window, raising that window. A topic without a page shows nothing.
bool showHelpTopic(const QString& topic) {
    const QString folder = helpFolder();
    const QString page = helpPageFor(folder, topic);
    if (page.isEmpty())
        return false;
    HelpWindow* help = HelpWindow::forActiveWindow(helpPageFor(folder, QStringLiteral("index")));
    help->showPage(page);
    help->show();
    help->raise();
    help->activateWindow();
    return true;
}

} // namespace cm
