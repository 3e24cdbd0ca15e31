#pragma once
// F1 in a dialog opens the dialog's help: its "&Help" button (object name
// "HelpBtn", or a button box's Help button) when it has one, else the page
// its "helpTopic" property or its object name names, else the contents.
// The main window binds F1 itself.
#include <QObject>

namespace cm {

class DialogHelpKey : public QObject {
    Q_OBJECT
public:
    // Once per application; later calls find the first.
    static void install();
    // The help for a window, as F1 gives it.
    static void showHelpFor(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace cm
