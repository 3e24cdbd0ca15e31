#pragma once
// Puts a command on a toolbar. A command without a themed icon shows its
// caption, so no button is ever blank.
class QAction;
class QToolBar;

namespace cm {

void addCommandButton(QToolBar* toolbar, QAction* action);

} // namespace cm
