#pragma once
// Connects the language's indentation rules to one editor: with auto-indent
// on, Enter after a line that opens a block indents a level more and "}"
// typed at a line's start goes a level back; with auto-closing on, an
// opening bracket or quote brings its closer, and typing the closer that
// is already there steps over it. Each adjustment undoes with its key.
// Works after the command, so recorded macros replay the same way.
#include "platform/editor/editor.h"
#include "platform/editor/undo_block.h"

#include <QObject>

#include <functional>
#include <memory>

namespace cm {

// No Q_OBJECT: it adds no signals or properties.
class SmartIndentHook : public QObject, public EditorCommandHook {
public:
    // language: the document's highlighter language now; autoClose: the
    // setting, read at each key.
    SmartIndentHook(Editor* editor, std::function<QString()> language, std::function<bool()> autoClose);
    ~SmartIndentHook() override;

    void beforeCommand(int command, QChar ch, const void* data, bool* handled) override;
    void afterCommand(int command, QChar ch, const void* data) override;

private:
    bool indents() const;
    void indentNewLine();
    void reindentTyped(QChar typed);
    void closePair(QChar typed, QChar left, QChar right);
    void setIndent(int line, const QString& indent);

    Editor* m_editor;
    std::function<QString()> m_language;
    std::function<bool()> m_autoClose;
    std::unique_ptr<UndoBlock> m_block;
    QChar m_left, m_right; // beside the caret before the typed character
    // The closer put in last: its line and its distance from the line's end.
    int m_closerLine = 0;
    int m_closerFromEnd = 0;
};

} // namespace cm
