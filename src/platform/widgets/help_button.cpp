#include "platform/widgets/help_button.h"

#include "platform/widgets/help_browser.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace cm {

// Adds a help-role button to a dialog's button box that opens its topic's page. The HelpBtn name
// and helpTopic property let the F1 handler find it.
QPushButton* addHelpButton(QDialogButtonBox* box, const QString& caption, const QString& topic) {
    QPushButton* help = box->addButton(caption, QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn"));
    // Without this, Enter in the dialog could press Help instead of the real default.
    help->setAutoDefault(false);
    help->setProperty(kHelpTopicProperty, topic);
    QObject::connect(help, &QPushButton::clicked, help, [topic] { showHelpTopic(topic); });
    return help;
}

} // namespace cm
