#pragma once
// Connects the auto-correct engine to one editor: a word is corrected when
// a delimiter, Enter or Tab is typed after it, and on a mouse press when
// the option asks for it. Lives as a child of the editor.
#include "platform/editor/editor.h"

#include <QObject>

namespace cm {

class AutoCorrectEngine;

class AutoCorrectHook : public QObject, public EditorCommandHook {
    Q_OBJECT
public:
    AutoCorrectHook(Editor* editor, const AutoCorrectEngine& engine);
    ~AutoCorrectHook() override;

    void beforeCommand(int command, QChar ch, const void* data, bool* handled) override;

    // Corrects the word that ends at the caret; true when it changed.
    bool correctAtCaret(bool wholeWordAfter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Editor* m_editor;
    const AutoCorrectEngine& m_engine;
};

} // namespace cm
