#pragma once
// The line, selection and navigation commands on one text editor, apart
// from the menus that run them. Each rewrite is one undo step.
#include "editing/core/text_measures.h"
#include "platform/editor/editor_types.h"

#include <QString>

#include <functional>

class QWidget;

namespace cm {

class Editor;
class LongOperation;

// The word characters of the editor's highlighter; empty without one.
QString editorWordChars(const Editor& e);

// Column 1 to the end of the caret's line, without its line break.
void selectLine(Editor& e);
// The word at the caret, or no selection when the caret touches none.
void selectWord(Editor& e);
// Start and end as (line, column); the editor limits both to the text.
void selectRange(Editor& e, int startLine, int startColumn, int endLine, int endColumn);

// Types the text at the caret as the keyboard would (overwrite mode
// applies), as one undo step; with a selection, replaces it.
void typeAtCaret(Editor& e, const QString& text);
// Insert Date & Time (short and long).
void insertDateTime(Editor& e, bool longForm);

// Indent or unindent the selected lines; false (nothing done) without a selection.
bool indentSelection(Editor& e, bool indent);

// Moves to the partner of the bracket at the caret; from an opening
// bracket selects both brackets and what lies between, from a closing one
// only what lies between. False when there is no partner.
bool matchBraceSelect(Editor& e);

// Puts the marker at column 1 of the caret's line (inserted, never typed
// over); the caret keeps its place in the text.
void commentAdd(Editor& e, const QString& marker);
// False when the caret's line does not begin with the marker.
bool commentRemove(Editor& e, const QString& marker);

WordCount wordCount(const Editor& e);

// Toggles soft wrap, keeping the scroll settings it changes to restore them.
struct WrapMemory {
    ScrollBars scrollBars = ScrollBars::Both;
    bool scrollPastEol = false;
    bool scrollPastEof = false;
    bool valid = false; // set when wrap was switched on here
};
void setSoftWrap(Editor& e, bool on, WrapMemory& memory);

// Hard-wraps the selection at the limit through the long-operation runner
// (showing "Please Wait" over parent). False when the wrap failed.
bool wrapSelection(Editor& e, int limit, QWidget* parent);

// Next or previous bookmark by number; false when nothing moved.
bool gotoNextBookmark(Editor& e, bool forward);

} // namespace cm
