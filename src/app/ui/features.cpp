#include "app/ui/features.h"

#include "compare/ui/compare_feature.h"
#include "macros/ui/macro_feature.h"

namespace cm {

std::vector<std::unique_ptr<FeatureModule>> createFeatures() {
    std::vector<std::unique_ptr<FeatureModule>> features;
    // One line a feature; each registers its own commands, dialogs and docks.
    features.push_back(std::make_unique<CompareFeature>());
    features.push_back(std::make_unique<MacroFeature>());
    return features;
}

} // namespace cm
