#pragma once
// Carries out one macro event on an editor as the commands it stands for.
#include "macros/core/macro_event.h"

namespace cm {

class Editor;

void playMacroEvent(Editor& editor, const MacroEvent& event);

} // namespace cm
