#pragma once
// The ids of the preferences commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kPreferences{"Preferences1"};

} // namespace cm
