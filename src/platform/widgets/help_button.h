#pragma once
// A dialog's Help button: shows the shipped help page of its topic.
#include <QString>

class QDialogButtonBox;
class QPushButton;

namespace cm {

// The property of the button that holds its topic.
inline constexpr char kHelpTopicProperty[] = "helpTopic";

// Adds a button named "HelpBtn" in the box's help role.
QPushButton* addHelpButton(QDialogButtonBox* box, const QString& caption, const QString& topic);

} // namespace cm
