#pragma once
// Gives the keyboard back to the active document whenever a dialog or
// message box anywhere in the program closes: without a window manager
// nothing else does, and with one it may land on the frame.
#include <QObject>

#include <functional>

class QMainWindow;
class QWidget;

namespace cm {

class DialogFocusReturn : public QObject {
public:
    // target: the widget to focus (the active document's view), null for none;
    // enabled: false while the window closes.
    DialogFocusReturn(QMainWindow* window, std::function<QWidget*()> target, std::function<bool()> enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack();

    QMainWindow* m_window;
    std::function<QWidget*()> m_target;
    std::function<bool()> m_enabled;
};

} // namespace cm
