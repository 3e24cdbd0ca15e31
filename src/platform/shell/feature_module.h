#pragma once
// One subsystem's window side: registers its commands, dialogs and docks
// with the host when the main window is assembled.
#include <QObject>

namespace cm {

class FeatureHost;

class FeatureModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Called once, after the shell's own commands and menus exist.
    virtual void install(FeatureHost& host) = 0;
    // Asked before the program closes (after the documents agreed); false keeps it open.
    virtual bool queryClose() { return true; }
    // The program is closing for good: write what the feature keeps.
    virtual void shutdown() {}
};

} // namespace cm
