#pragma once
// Puts the changes of a language check into an editor: each range replaced
// in place, all of them one undo step; nothing happens without changes.
#include "language/core/text_edits.h"

namespace cm {

class Editor;

// original is the editor's text the edits were found in.
void applyEditsToEditor(Editor& editor, const QString& original, const TextEdits& edits);

} // namespace cm
