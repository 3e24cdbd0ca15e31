#pragma once
// "&Configuration": the preferences dialog.
#include "platform/shell/feature_module.h"

namespace cm {

class PreferencesFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;
};

} // namespace cm
