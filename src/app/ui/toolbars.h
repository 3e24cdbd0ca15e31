#pragma once
// The toolbars: made from the command registry after every feature has
// registered its commands, each with its show/hide command whose check mark
// follows the bar. Their layout is saved with the main window's state.
#include "platform/shell/feature_module.h"

namespace cm {

class Toolbars : public FeatureModule {
    Q_OBJECT
public:
    // Installed after every other feature: the bars show their commands.
    void install(FeatureHost& host) override;
};

} // namespace cm
