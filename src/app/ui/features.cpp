/*
 * Builds the list of feature modules the main window assembles and hands ownership of all of them
 * to the caller in one vector. Modules are only constructed here. The order of the push_back calls
 * below is the order the caller receives them in, so moving a line moves that feature's place.
 */
#include "app/ui/features.h"

#include "appearance/ui/appearance_feature.h"
#include "compare/ui/compare_feature.h"
#include "editing/ui/edit_commands_feature.h"
#include "editing/ui/transform_feature.h"
#include "hex/ui/hex_feature.h"
#include "language/ui/language_feature.h"
#include "macros/ui/macro_feature.h"
#include "preferences/ui/preferences_feature.h"
#include "printing/ui/printing_feature.h"
#include "recovery/ui/recovery_feature.h"
#include "search/ui/files_feature.h"
#include "search/ui/search_feature.h"
#include "tools/ui/tools_feature.h"
#include "utilities/ui/utilities_feature.h"
#include "workspace/ui/favorites_feature.h"
#include "workspace/ui/project_feature.h"
#include "workspace/ui/templates_feature.h"

namespace cm {

std::vector<std::unique_ptr<FeatureModule>> createFeatures() {
    // Seventeen distinct modules, each constructed once. Adding a feature takes one include above
    // and one push_back line below.
    std::vector<std::unique_ptr<FeatureModule>> features;
    // One line a feature; each registers its own commands, dialogs and docks.
    features.push_back(std::make_unique<CompareFeature>());
    features.push_back(std::make_unique<TransformFeature>());
    features.push_back(std::make_unique<EditCommandsFeature>());
    features.push_back(std::make_unique<SearchFeature>());
    features.push_back(std::make_unique<FindInFilesFeature>());
    features.push_back(std::make_unique<ToolsFeature>());
    features.push_back(std::make_unique<LanguageFeature>());
    features.push_back(std::make_unique<PrintingFeature>());
    features.push_back(std::make_unique<UtilitiesFeature>());
    features.push_back(std::make_unique<RecoveryFeature>());
    features.push_back(std::make_unique<PreferencesFeature>());
    features.push_back(std::make_unique<MacroFeature>());
    features.push_back(std::make_unique<ProjectFeature>());
    features.push_back(std::make_unique<FavoritesFeature>());
    features.push_back(std::make_unique<TemplatesFeature>());
    features.push_back(std::make_unique<AppearanceFeature>());
    features.push_back(std::make_unique<HexFeature>());
    return features;
}

} // namespace cm
