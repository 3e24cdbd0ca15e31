/*
 * Adds an action to a toolbar and sets its button to show only the icon, or only the caption when
 * the action has no icon.
 */
#include "platform/shell/toolbar_button.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace cm {

void addCommandButton(QToolBar* toolbar, QAction* action) {
    toolbar->addAction(action);
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
        button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

} // namespace cm
