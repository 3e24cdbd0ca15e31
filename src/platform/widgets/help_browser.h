#pragma once
// Opens a help topic's page in the program's own help window.
#include <QString>

namespace cm {

// False when there is no page to show.
bool showHelpTopic(const QString& topic);

} // namespace cm
