/*
 * Hooks into an editor's command stream so Enter and typed characters are followed, in the same
 * undo step, by automatic re-indentation and bracket or quote closing. beforeCommand decides
 * whether a key qualifies, records the characters beside the caret and opens an UndoBlock.
 * afterCommand does the edits and closes the block. Indentation rules come from the core
 * smart-indent functions, chosen by the language callback, with the indent unit taken from the
 * editor's options. The last inserted closer is remembered by line and distance from line end, so
 * typing it again steps over it.
 */
#include "editing/ui/smart_indent_hook.h"

#include "editing/core/smart_indent.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_options.h"

namespace cm {

namespace {

// Built from whether tabs are kept (TabsToSpaces off) and the tab width clamped to at least 1, so
// a zero or negative setting still gives a one-column unit.
IndentUnit unitOf(const Editor& e) {
    const EditorOptions o = e.options();
    return {!(o.options & EditorOption::TabsToSpaces), qMax(1, o.tabWidth)};
}

} // namespace

// The editor is the QObject parent, so the hook is deleted with it; registering here makes every
// command pass through before/afterCommand.
SmartIndentHook::SmartIndentHook(Editor* editor, std::function<QString()> language, std::function<bool()> autoClose)
    : QObject(editor), m_editor(editor), m_language(std::move(language)), m_autoClose(std::move(autoClose)) {
    editor->addCommandHook(this);
    // The editor's members are gone by the time its children are deleted.
    connect(editor, &QObject::destroyed, this, [this] { m_editor = nullptr; });
}

// Any open undo block is closed first; unhooking happens only while the editor is alive, because
// the destroyed connection nulls m_editor.
SmartIndentHook::~SmartIndentHook() {
    m_block.reset();
    if (m_editor)
        m_editor->removeCommandHook(this);
}

// Both conditions are read on every call, so a language or option change takes effect at the next
// key.
bool SmartIndentHook::indents() const {
    return (m_editor->options().options & EditorOption::AutoIndent) &&
           indentFamilyOf(m_language()) != IndentFamily::Plain;
}

// Only Enter and a typed, non-null character open a block; every other command passes untouched
// and leaves m_block empty, which afterCommand checks.
void SmartIndentHook::beforeCommand(int command, QChar ch, const void*, bool*) {
    m_block.reset(); // a command another hook stopped never got its after()
    if (!m_editor || m_editor->isReadOnly())
        return;
    const bool typed = command == ec::Char && !ch.isNull();
    if (command != ec::LineBreak && !typed)
        return;
    if (typed) {
        const QString line = m_editor->lineText(m_editor->caretLine());
        // Zero-based index of the caret. Example: on "abcd" with caret column 3, at is 2, m_left
        // is 'b' and m_right is 'c'; past the line's end either becomes a null QChar.
        const int at = m_editor->caretColumn() - 1;
        m_left = at > 0 && at <= line.size() ? line[at - 1] : QChar();
        m_right = at >= 0 && at < line.size() ? line[at] : QChar();
    }
    // The key and what it brings along are one undo step.
    m_block = std::make_unique<UndoBlock>(*m_editor);
}

void SmartIndentHook::afterCommand(int command, QChar ch, const void*) {
    // Nothing happens unless beforeCommand opened a block for this same key.
    if (!m_block || !m_editor)
        return;
    if (command == ec::LineBreak && indents())
        indentNewLine();
    else if (command == ec::Char && !m_editor->hasSelection()) {
        if (indents())
            reindentTyped(ch);
        if (m_autoClose && m_autoClose())
            closePair(ch, m_left, m_right);
    }
    m_block.reset();
}

void SmartIndentHook::indentNewLine() {
    const int line = m_editor->caretLine();
    if (line < 2)
        return;
    // The line above as it was up to the break (the break may have trimmed blanks).
    const QString above = m_editor->lineText(line - 1);
    const QString indent = indentAfterBreak(indentFamilyOf(m_language()), above, unitOf(*m_editor));
    // Skips the replacement when the indent already matches, so no empty edit is recorded.
    if (indent != leadingWhitespace(m_editor->lineText(line)))
        setIndent(line, indent);
}

void SmartIndentHook::reindentTyped(QChar typed) {
    const int line = m_editor->caretLine();
    // The text from line start to the caret, which ends with the character just typed;
    // indentAfterTyping returns no value when that character changes nothing.
    const QString before = m_editor->lineText(line).left(m_editor->caretColumn() - 1);
    if (const auto indent = indentAfterTyping(indentFamilyOf(m_language()), before, typed, unitOf(*m_editor)))
        setIndent(line, *indent);
}

void SmartIndentHook::closePair(QChar typed, QChar left, QChar right) {
    // In overwrite mode no closer is inserted or skipped.
    if (!m_editor->insertMode())
        return;
    const int line = m_editor->caretLine();
    const int column = m_editor->caretColumn();
    const QString text = m_editor->lineText(line);
    // Characters from the caret to the line's end, measured after the typed character went in.
    const int fromEnd = int(text.size()) - (column - 1);
    // Typing the closer that was put there steps over it.
    if (right == typed && line == m_closerLine && fromEnd == m_closerFromEnd + 1 && column - 1 < text.size() &&
        text[column - 1] == typed) {
        m_editor->replaceRange(line, column, line, column + 1, QString());
        m_editor->setCaret(line, column);
        // Cleared so a remembered closer is stepped over at most once.
        m_closerLine = 0;
        return;
    }
    // A null result means this character gets no closer in this context.
    const QChar closer = autoCloser(typed, left, right);
    if (closer.isNull())
        return;
    m_editor->replaceRange(line, column, line, column, QString(closer));
    // The caret is put back before the inserted closer, between the pair.
    m_editor->setCaret(line, column);
    m_closerLine = line;
    m_closerFromEnd = fromEnd;
}

void SmartIndentHook::setIndent(int line, const QString& indent) {
    const QString text = m_editor->lineText(line);
    const int old = int(leadingWhitespace(text).size());
    const int caret = m_editor->caretColumn();
    // Replaces columns 1 up to old+1, that is, exactly the existing leading whitespace.
    m_editor->replaceRange(line, 1, line, old + 1, indent);
    // The caret moves by the change in indent length, never left of column 1. Example: 4 spaces
    // replaced by one tab with the caret at column 6 gives column 3.
    m_editor->setCaret(line, qMax(1, caret + int(indent.size()) - old));
}

} // namespace cm
