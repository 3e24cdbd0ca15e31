/*
 * Watches every object in the application for a dialog window being hidden and then, one
 * event-loop turn later, puts keyboard focus on the widget the target callback names. The
 * constructor installs the filter, eventFilter only queues giveBack, and giveBack checks the
 * enabled callback, the window's state and the active window before it focuses anything.
 */
#include "app/ui/dialog_focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>

namespace cm {

DialogFocusReturn::DialogFocusReturn(QMainWindow* window, std::function<QWidget*()> target,
                                     std::function<bool()> enabled)
    : QObject(window), m_window(window), m_target(std::move(target)), m_enabled(std::move(enabled)) {
    qApp->installEventFilter(this);
}

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    // Once the dialog's own hiding is done.
    if (event->type() == QEvent::Hide && qobject_cast<QDialog*>(watched) &&
        static_cast<QWidget*>(watched)->isWindow() && m_enabled())
        QMetaObject::invokeMethod(this, &DialogFocusReturn::giveBack, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void DialogFocusReturn::giveBack() {
    if (!m_enabled() || !m_window->isVisible() || m_window->isMinimized() || QApplication::activeModalWidget())
        return;
    // Another of our windows (a tool window, the help) took the keyboard on purpose.
    QWidget* active = QApplication::activeWindow();
    if (active && active != m_window)
        return;
    QWidget* target = m_target();
    if (!target)
        return;
    if (!active)
        m_window->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace cm
