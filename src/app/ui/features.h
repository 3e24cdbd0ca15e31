#pragma once
// The feature modules the main window assembles, in menu order.
#include <memory>
#include <vector>

namespace cm {

class FeatureModule;

std::vector<std::unique_ptr<FeatureModule>> createFeatures();

} // namespace cm
