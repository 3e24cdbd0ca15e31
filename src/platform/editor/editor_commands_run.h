#pragma once
// Carries out the editor commands on one editor (private to the editor).
#include "platform/editor/editor.h"

namespace cm {

// Runs the commands on an editor; a friend, so Editor stays small.
class EditorCommands {
    using B = QsciScintillaBase;

public:
    explicit EditorCommands(Editor& e) : m_e(e) {}
    void run(int command, QChar ch, const void* data);

private:
    long sci(unsigned msg, unsigned long w = 0, long l = 0) const { return m_e.SendScintilla(msg, w, l); }
    struct Spot {
        long pos = 0;
        long virt = 0;
    };
    Spot caretSpot() const;
    Spot anchorSpot() const;
    void collapseTo(const Spot& spot);
    void move(int command, const void* data);
    void plainMove(int command, const void* data);
    void select(const Spot& anchor, const Spot& caret);
    void page(int direction);
    int pageLines() const;
    void tab();
    void shiftTab();
    void blockIndent(bool indent);
    void changeCase(int command);
    void lineBreak();
    void setMarker(int index, const void* data);
    void matchBracket(bool select);
    void selectWord();
    void nextBookmark(int direction);
    void selectedLines(int* first, int* last) const;
    void duplicateLines();

    Editor& m_e;
};
} // namespace cm
