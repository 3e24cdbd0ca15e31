#pragma once
// The toolbars and the show/hide commands of every bar and tool window:
// the bars are made from the command registry after every feature has
// registered its commands; each check mark follows its window, and the
// check marks (with the status bar's) are kept in "Settings" across
// restarts beside the window state that holds the places.
#include "platform/shell/feature_module.h"

#include <QList>
#include <QPointer>

class QMainWindow;
class QWidget;

namespace cm {

class IniFile;

class Toolbars : public FeatureModule {
    Q_OBJECT
public:
    // Installed after every other feature: the bars show their commands.
    void install(FeatureHost& host) override;
    void shutdown() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Toggle {
        QString key; // the check item's storage name
        QPointer<QWidget> window;
    };
    void makeBars(FeatureHost& host);
    void restore(const IniFile& ini);
    void followVisibility();

    FeatureHost* m_host = nullptr;
    QMainWindow* m_window = nullptr;
    QList<Toggle> m_toggles;
    bool m_splitterButton = true;
    bool m_restored = false;
};

} // namespace cm
