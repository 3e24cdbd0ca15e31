#pragma once
// Opens a help topic's page in the desktop's browser.
#include <QString>

namespace cm {

// False when there is no page to show or the browser could not be started.
bool showHelpTopic(const QString& topic);

} // namespace cm
