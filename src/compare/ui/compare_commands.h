#pragma once
// The ids of the compare commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kCompareFiles{"CompareFiles1"};

} // namespace cm
