// The editor's commands against expected text, caret and selection.
// State strings: '|' is the caret, '^' the selection anchor.
#include "platform/editor/editor.h"
#include "platform/editor/editor_commands.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>

// gtest calls this to print QString values in failure messages; it sits in the global namespace,
// where QString is declared, so argument-dependent lookup finds it.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace cm {

namespace {

// Strips the '|' and '^' markers and loads the rest, so the string must hold a '|'. The caret
// index drops by one when '^' comes before it; with no '^' the anchor sits on the caret and
// nothing is selected.
void setState(Editor& e, const QString& state) {
    QString text = state;
    const qsizetype caret = text.indexOf(QLatin1Char('|'));
    text.remove(caret, 1);
    qsizetype anchor = text.indexOf(QLatin1Char('^'));
    qsizetype caretPos = caret;
    if (anchor >= 0) {
        text.remove(anchor, 1);
        if (anchor < caret)
            --caretPos;
    } else {
        anchor = caretPos;
    }
    e.loadUtf8(text.toUtf8());
    // Scintilla positions count UTF-8 bytes, so each character offset is turned into the byte
    // length of the text before it.
    const auto bytes = [&text](qsizetype chars) { return long(text.left(chars).toUtf8().size()); };
    e.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(bytes(anchor)), bytes(caretPos));
    // Makes the caret's current column the one that vertical moves aim for, so Down starts from
    // the state's own caret rather than an earlier column.
    e.SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

QString state(const Editor& e) {
    const QByteArray bytes = e.utf8Bytes();
    const long caret = e.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long anchor = e.SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
    QByteArray out = bytes;
    if (anchor != caret) {
        // The marker at the higher offset goes in first, so the lower offset still points at the
        // same byte. Both offsets are bytes, matching Scintilla's positions.
        out.insert(qMax(anchor, caret), anchor > caret ? '^' : '|');
        out.insert(qMin(anchor, caret), anchor > caret ? '|' : '^');
    } else {
        out.insert(caret, '|');
    }
    return QString::fromUtf8(out);
}

// Auto-indent and trailing-blank trimming are on and tabs are four wide; a row adds more through
// its extra field.
EditorOptions plainOptions() {
    EditorOptions o;
    o.options = EditorOptionSet(EditorOption::AutoIndent) | EditorOption::TrimTrailingSpaces;
    o.tabWidth = 4;
    return o;
}

// overwrite runs the command with insert mode off; extra is ORed into the plain options for that
// row only.
struct Case {
    const char* name;
    const char* before;
    int command;
    QChar ch;
    const char* after;
    bool overwrite = false;
    EditorOptionSet extra = {};
};

} // namespace

TEST(EditorCommandsRun, CommandTable) {
    // "tab to spaces" pads "ab" with two spaces to reach column 4 at tab width 4, and "smart tab"
    // pads "x" with six spaces so the caret lands under "bar", the next word on the line above.
    const Case cases[] = {
        {"type", "ab|c", ec::Char, QChar('x'), "abx|c"},
        {"overwrite", "ab|c", ec::Char, QChar('x'), "abx|", true},
        {"overwrite at line end", "ab|\ncd", ec::Char, QChar('x'), "abx|\ncd", true},
        {"type replaces selection", "a^bc|d", ec::Char, QChar('x'), "ax|d"},
        {"auto-indent", "  ab|", ec::LineBreak, {}, "  ab\n  |"},
        {"trim trailing blanks", "ab  |", ec::LineBreak, {}, "ab\n|"},
        {"insert line keeps caret", "ab|cd", ec::InsertLine, {}, "ab|\ncd"},
        {"delete last char", "ab|c", ec::DeleteLastChar, {}, "a|c"},
        {"delete char", "a|bc", ec::DeleteChar, {}, "a|c"},
        {"delete line", "a\nb|b\nc", ec::DeleteLine, {}, "a\n|c"},
        {"delete to eol", "ab|cd\ne", ec::DeleteEOL, {}, "ab|\ne"},
        {"delete to bol", "x\nab|cd", ec::DeleteBOL, {}, "x\n|cd"},
        {"delete word", "|foo bar", ec::DeleteWord, {}, "|bar"},
        {"delete last word", "foo bar|", ec::DeleteLastWord, {}, "foo |"},
        {"select to line end", "a|bc\nd", ec::SelLineEnd, {}, "a^bc|\nd"},
        {"select right", "a|bc", ec::SelRight, {}, "a^b|c"},
        {"extend selection", "^a|bc", ec::SelRight, {}, "^ab|c"},
        {"left moves from the caret", "a^bc|", ec::Left, {}, "ab|c"},
        {"line start is column 1", "  ab|", ec::LineStart, {}, "|  ab"},
        {"word right", "|foo bar", ec::WordRight, {}, "foo |bar"},
        {"editor bottom", "|a\nb", ec::EditorBottom, {}, "a\nb|"},
        {"select to editor top", "a\nb|", ec::SelEditorTop, {}, "|a\nb^"},
        {"down", "ab|c\nd", ec::Down, {}, "abc\nd|"},
        {"tab as tab", "ab|", ec::Tab, {}, "ab\t|"},
        {"tab to spaces", "ab|", ec::Tab, {}, "ab  |", false, EditorOption::TabsToSpaces},
        {"smart tab", "foo    bar\nx|", ec::Tab, {}, "foo    bar\nx      |", false, EditorOption::SmartTabs},
        {"block indent", "^ab\ncd|", ec::BlockIndent, {}, "^\tab\n\tcd|"},
        {"block indent one line", "a^b|c", ec::BlockIndent, {}, "^\tabc|"},
        {"block unindent", "    ab|\n\tcd", ec::BlockUnindent, {}, "ab|\n\tcd"},
        {"block unindent selection", "^    ab\n\tcd\n  e|", ec::BlockUnindent, {}, "^ab\ncd\ne|"},
        {"upper case", "^ab|c", ec::UpperCase, {}, "^AB|c"},
        {"lower case word at caret", "x HE|LLO y", ec::LowerCase, {}, "x ^hello| y"},
        {"toggle case", "^aBc|", ec::ToggleCase, {}, "^AbC|"},
        {"title case", "^hello wORLD|", ec::TitleCase, {}, "^Hello World|"},
        {"match bracket", "|(a(b))", ec::MatchBracket, {}, "(a(b)|)"},
        {"match bracket back", "(a(b)|)", ec::MatchBracket, {}, "|(a(b))"},
        {"select word", "foo b|ar baz", ec::SelWord, {}, "foo ^bar| baz"},
        {"select line", "a\nb|c\nd", ec::SelLine, {}, "a\n^bc|\nd"},
        {"select all", "a|b", ec::SelectAll, {}, "^ab|"},
    };
    Editor e;
    // One editor serves all rows; the options are applied again and the state reloaded each time,
    // so nothing set by one row carries over to the next.
    for (const Case& c : cases) {
        EditorOptions o = plainOptions();
        o.options |= c.extra;
        e.applyOptions(o);
        setState(e, QString::fromUtf8(c.before));
        e.setInsertMode(!c.overwrite);
        e.execute(c.command, c.ch);
        EXPECT_EQ(state(e), QString::fromUtf8(c.after)) << c.name;
    }
}

TEST(EditorCommandsRun, CompositeCommandsUndoInOneStep) {
    // The after strings are unused here; each row only has to change the text and return to it
    // with one undo.
    const Case cases[] = {
        {"line break with indent and trim", "  ab  |", ec::LineBreak, {}, ""},
        {"block indent", "^a\nb\nc|", ec::BlockIndent, {}, ""},
        {"block unindent", "^  a\n  b|", ec::BlockUnindent, {}, ""},
        {"tab", "ab|", ec::Tab, {}, ""},
        {"case", "^abc def|", ec::UpperCase, {}, ""},
    };
    Editor e;
    e.applyOptions(plainOptions());
    for (const Case& c : cases) {
        setState(e, QString::fromUtf8(c.before));
        const QByteArray before = e.utf8Bytes();
        e.execute(c.command, c.ch);
        ASSERT_NE(e.utf8Bytes(), before) << c.name;
        e.undo();
        EXPECT_EQ(e.utf8Bytes(), before) << c.name;
        // Having nothing left to undo after one undo shows the command was a single step, which
        // relies on the load in setState leaving no undo history.
        EXPECT_FALSE(e.canUndo()) << c.name;
    }
    setState(e, "x|");
    const QString typed = QStringLiteral("hello");
    // ec::String takes its text through the third argument, not through the character.
    e.execute(ec::String, {}, &typed);
    EXPECT_EQ(state(e), QStringLiteral("xhello|"));
    e.undo();
    EXPECT_EQ(state(e), QStringLiteral("x|"));
}

TEST(EditorCommandsRun, ColumnSelection) {
    Editor e;
    e.applyOptions(plainOptions());
    setState(e, "ab|cd\nabcd\nabcd");
    e.execute(ec::ColumnSelect);
    EXPECT_EQ(e.selectionMode(), SelectionMode::Column);
    e.execute(ec::SelDown);
    e.execute(ec::SelDown);
    e.execute(ec::SelRight);
    EXPECT_EQ(e.caretLine(), 3);
    EXPECT_EQ(e.caretColumn(), 4);
    EXPECT_EQ(e.selectedText(), QStringLiteral("c\nc\nc"));
    e.execute(ec::DeleteChar);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abd\nabd\nabd"));
    e.undo();
    EXPECT_EQ(e.utf8Bytes(), QByteArray("abcd\nabcd\nabcd"));

    // Past the end of short lines the block keeps its columns.
    setState(e, "abcd|\nab\nabcd");
    // Starting at column 5 of "abcd", the block keeps columns 4 to 5 across the short "ab" line,
    // which contributes an empty row.
    e.execute(ec::SelDown);
    e.execute(ec::SelDown);
    e.execute(ec::SelLeft);
    EXPECT_EQ(e.selectedText(), QStringLiteral("d\n\nd"));
    e.execute(ec::NormalSelect);
    e.execute(ec::Right);
    // After NormalSelect a plain move drops the selection.
    EXPECT_FALSE(e.hasSelection());
}

TEST(EditorCommandsRun, LineSelection) {
    Editor e;
    e.applyOptions(plainOptions());
    setState(e, "one\nt|wo\nthree\nfour");
    e.execute(ec::LineSelect);
    e.execute(ec::SelDown);
    // In line mode the selection covers whole lines, including the break after the last one.
    EXPECT_EQ(e.selectedText(), QStringLiteral("two\nthree\n"));
}

TEST(EditorCommandsRun, PositionsBookmarksAndHooks) {
    struct Recorder : EditorCommandHook {
        QList<int> seen;
        bool block = false;
        // Only Char is swallowed, and only while block is set; a handled command never reaches
        // afterCommand, which is why the blocked Char is missing from seen.
        void beforeCommand(int command, QChar, const void*, bool* handled) override {
            *handled = block && command == ec::Char;
        }
        void afterCommand(int command, QChar, const void*) override { seen.append(command); }
    } recorder;
    Editor e;
    e.addCommandHook(&recorder);
    e.loadUtf8("abc\ndef\nghi");
    const EditorPoint p{3, 2};
    e.execute(ec::GotoXY, {}, &p);
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.caretColumn(), 3);
    e.execute(ec::SetMarker0 + 4);
    e.execute(ec::EditorTop);
    e.execute(ec::GotoMarker0 + 4);
    EXPECT_EQ(e.caretLine(), 2);
    EXPECT_EQ(e.caretColumn(), 3);
    e.execute(ec::SetMarker0 + 4); // again on the same line: cleared
    EXPECT_FALSE(e.bookmark(4, nullptr, nullptr));
    const EditorPoint q{1, 3};
    // With a point argument the marker goes on the given line, 3, instead of the caret's line.
    e.execute(ec::SetMarker0 + 1, {}, &q);
    int line = 0;
    // bookmark accepts nullptr for an output that is not wanted.
    ASSERT_TRUE(e.bookmark(1, &line, nullptr));
    EXPECT_EQ(line, 3);

    recorder.block = true;
    e.execute(ec::Char, QChar('z'));
    EXPECT_FALSE(e.utf8Bytes().contains('z'));
    EXPECT_EQ(recorder.seen, (QList<int>{ec::GotoXY, ec::SetMarker0 + 4, ec::EditorTop, ec::GotoMarker0 + 4,
                                         ec::SetMarker0 + 4, ec::SetMarker0 + 1}));
    e.removeCommandHook(&recorder);
}

TEST(EditorCommandsRun, ClipboardAndModes) {
    Editor e;
    e.loadUtf8("copy me");
    e.selectRange(1, 1, 1, 5);
    e.execute(ec::Copy);
    // Copy goes to the system clipboard, so a QApplication must be running for this check.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copy"));
    e.execute(ec::EditorBottom);
    e.execute(ec::Paste);
    EXPECT_EQ(e.utf8Bytes(), QByteArray("copy mecopy"));
    e.execute(ec::ToggleMode);
    EXPECT_FALSE(e.insertMode());
    e.execute(ec::InsertMode);
    EXPECT_TRUE(e.insertMode());
    e.setReadOnly(true);
    e.execute(ec::Char, QChar('x'));
    e.execute(ec::DeleteLastChar);
    // In read-only mode, typing and deleting leave the bytes unchanged.
    EXPECT_EQ(e.utf8Bytes(), QByteArray("copy mecopy"));
}

} // namespace cm
