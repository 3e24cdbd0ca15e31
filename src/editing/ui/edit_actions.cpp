/*
 * Editing commands that act on one Editor through its caret, selection and execute calls, without
 * any menu code. Line-level rules come from helpers: wordRunAt for words, startsWithCommentMarker
 * for comments, hardWrap for wrapping and nextBookmark for bookmarks. Rewrites that change text
 * are wrapped in an UndoBlock that lives for the function's scope. Columns are 1-based, and
 * selectRange clamps columns below 1 up to 1. Soft-wrap state is kept in a caller-owned
 * WrapMemory, so the scroll settings changed on switching wrap on can be restored on switching it
 * off.
 */
#include "editing/ui/edit_actions.h"

#include <QMenu> // before the editor header, which uses QPointer<QMenu>
#include "editing/core/hard_wrap.h"
#include "editing/core/line_rules.h"
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"
#include "platform/longop/operation_form.h"

#include <QApplication>
#include <QDateTime>

namespace cm {

QString editorWordChars(const Editor& e) {
    if (const QsciLexer* lexer = e.highlighterAdapter())
        if (const char* chars = lexer->wordCharacters())
            return QString::fromLatin1(chars);
    return {};
}

void selectLine(Editor& e) {
    e.execute(ec::SelLine);
}

void selectWord(Editor& e) {
    const int line = e.caretLine();
    const int column = e.caretColumn();
    const ColumnRun run = wordRunAt(e.lineText(line), column, editorWordChars(e));
    // An empty run means the caret touches no word, and setting the caret at its own place leaves
    // no selection.
    if (run.isEmpty())
        e.setCaret(line, column);
    else
        e.selectRange(line, run.start, line, run.end);
}

void selectRange(Editor& e, int startLine, int startColumn, int endLine, int endColumn) {
    e.selectRange(startLine, qMax(1, startColumn), endLine, qMax(1, endColumn));
}

void typeAtCaret(Editor& e, const QString& text) {
    // The block is held across the String command, so typing that replaces a selection undoes as
    // one step.
    UndoBlock block(e);
    e.execute(ec::String, QChar(), &text);
}

void insertDateTime(Editor& e, bool longForm) {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // The flag is set before the text is built, so from now on programShortDate uses the same
    // month-first form that is being inserted.
    if (!longForm)
        useInsertedShortDate();
    const QString text = longForm ? dateTimeLongText(now, locale) : dateTimeText(now, locale);
    if (e.hasSelection())
        e.insertAtCaret(text);
    else
        typeAtCaret(e, text);
}

bool indentSelection(Editor& e, bool indent) {
    if (e.selectedText().isEmpty())
        return false;
    UndoBlock block(e);
    e.execute(indent ? ec::BlockIndent : ec::BlockUnindent);
    return true;
}

bool matchBraceSelect(Editor& e) {
    const int line0 = e.caretLine();
    const int column0 = e.caretColumn();
    e.execute(ec::MatchBracket);
    const int line1 = e.caretLine();
    const int column1 = e.caretColumn();
    // MatchBracket leaves the caret where it was when there is no partner, so an unchanged
    // position is taken as failure.
    if (line0 == line1 && column0 == column1)
        return false;
    // The "+ 1" includes the bracket at the target. For example, with the caret at column 5 and
    // the partner at column 12, columns 5 to 13 are selected.
    e.selectRange(line0, column0, line1, column1 + 1);
    return true;
}

void commentAdd(Editor& e, const QString& marker) {
    const int line = e.caretLine();
    const int column = e.caretColumn();
    // An empty range at column 1 inserts the marker without overwriting anything. Shifting the
    // caret by the marker's length keeps it on the same character: with "//" and the caret at
    // column 7, it moves to column 9.
    e.replaceRange(line, 1, line, 1, marker);
    e.setCaret(line, column + int(marker.size()));
}

bool commentRemove(Editor& e, const QString& marker) {
    const int line = e.caretLine();
    if (!startsWithCommentMarker(e.lineText(line), marker))
        return false;
    const int column = e.caretColumn();
    const int length = int(marker.size());
    e.replaceRange(line, 1, line, 1 + length, QString());
    // With "//" and the caret at column 2, the caret ends at column 1 rather than column 0.
    e.setCaret(line, qMax(1, column - length));
    return true;
}

WordCount wordCount(const Editor& e) {
    // The byte array is held in a local so the string_view stays valid while counting.
    const QByteArray bytes = e.utf8Bytes();
    return countWords(std::string_view(bytes.constData(), size_t(bytes.size())));
}

void setSoftWrap(Editor& e, bool on, WrapMemory& memory) {
    // Returning when the state already matches keeps a second "on" from overwriting the saved
    // settings with the wrapped ones.
    if (e.wordWrap() == on)
        return;
    EditorOptions options = e.options();
    if (on) {
        memory = {options.scrollBars, bool(options.options & EditorOption::ScrollPastEol),
                  bool(options.options & EditorOption::ScrollPastEof), true};
        options.options &= ~EditorOptionSet(EditorOption::ScrollPastEol);
        options.options &= ~EditorOptionSet(EditorOption::ScrollPastEof);
        const bool vertical = options.scrollBars == ScrollBars::Vertical || options.scrollBars == ScrollBars::Both;
        // Wrapping makes horizontal scrolling pointless, so only a vertical bar is kept, and only
        // if one was shown before.
        options.scrollBars = vertical ? ScrollBars::Vertical : ScrollBars::None;
    } else if (memory.valid) {
        // Wrap switched on elsewhere leaves the scroll settings as they are.
        options.scrollBars = memory.scrollBars;
        options.options.setFlag(EditorOption::ScrollPastEol, memory.scrollPastEol);
        options.options.setFlag(EditorOption::ScrollPastEof, memory.scrollPastEof);
    }
    // The options are applied before the wrap mode changes.
    e.applyOptions(options);
    e.setWordWrap(on);
}

bool wrapSelection(Editor& e, int limit, QWidget* parent) {
    const QString text = e.selectedText();
    // An empty selection counts as success, because there is nothing to wrap.
    if (text.isEmpty())
        return true;
    const QString eol = e.eolString();
    QString wrapped;
    LongOperation op;
    const auto outcome = runLongOperation(
        op, [&](LongOperation&) { wrapped = hardWrap(text, limit, eol); }, parent, false);
    if (outcome != LongOperation::Outcome::Finished)
        return false;
    // Replacing only on a change avoids an empty undo step and keeps the document from being
    // marked modified.
    if (wrapped != text) {
        UndoBlock block(e);
        e.replaceSelection(wrapped);
    }
    e.ensureCursorVisible();
    return true;
}

bool gotoNextBookmark(Editor& e, bool forward) {
    BookmarkLines lines;
    for (int i = 0; i < int(lines.size()); ++i) {
        int line = 0;
        if (e.bookmark(i, &line, nullptr))
            lines[i] = line;
    }
    const int target = nextBookmark(lines, e.caretLine(), forward);
    // A negative target means nextBookmark found nothing to go to.
    return target >= 0 && e.gotoBookmark(target);
}

} // namespace cm
