#pragma once
// The ids of the printing and export commands, for the menus, toolbars and key bindings
// that name them.
#include "platform/shell/command_registry.h"

namespace cm {

inline constexpr CommandId kFilePrintSetup{"FilePrintSetupItem"};
inline constexpr CommandId kFilePrint{"FilePrintItem"};
inline constexpr CommandId kPrintAll{"PrintAll"};
inline constexpr CommandId kPrintPreview{"PrintPreview1"};
inline constexpr CommandId kExportHtml{"HTMLDocument1"};
inline constexpr CommandId kExportRtf{"RTFDocument1"};
inline constexpr CommandId kExportClipboard{"NativeClipboardFormat1"};

} // namespace cm
