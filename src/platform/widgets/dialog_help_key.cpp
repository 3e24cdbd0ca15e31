/*
 * An application-wide event filter turns a plain F1 press in any window except a main window into
 * that window's help. showHelpFor first clicks a visible, enabled help button, so the dialog's own
 * handler runs. Without one it shows the window's helpTopic property, then its object name if a
 * page exists for it, and finally the contents.
 */
#include "platform/widgets/dialog_help_key.h"

#include "platform/desktop/help_pages.h"
#include "platform/widgets/help_browser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

namespace cm {

void DialogHelpKey::install() {
    const QString name = QStringLiteral("DialogHelpKey");
    // An existing filter is found by its object name among qApp's direct children, so repeated
    // calls never stack a second filter.
    if (qApp->findChild<DialogHelpKey*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new DialogHelpKey(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

void DialogHelpKey::showHelpFor(QWidget* window) {
    QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>(QStringLiteral("HelpBtn"));
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::HelpRole)
                buttons << b;
    // The first visible, enabled button wins; buttons named HelpBtn are listed before the button
    // boxes' help-role buttons.
    for (QAbstractButton* button : buttons)
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    QString topic = window->property("helpTopic").toString();
    if (topic.isEmpty() && hasHelpPage(helpFolder(), window->objectName()))
        topic = window->objectName();
    showHelpTopic(topic); // an empty topic is the contents
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    // Main windows get false so the key goes on to their own F1 binding.
    if (qobject_cast<QMainWindow*>(window))
        return false;
    showHelpFor(window);
    // Returning true consumes the key, so the focused widget does not also handle F1.
    return true;
}

} // namespace cm
