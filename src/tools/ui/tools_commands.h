#pragma once
// The ids of the tools commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kDosCommandToWindow{"DOSCommandToWindow1"};
inline constexpr CommandId kDosPrompt{"DOSPrompt1"};
inline constexpr CommandId kLaunchApplication{"LaunchApplication1"};
inline constexpr CommandId kLaunchWindowsTool{"LaunchWindowsTool1"};
inline constexpr CommandId kConfigureWindowsTools{"ConfigureWindowsTools1"};
inline constexpr CommandId kShowInBrowser{"ShowInBrowser"};
inline constexpr CommandId kSendEMail{"SendEMail"};

} // namespace cm
