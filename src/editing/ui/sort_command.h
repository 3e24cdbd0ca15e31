#pragma once
// Sorts every line of a text editor with the given options: one undoable
// whole-text replacement; bookmarks keep their line numbers.
#include "editing/core/sort_settings.h"

namespace cm {

class Editor;

// False with the switch error in *error; the text is then untouched.
bool sortEditorLines(Editor& editor, const SortSettings& settings, QString* error = nullptr);

} // namespace cm
