#include "platform/widgets/help_browser.h"

#include "platform/desktop/help_pages.h"

#include <QDesktopServices>
#include <QUrl>

namespace cm {

bool showHelpTopic(const QString& topic) {
    const QString page = helpPageFor(helpFolder(), topic);
    return !page.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

} // namespace cm
