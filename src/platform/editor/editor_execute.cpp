// Editor::execute(): what each command of the table does; moves and selections here.
#include "platform/editor/editor_commands_run.h"

#include "platform/editor/editor_commands.h"

namespace cm {

using B = QsciScintillaBase;

// The caret as a position plus the virtual columns past the line end. With a rectangular selection
// it comes from the rectangle, otherwise from the main selection.
EditorCommands::Spot EditorCommands::caretSpot() const {
    if (sci(B::SCI_SELECTIONISRECTANGLE))
        return {sci(B::SCI_GETRECTANGULARSELECTIONCARET), sci(B::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE)};
    const long main = sci(B::SCI_GETMAINSELECTION);
    return {sci(B::SCI_GETCURRENTPOS), sci(B::SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main))};
}

// Mirror of caretSpot() for the anchor, so a selection can be rebuilt with the exact same ends,
// including any virtual space.
EditorCommands::Spot EditorCommands::anchorSpot() const {
    if (sci(B::SCI_SELECTIONISRECTANGLE))
        return {sci(B::SCI_GETRECTANGULARSELECTIONANCHOR), sci(B::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE)};
    const long main = sci(B::SCI_GETMAINSELECTION);
    return {sci(B::SCI_GETANCHOR), sci(B::SCI_GETSELECTIONNANCHORVIRTUALSPACE, static_cast<unsigned long>(main))};
}

// SCI_SETEMPTYSELECTION leaves a single selection, index 0, so both of its ends get the virtual
// columns to keep a caret placed beyond the line end.
void EditorCommands::collapseTo(const Spot& c) {
    sci(B::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(c.pos));
    if (c.virt > 0) {
        sci(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, c.virt);
        sci(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, c.virt);
    }
}

// Rebuilds the selection from anchor to caret in the current selection mode and scrolls the caret
// into view, except in Line mode, which returns before the scroll.
void EditorCommands::select(const Spot& anchor, const Spot& caret) {
    switch (m_e.m_selectionMode) {
    case SelectionMode::Column:
        sci(B::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor.pos));
        sci(B::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchor.virt));
        sci(B::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret.pos));
        sci(B::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(caret.virt));
        break;
    case SelectionMode::Line: {
        // Whole lines from the anchor's to the caret's; the caret itself is
        // remembered so the next move starts where it really was.
        const long lines = sci(B::SCI_GETLINECOUNT);
        const long length = sci(B::SCI_GETLENGTH);
        const long la = sci(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(anchor.pos));
        const long lc = sci(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret.pos));
        auto lineStart = [&](long line) {
            // A line past the last one maps to the document length, so the last line is selected
            // up to the end of the text.
            return line < lines ? sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) : length;
        };
        long a, c;
        if (lc >= la) {
            a = lineStart(la);
            c = lineStart(lc + 1);
        } else {
            a = lineStart(la + 1);
            c = lineStart(lc);
        }
        sci(B::SCI_SETSEL, static_cast<unsigned long>(a), c);
        // move() compares this range with the live selection to recover the unsnapped anchor and
        // caret.
        m_e.m_lineSel = {anchor.pos, caret.pos, qMin(a, c), qMax(a, c)};
        return;
    }
    case SelectionMode::Normal:
        sci(B::SCI_SETSELECTION, static_cast<unsigned long>(caret.pos), anchor.pos);
        sci(B::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, caret.virt);
        sci(B::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, anchor.virt);
        break;
    }
    sci(B::SCI_SCROLLCARET);
}

// Example: a 30-line window gives 15 with HalfPageScroll, 14 with ScrollByOneLess as well, and
// never less than 1.
int EditorCommands::pageLines() const {
    int lines = m_e.linesInWindow();
    if (m_e.m_options.options & EditorOption::HalfPageScroll)
        lines /= 2;
    if (m_e.m_options.options & EditorOption::ScrollByOneLess)
        lines -= 1;
    return qMax(1, lines);
}

void EditorCommands::page(int direction) {
    // Scintilla always pages by one line less; this pages as the options say.
    const int lines = pageLines();
    const long firstVisible = sci(B::SCI_GETFIRSTVISIBLELINE);
    for (int i = 0; i < lines; ++i)
        sci(direction < 0 ? B::SCI_LINEUP : B::SCI_LINEDOWN);
    sci(B::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(qMax(0L, firstVisible + direction * lines)));
}

// One unselected caret move. data is read only by GotoXY, as an EditorPoint.
void EditorCommands::plainMove(int command, const void* data) {
    const bool keepX = m_e.m_options.options & EditorOption::KeepCaretX;
    switch (command) {
    case ec::Left:
        sci(B::SCI_CHARLEFT);
        break;
    case ec::Right:
        sci(B::SCI_CHARRIGHT);
        break;
    case ec::Up:
    case ec::Down:
        sci(command == ec::Up ? B::SCI_LINEUP : B::SCI_LINEDOWN);
        // SCI_CHOOSECARETX makes the column the caret landed on the remembered one. Passing from
        // column 40 across a 10-column line then continues at column 10 instead of returning to
        // 40.
        if (!keepX && !(m_e.m_options.options & EditorOption::ScrollPastEol))
            sci(B::SCI_CHOOSECARETX);
        break;
    case ec::WordLeft:
        sci(B::SCI_WORDLEFT);
        break;
    case ec::WordRight:
        sci(B::SCI_WORDRIGHT);
        break;
    case ec::LineStart:
        sci((m_e.m_options.options & EditorOption::EnhanceHomeKey) ? B::SCI_VCHOME : B::SCI_HOME);
        break;
    case ec::LineEnd:
        sci(B::SCI_LINEEND);
        break;
    case ec::PageUp:
        page(-1);
        break;
    case ec::PageDown:
        page(1);
        break;
    case ec::PageLeft:
    case ec::PageRight: {
        // Columns are 1-based here: a page left is clamped at column 1, while a page right has no
        // upper clamp.
        const int delta = (command == ec::PageLeft ? -1 : 1) * m_e.charsInWindow();
        m_e.setCaret(m_e.caretLine(), qMax(1, m_e.caretColumn() + delta));
        break;
    }
    case ec::PageTop:
        m_e.setCaret(m_e.topLine(), m_e.caretColumn());
        break;
    case ec::PageBottom: {
        // The last line on screen is top plus window height minus 1, clamped to the line count.
        // Top 5 with 20 rows gives 24, or 12 in a 12-line document.
        const int last = qMax(1, int(sci(B::SCI_GETLINECOUNT)));
        m_e.setCaret(qMin(last, m_e.topLine() + m_e.linesInWindow() - 1), m_e.caretColumn());
        break;
    }
    case ec::EditorTop:
        sci(B::SCI_DOCUMENTSTART);
        break;
    case ec::EditorBottom:
        sci(B::SCI_DOCUMENTEND);
        break;
    case ec::GotoXY:
        // GotoXY without a point does not move the caret.
        if (data) {
            const auto* p = static_cast<const EditorPoint*>(data);
            m_e.setCaret(p->line, p->column);
        }
        break;
    default:
        break;
    }
    sci(B::SCI_SCROLLCARET);
}

// Selecting commands are the plain ones offset by ec::Selection. The offset is subtracted before
// the move, so with NoSelection set they act as plain moves.
void EditorCommands::move(int command, const void* data) {
    const bool selecting = command > ec::Selection && !(m_e.m_options.options & EditorOption::NoSelection);
    if (selecting && m_e.m_selectionMode == SelectionMode::Column) {
        // Scintilla's own block moves reach into virtual space on short lines.
        int rect = 0;
        switch (command) {
        case ec::SelLeft:
            rect = B::SCI_CHARLEFTRECTEXTEND;
            break;
        case ec::SelRight:
            rect = B::SCI_CHARRIGHTRECTEXTEND;
            break;
        case ec::SelUp:
            rect = B::SCI_LINEUPRECTEXTEND;
            break;
        case ec::SelDown:
            rect = B::SCI_LINEDOWNRECTEXTEND;
            break;
        case ec::SelLineStart:
            rect = B::SCI_HOMERECTEXTEND;
            break;
        case ec::SelLineEnd:
            rect = B::SCI_LINEENDRECTEXTEND;
            break;
        default:
            break;
        }
        // The other selecting commands in Column mode use the generic path below, which rebuilds
        // the rectangle through select().
        if (rect) {
            sci(unsigned(rect));
            return;
        }
    }
    Spot anchor = anchorSpot();
    Spot caret = caretSpot();
    const auto& line = m_e.m_lineSel;
    // In Line mode the visible selection is snapped to line starts. If it still matches what
    // select() recorded, the real anchor and caret saved there are used instead. A start below 0
    // means nothing was recorded.
    if (m_e.m_selectionMode == SelectionMode::Line && line.start >= 0 && line.start == sci(B::SCI_GETSELECTIONSTART) &&
        line.end == sci(B::SCI_GETSELECTIONEND)) {
        anchor = {line.anchor, 0};
        caret = {line.caret, 0};
    }
    // Collapsing first makes the plain Scintilla command move from the caret, since commands like
    // SCI_CHARLEFT would otherwise jump to an edge of the selection.
    collapseTo(caret);
    plainMove(command > ec::Selection ? command - ec::Selection : command, data);
    // The old anchor is kept and only the caret end follows the move.
    if (selecting)
        select(anchor, caretSpot());
}
// Toggles the bookmark: if it is already on the target line it is cleared, otherwise it is placed
// there, moving it from any other line. The target comes from data when given, else from the
// caret.
void EditorCommands::setMarker(int index, const void* data) {
    int line = m_e.caretLine();
    int column = m_e.caretColumn();
    if (data) {
        const auto* p = static_cast<const EditorPoint*>(data);
        line = p->line;
        column = p->column;
    }
    int current = 0;
    if (m_e.bookmark(index, &current, nullptr) && current == line)
        m_e.clearBookmark(index);
    else
        m_e.setBookmark(index, line, column);
}

void EditorCommands::matchBracket(bool selectToo) {
    const long caret = sci(B::SCI_GETCURRENTPOS);
    const long match = sci(B::SCI_BRACEMATCH, static_cast<unsigned long>(caret), 0L);
    // SCI_BRACEMATCH gives -1 when there is no bracket at the caret or it has no partner.
    if (match < 0)
        return;
    if (!selectToo) {
        sci(B::SCI_GOTOPOS, static_cast<unsigned long>(match));
        return;
    }
    // Both brackets and everything between them.
    if (match > caret)
        sci(B::SCI_SETSEL, static_cast<unsigned long>(caret), match + 1);
    else
        sci(B::SCI_SETSEL, static_cast<unsigned long>(caret + 1), match);
}

void EditorCommands::selectWord() {
    const long caret = sci(B::SCI_GETCURRENTPOS);
    long start = sci(B::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1L);
    long end = sci(B::SCI_WORDENDPOSITION, static_cast<unsigned long>(caret), 1L);
    // The final 1 limits the search to word characters, so on blanks or punctuation start equals
    // end and only the selection is cleared.
    if (start == end)
        sci(B::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    else
        sci(B::SCI_SETSEL, static_cast<unsigned long>(start), end);
}

void EditorCommands::nextBookmark(int direction) {
    const QList<int> lines = m_e.bookmarkLines();
    const int caret = m_e.caretLine();
    int target = -1;
    // The list is taken in its given order: forward takes the first line after the caret line,
    // backward keeps the last one before it. There is no wrap-around; with no such line nothing
    // happens.
    for (int line : lines) {
        if (direction > 0 && line > caret) {
            target = line;
            break;
        }
        if (direction < 0 && line < caret)
            target = line;
    }
    if (target < 0)
        return;
    // Finds which of the 10 bookmark slots sits on the target line; on a tie the lowest index
    // wins.
    for (int i = 0; i < 10; ++i) {
        int line = 0;
        if (m_e.bookmark(i, &line, nullptr) && line == target) {
            m_e.gotoBookmark(i);
            return;
        }
    }
}

void EditorCommands::run(int command, QChar ch, const void* data) {
    const bool keys = m_e.m_options.bookmarks.enableKeys;
    if (isMovementCommand(command)) {
        move(command, data);
        return;
    }
    // Marker commands are consumed even when bookmark keys are off, so they never reach
    // userCommand.
    if (command >= ec::GotoMarker0 && command <= ec::GotoMarker9) {
        if (keys)
            m_e.gotoBookmark(command - ec::GotoMarker0);
        return;
    }
    if (command >= ec::SetMarker0 && command <= ec::SetMarker9) {
        if (keys)
            setMarker(command - ec::SetMarker0, data);
        return;
    }
    switch (command) {
    case ec::SelectAll:
        m_e.selectAllText();
        break;
    case ec::Copy:
        m_e.copy();
        break;
    case ec::Cut:
        m_e.cut();
        break;
    case ec::Paste:
        m_e.paste();
        break;
    case ec::Undo:
        m_e.undo();
        break;
    case ec::Redo:
        m_e.redo();
        break;
    case ec::ScrollUp:
        sci(B::SCI_LINESCROLLUP);
        break;
    case ec::ScrollDown:
        sci(B::SCI_LINESCROLLDOWN);
        break;
    case ec::ScrollLeft:
    case ec::ScrollRight: {
        // One horizontal scroll step is the pixel width of "0" in the default style, and the
        // offset is kept at 0 or more.
        const long width = m_e.SendScintilla(B::SCI_TEXTWIDTH, static_cast<unsigned long>(B::STYLE_DEFAULT), "0");
        const long x = sci(B::SCI_GETXOFFSET) + (command == ec::ScrollLeft ? -width : width);
        sci(B::SCI_SETXOFFSET, static_cast<unsigned long>(qMax(0L, x)));
        break;
    }
    case ec::InsertMode:
        m_e.setInsertMode(true);
        break;
    case ec::OverwriteMode:
        m_e.setInsertMode(false);
        break;
    case ec::ToggleMode:
        m_e.setInsertMode(!m_e.insertMode());
        break;
    case ec::NormalSelect:
        m_e.setSelectionMode(SelectionMode::Normal);
        break;
    case ec::ColumnSelect:
        m_e.setSelectionMode(SelectionMode::Column);
        break;
    case ec::LineSelect:
        m_e.setSelectionMode(SelectionMode::Line);
        break;
    case ec::MatchBracket:
        matchBracket(false);
        break;
    case ec::MatchBracketSelect:
        matchBracket(true);
        break;
    case ec::DeleteLastChar:
        sci(B::SCI_DELETEBACK);
        break;
    case ec::DeleteChar:
        sci(B::SCI_CLEAR);
        break;
    case ec::DeleteWord:
        sci(B::SCI_DELWORDRIGHT);
        break;
    case ec::DeleteLastWord:
        sci(B::SCI_DELWORDLEFT);
        break;
    case ec::DeleteBOL:
        sci(B::SCI_DELLINELEFT);
        break;
    case ec::DeleteEOL:
        sci(B::SCI_DELLINERIGHT);
        break;
    case ec::DeleteLine:
        sci(B::SCI_LINEDELETE);
        break;
    case ec::ClearAll:
        sci(B::SCI_CLEARALL);
        break;
    case ec::LineBreak:
        lineBreak();
        break;
    case ec::InsertLine: {
        const long caret = sci(B::SCI_GETCURRENTPOS);
        const QByteArray eol = m_e.eolString().toLatin1();
        // SCI_INSERTTEXT at the caret leaves the caret before the inserted end-of-line, so the new
        // line opens below without the caret moving to it.
        m_e.SendScintilla(B::SCI_INSERTTEXT, static_cast<unsigned long>(caret), eol.constData());
        break;
    }
    case ec::Char:
        if (!ch.isNull())
            m_e.typeText(QString(ch));
        break;
    case ec::String:
        if (data) {
            // Each character is typed separately so overwrite and auto-indent act per character,
            // while the block makes the whole string one undo step.
            UndoBlock block(m_e);
            for (const QChar c : *static_cast<const QString*>(data))
                m_e.typeText(QString(c));
        }
        break;
    case ec::ImeStr:
        // Input-method text is typed in one piece rather than per character.
        if (data)
            m_e.typeText(*static_cast<const QString*>(data));
        break;
    case ec::BlockIndent:
        blockIndent(true);
        break;
    case ec::BlockUnindent:
        blockIndent(false);
        break;
    case ec::Tab:
        tab();
        break;
    case ec::ShiftTab:
        shiftTab();
        break;
    case ec::UpperCase:
    case ec::LowerCase:
    case ec::ToggleCase:
    case ec::TitleCase:
        changeCase(command);
        break;
    case ec::SelWord:
        selectWord();
        break;
    case ec::SelLine: {
        const long line = sci(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(sci(B::SCI_GETCURRENTPOS)));
        // Selects the caret's line without its end-of-line characters.
        sci(B::SCI_SETSEL, static_cast<unsigned long>(sci(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line))),
            sci(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
        break;
    }
    case ec::NextBookmark:
        nextBookmark(1);
        break;
    case ec::PrevBookmark:
        nextBookmark(-1);
        break;
    case ec::DuplicateLine:
        duplicateLines();
        break;
    case ec::MoveLineUp:
        sci(B::SCI_MOVESELECTEDLINESUP);
        break;
    case ec::MoveLineDown:
        sci(B::SCI_MOVESELECTEDLINESDOWN);
        break;
    default:
        // Context help, completion and user commands belong to the program.
        emit m_e.userCommand(command);
        break;
    }
}

void Editor::execute(int command, QChar ch, const void* data) {
    // A position command from a key acts at the caret; hooks see that position.
    EditorPoint caret;
    // The local point outlives every use below, so hooks and the command all see the same caret
    // position.
    if (!data && isPositionCommand(command)) {
        caret = {caretColumn(), caretLine()};
        data = &caret;
    }
    // A before-hook returning true cancels the command, and then no flush, status update or
    // after-hooks run.
    if (runHooksBefore(command, ch, data))
        return;
    EditorCommands(*this).run(command, ch, data);
    flushChanges();
    syncStatus();
    runHooksAfter(command, ch, data);
}

} // namespace cm
