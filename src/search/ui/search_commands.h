#pragma once
// The ids of the search commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kSearchInFiles{"SearchInFiles"};
inline constexpr CommandId kReplaceInFiles{"ReplaceInFiles"};
inline constexpr CommandId kFind{"Find1"};
inline constexpr CommandId kReplace{"Replace1"};
inline constexpr CommandId kSearchAgain{"SearchAgain1"};
inline constexpr CommandId kFindPrevious{"FindPrevious1"};

} // namespace cm
