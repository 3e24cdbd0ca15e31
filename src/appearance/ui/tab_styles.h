#pragma once
// The document tab bar's three looks. A Qt tab bar has a single row: when
// the tabs do not fit it scrolls, whatever WinMDI.MultiLine says.
#include "appearance/core/display_style.h"

class QTabBar;

namespace cm {

void applyTabStyle(QTabBar* tabs, TabStyle style);

} // namespace cm
