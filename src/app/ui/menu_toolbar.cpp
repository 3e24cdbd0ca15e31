/*
 * Mirrors a source menu bar. The constructor copies the source's current actions and installs an
 * event filter on it. The filter then inserts or removes actions here whenever the source gains or
 * loses them.
 */
#include "app/ui/menu_toolbar.h"

#include <QActionEvent>

namespace cm {

MenuMirror::MenuMirror(QMenuBar* source, QWidget* parent) : QMenuBar(parent), m_source(source) {
    setObjectName(QStringLiteral("MenuBar"));
    setNativeMenuBar(false);
    addActions(source->actions());
    source->installEventFilter(this);
}

bool MenuMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_source) {
        if (event->type() == QEvent::ActionAdded) {
            auto* e = static_cast<QActionEvent*>(event);
            // If the source's "before" action is not in this bar, the new action goes to the end.
            insertAction(actions().contains(e->before()) ? e->before() : nullptr, e->action());
        } else if (event->type() == QEvent::ActionRemoved) {
            removeAction(static_cast<QActionEvent*>(event)->action());
        }
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace cm
