// The text-rewriting commands: indenting, tabs, case, line breaks.
#include "platform/editor/editor_commands_run.h"

#include "platform/editor/editor_commands.h"
#include "platform/editor/text_case.h"

namespace cm {

using B = QsciScintillaBase;

// Gives the 0-based first and last lines the selection touches; with no selection both are the
// caret's line.
void EditorCommands::selectedLines(int* first, int* last) const {
    const long start = sci(B::SCI_GETSELECTIONSTART);
    const long end = sci(B::SCI_GETSELECTIONEND);
    *first = int(sci(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    *last = int(sci(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end)));
    // A selection that ends at the start of a line leaves that line alone.
    if (*last > *first && sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(*last)) == end)
        --*last;
}

void EditorCommands::duplicateLines() {
    // The lines the caret or selection touches, copied below them; the
    // caret and selection stay on the original.
    int first = 0, last = 0;
    selectedLines(&first, &last);
    const long start = sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    const long end = sci(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    // One extra byte holds the terminator written with the range, and it is chopped right after.
    QByteArray text(int(end - start) + 1, '\0');
    m_e.SendScintilla(B::SCI_GETTEXTRANGE, start, end, text.data());
    text.chop(1);
    // The copy starts with a line break, so inserted at the end of the last line it becomes new
    // lines below.
    const QByteArray copy = m_e.eolString().toLatin1() + text;
    const long anchor = sci(B::SCI_GETANCHOR);
    const long caret = sci(B::SCI_GETCURRENTPOS);
    UndoBlock block(m_e);
    m_e.SendScintilla(B::SCI_INSERTTEXT, static_cast<unsigned long>(end), copy.constData());
    // The insertion lies after both saved positions, so they still mark the original lines.
    sci(B::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void EditorCommands::blockIndent(bool indent) {
    // Line by line inside one undo action: SCI_TAB would replace a one-line
    // selection with a tab.
    int first = 0, last = 0;
    selectedLines(&first, &last);
    // A tab width below 1 is treated as 1.
    const int width = qMax(1, m_e.m_options.tabWidth);
    const bool spaces = m_e.m_options.options & EditorOption::TabsToSpaces;
    UndoBlock block(m_e);
    for (int line = first; line <= last; ++line) {
        const long start = sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = sci(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        if (indent) {
            // A single empty line is still indented; only empty lines inside a multi-line block
            // are skipped.
            if (end == start && first != last)
                continue; // empty lines stay empty
            const QByteArray text = spaces ? QByteArray(width, ' ') : QByteArray("\t");
            sci(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), start);
            m_e.SendScintilla(B::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
        } else {
            // Remove one tab stop of leading blanks (or a single tab).
            long p = start;
            int column = 0;
            // Removes up to width spaces, or leading spaces ending in one tab: with width 4, "
            // \tx" loses its first three characters.
            while (p < end && column < width) {
                const int c = int(sci(B::SCI_GETCHARAT, static_cast<unsigned long>(p)));
                if (c == '\t') {
                    ++p;
                    break;
                }
                if (c != ' ')
                    break;
                ++p;
                ++column;
            }
            if (p > start) {
                sci(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), p);
                m_e.SendScintilla(B::SCI_REPLACETARGET, 0UL, "");
            }
        }
    }
    // Keep whole lines selected.
    const long selStart = sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    // A multi-line block ends at the start of the line after it when one exists, otherwise at the
    // end of its last line.
    const long selEnd = last + 1 < sci(B::SCI_GETLINECOUNT) && first != last
                            ? sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1))
                            : sci(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(last));
    // A single line with no selection keeps the caret where the edit left it.
    if (first != last || m_e.hasSelection())
        sci(B::SCI_SETSEL, static_cast<unsigned long>(selStart), selEnd);
}

void EditorCommands::tab() {
    int first = 0, last = 0;
    selectedLines(&first, &last);
    // Only a selection spanning lines, with TabIndent on, indents the block; otherwise the
    // selection is replaced.
    if (m_e.hasSelection() && first != last && (m_e.m_options.options & EditorOption::TabIndent)) {
        blockIndent(true);
        return;
    }
    const EditorOptionSet opts = m_e.m_options.options;
    const int width = qMax(1, m_e.m_options.tabWidth);
    const int column = m_e.caretColumn();
    // The next tab stop after column: width 4 and column 6 give 6 + 4 - 1 = 9.
    const int nextStop = column + width - (column - 1) % width;
    int target = nextStop;
    if ((opts & EditorOption::SmartTabs) && m_e.caretLine() > 1) {
        // Up to the start of the next word on the nearest line above that reaches past the caret.
        for (int line = m_e.caretLine() - 1; line >= 1; --line) {
            const QString above = m_e.lineText(line);
            if (above.trimmed().isEmpty())
                continue;
            int i = column - 1;
            if (i >= above.size())
                break;
            // Skips the rest of the word at the caret column, then the blanks after it, landing on
            // the next word's first character.
            while (i < above.size() && !above[i].isSpace())
                ++i;
            while (i < above.size() && above[i].isSpace())
                ++i;
            if (i < above.size())
                target = i + 1;
            break;
        }
    }
    // A smart-tab target always means spaces, since a tab character could not reach an arbitrary
    // column.
    const bool spaces = (opts & EditorOption::TabsToSpaces) || target != nextStop;
    // Column 6 with a stop at 9 inserts 3 spaces.
    const QString text = spaces ? QString(target - column, QLatin1Char(' ')) : QStringLiteral("\t");
    UndoBlock block(m_e);
    m_e.replaceSelection(text);
}

void EditorCommands::shiftTab() {
    if (m_e.hasSelection()) {
        blockIndent(false);
        return;
    }
    // Back to the previous tab stop over blanks only.
    const int width = qMax(1, m_e.m_options.tabWidth);
    const int column = m_e.caretColumn();
    if (column <= 1)
        return;
    // The tab stop before column: width 4 and column 6 give 5, column 5 gives 1.
    const int stop = column - 1 - (column - 2) % width;
    const QString line = m_e.lineText(m_e.caretLine());
    int from = column - 1;
    // Walks back over spaces only, no further than the stop; from ends at the 0-based index of the
    // first space to remove.
    while (from > stop - 1 && from - 1 < line.size() && from > 0 && line[from - 1] == QLatin1Char(' '))
        --from;
    // With no space to remove, or the caret past the line's text, the caret just moves to the
    // stop.
    if (from < column - 1 && column - 1 <= line.size()) {
        const long start = m_e.positionOf(m_e.caretLine(), from + 1);
        const long end = m_e.positionOf(m_e.caretLine(), column);
        sci(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
        m_e.SendScintilla(B::SCI_REPLACETARGET, 0UL, "");
    } else {
        m_e.setCaret(m_e.caretLine(), stop);
    }
}

void EditorCommands::changeCase(int command) {
    // With no selection the word at the caret is selected; if none is found, or the selection is a
    // column block, nothing changes.
    if (!m_e.hasSelection())
        selectWord();
    if (!m_e.hasSelection() || sci(B::SCI_SELECTIONISRECTANGLE))
        return;
    const long anchor = sci(B::SCI_GETANCHOR);
    const long caret = sci(B::SCI_GETCURRENTPOS);
    const QString text = m_e.selectedText();
    QString changed;
    switch (command) {
    case ec::UpperCase:
        changed = text.toUpper();
        break;
    case ec::LowerCase:
        changed = text.toLower();
        break;
    case ec::ToggleCase:
        changed = toggleCase(text);
        break;
    default:
        changed = titleCase(text);
        break;
    }
    // An unchanged text adds no undo step.
    if (changed == text)
        return;
    // Replace the range, not retype it: same length in UTF-8 is not assured.
    const long start = qMin(anchor, caret);
    const long end = qMax(anchor, caret);
    const QByteArray bytes = changed.toUtf8();
    UndoBlock block(m_e);
    sci(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
    m_e.SendScintilla(B::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    const long newEnd = start + bytes.size();
    // The new selection covers the replaced text and keeps the old direction of anchor and caret.
    sci(B::SCI_SETSEL, static_cast<unsigned long>(anchor <= caret ? start : newEnd), anchor <= caret ? newEnd : start);
}

void EditorCommands::lineBreak() {
    UndoBlock block(m_e);
    if (m_e.m_options.options & EditorOption::TrimTrailingSpaces) {
        // Blanks before the caret at the end of the line go away.
        const int line = m_e.caretLine();
        const long lineStart = sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
        const long lineEnd = sci(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
        const long caret = sci(B::SCI_GETCURRENTPOS);
        // Only a caret at the line end with no selection trims; spaces and tabs before it are
        // removed before the new line.
        if (!m_e.hasSelection() && caret == lineEnd) {
            long p = caret;
            while (p > lineStart) {
                const int c = int(sci(B::SCI_GETCHARAT, static_cast<unsigned long>(p - 1)));
                if (c != ' ' && c != '\t')
                    break;
                --p;
            }
            if (p < caret) {
                sci(B::SCI_SETTARGETRANGE, static_cast<unsigned long>(p), caret);
                m_e.SendScintilla(B::SCI_REPLACETARGET, 0UL, "");
            }
        }
    }
    sci(B::SCI_NEWLINE);
}
} // namespace cm
