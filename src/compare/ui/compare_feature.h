#pragma once
// "&Compare Files..." in the Advanced menu.
#include "platform/shell/feature_module.h"

namespace cm {

class CompareFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;
};

} // namespace cm
