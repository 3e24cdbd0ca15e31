#pragma once
// The menus as a toolbar ("Menu Commands"): a menu bar inside a bar that can
// be hidden, moved and docked like the others. It shows the same menus as
// the window's own menu bar, where the command registry builds them and
// which stays hidden, and follows every menu added there later.
#include <QMenuBar>

namespace cm {

class MenuMirror : public QMenuBar {
    Q_OBJECT
public:
    MenuMirror(QMenuBar* source, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* m_source;
};

} // namespace cm
