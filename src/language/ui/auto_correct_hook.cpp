/*
 * Attaches auto-correction to one editor: as a command hook it corrects the word before the caret
 * just before a delimiter, line break or Tab is inserted, and as an event filter on the viewport
 * it corrects on a mouse press when the options ask for that. The hook is a child of the editor
 * and clears its editor pointer when the editor is destroyed, so the destructor unregisters only
 * from a live editor.
 */
#include "language/ui/auto_correct_hook.h"

#include "language/core/auto_correct.h"
#include "platform/editor/editor_commands.h"

#include <QApplication>
#include <QEvent>

namespace cm {

AutoCorrectHook::AutoCorrectHook(Editor* editor, const AutoCorrectEngine& engine)
    : QObject(editor), m_editor(editor), m_engine(engine) {
    m_editor->addCommandHook(this);
    m_editor->viewport()->installEventFilter(this);
    // The editor's members are gone by the time its children are deleted.
    connect(editor, &QObject::destroyed, this, [this] { m_editor = nullptr; });
}

AutoCorrectHook::~AutoCorrectHook() {
    if (m_editor)
        m_editor->removeCommandHook(this);
}

void AutoCorrectHook::beforeCommand(int command, QChar ch, const void*, bool*) {
    // A typed character ends a word only when it is not a word character for auto-correct; a null
    // character never does.
    const bool ends = command == ec::LineBreak || command == ec::InsertLine || command == ec::Tab ||
                      (command == ec::Char && !ch.isNull() && !isAutoCorrectWordChar(ch));
    if (ends)
        correctAtCaret(false);
}

bool AutoCorrectHook::correctAtCaret(bool wholeWordAfter) {
    if (!m_editor || !m_engine.options.enabled || m_editor->isReadOnly() || m_editor->hasSelection())
        return false;
    const int line = m_editor->caretLine();
    const QString text = m_editor->lineText(line);
    // Editor columns are 1-based, so caret is the 0-based index just past the word. It must be at
    // least 1, leaving something before it to correct.
    const qsizetype caret = m_editor->caretColumn() - 1;
    if (caret <= 0 || caret > text.size())
        return false;
    // On a mouse press the caret may sit inside a word; a word that continues after the caret is
    // left alone.
    if (wholeWordAfter && caret < text.size() && isAutoCorrectWordChar(text[caret]))
        return false;
    const std::optional<TextEdit> edit = m_engine.correctionBefore(text, caret);
    if (!edit)
        return false;
    // The edit's 0-based columns are turned back into the editor's 1-based columns, and the caret
    // then goes to the end of the replacement.
    m_editor->replaceRange(line, int(edit->start) + 1, line, int(edit->start + edit->length) + 1, edit->text);
    m_editor->setCaret(line, int(edit->start + edit->text.size()) + 1);
    if (m_engine.options.beepOnAutoCorrect)
        QApplication::beep();
    return true;
}

bool AutoCorrectHook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_engine.options.autoCorrectOnMouseDown)
        correctAtCaret(true);
    // The press is never consumed; it always goes on to the editor.
    return QObject::eventFilter(watched, event);
}

} // namespace cm
