#pragma once
// The editor's accessible object. QScintilla's own converts the caret and
// every change into a character offset counted from the start of the
// document, on each keystroke and repaint, whether or not a client listens:
// typing in a huge file crawls. Ours answers in UTF-16 offsets through
// Scintilla's line character index, made only when a client asks.
#include <QString>

namespace cm {

class Editor;

// Registers the factory that gives cm::Editor this object (once; it takes
// precedence over QScintilla's, which was registered before it).
void installEditorAccessibility();

// Reports to a listening client; nothing is computed when none listens.
void accessibleCaretMoved(Editor* editor);
void accessibleTextInserted(Editor* editor, qint64 position, const QString& text);
void accessibleTextRemoved(Editor* editor, qint64 position, qint64 length);

// UTF-16 offset of a byte position and back (through the line character index).
int accessibleOffset(Editor* editor, qint64 position);
qint64 accessiblePosition(Editor* editor, int offset);

} // namespace cm
