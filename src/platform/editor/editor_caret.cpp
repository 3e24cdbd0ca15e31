// Positions, caret, lines and selection of the editor, 1-based in characters.
#include "platform/editor/editor.h"

#include "platform/editor/editor_bookmarks.h"

namespace cm {

// ------------------------------------------------------------ positions

qint64 Editor::byteLength() const {
    // Length in bytes, not characters.
    return qint64(SendScintilla(SCI_GETLENGTH));
}

qint64 Editor::caretPosition() const {
    return qint64(SendScintilla(SCI_GETCURRENTPOS));
}

bool Editor::goToPosition(qint64 position) {
    // The end of the text (position equal to the length) is a valid target.
    if (position < 0 || position > byteLength())
        return false;
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
    return true;
}

// Maps a 1-based line and character column to a byte position; the line is clamped into the
// document and a column past the line end gives the line end.
qint64 Editor::positionOf(int line, int column) const {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    line = qBound(1, line, int(lines));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    if (column <= 1)
        return start;
    // POSITIONRELATIVE steps by characters, so multi-byte characters count as one column.
    const long pos = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), long(column - 1));
    // A result at or before the start, or beyond the line end, means the column lies past the text
    // of this line, so the line end is used.
    if (pos <= start || pos > end)
        return end;
    return pos;
}

void Editor::lineColumnOf(qint64 pos, int* line, int* column) const {
    const long l = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    if (line)
        *line = int(l) + 1;
    // The column is the number of characters from the line start to pos, plus one.
    if (column)
        *column = int(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), long(pos))) + 1;
}

int Editor::caretLine() const {
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)))) + 1;
}

int Editor::caretColumn() const {
    int column = 1;
    // The column of the caret's real position, before virtual space.
    lineColumnOf(SendScintilla(SCI_GETCURRENTPOS), nullptr, &column);
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    // Virtual space of the main selection counts too: a caret 2 cells past the end of "abc"
    // reports column 4 + 2 = 6.
    return column + int(SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main)));
}

void Editor::setCaret(int line, int column) {
    line = qBound(1, line, qMax(1, int(SendScintilla(SCI_GETLINECOUNT))));
    column = qMax(1, column);
    // positionOf stops at the line end, so reached below shows how far the text actually goes.
    const long pos = positionOf(line, column);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
    // Makes later up and down moves keep this horizontal spot.
    SendScintilla(SCI_CHOOSECARETX);
    int reached = 1;
    lineColumnOf(pos, nullptr, &reached);
    // With ScrollPastEol the missing columns become virtual space: column 10 on "abc" reaches 4,
    // leaving 6 virtual cells.
    if (reached < column && (m_options.options & EditorOption::ScrollPastEol)) {
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, long(column - reached));
        // The anchor gets the same virtual space so no selection opens between anchor and caret.
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, long(column - reached));
        SendScintilla(SCI_CHOOSECARETX);
        SendScintilla(SCI_SCROLLCARET);
    }
    syncStatus();
}

int Editor::lineCount() const {
    // An empty document has 0 lines here, while Scintilla reports 1.
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return 0;
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    const int last = int(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(length - 1)));
    // A text ending in a line break does not count the empty line after it: "a\n" is 2 lines to
    // Scintilla and 1 here.
    return (last == '\n' || last == '\r') ? lines - 1 : lines;
}

QString Editor::lineText(int line) const {
    // Out-of-range lines give an empty string; the result never includes the line-end characters.
    if (line < 1 || line > int(SendScintilla(SCI_GETLINECOUNT)))
        return {};
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    if (end <= start)
        return {};
    QByteArray bytes(end - start, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data() - 0);
    return QString::fromUtf8(bytes.constData(), end - start);
}

int Editor::lineLength(int line) const {
    if (line < 1 || line > int(SendScintilla(SCI_GETLINECOUNT)))
        return 0;
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    // Length in characters, not bytes, without the line end.
    return int(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), end));
}

int Editor::topLine() const {
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    // The first visible display line is mapped back to a document line, so folded or wrapped lines
    // above are accounted for.
    return int(SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible))) + 1;
}

void Editor::setTopLine(int line) {
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(qMax(0, line - 1)));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(visible));
}

int Editor::leftChar() const {
    // The width of "0" in the default style serves as the character cell width.
    const long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "0");
    // The horizontal scroll offset in cells, 1-based: an offset of 70 pixels with 7-pixel cells
    // gives 11.
    return int(SendScintilla(SCI_GETXOFFSET) / qMax(1L, width)) + 1;
}

int Editor::linesInWindow() const {
    return int(SendScintilla(SCI_LINESONSCREEN));
}

int Editor::charsInWindow() const {
    const long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "0");
    int margins = 0;
    // Margins 0 to 4 are summed and taken off the viewport width.
    for (int m = 0; m < 5; ++m)
        margins += int(SendScintilla(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(m)));
    // At least 1, even when the margins fill the view.
    return qMax(1, int((viewport()->width() - margins) / qMax(1L, width)));
}

// ------------------------------------------------------------- selection

bool Editor::hasSelection() const {
    // Non-zero from Scintilla means every selection is empty.
    return SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
}

QString Editor::selectedText() const {
    if (!hasSelection())
        return {};
    // Straight from Scintilla: QsciScintilla's own answer lags until the next repaint.
    const long size = SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    // The size is treated as including a terminator, so 1 or less means nothing selected and the
    // text is size - 1 bytes.
    if (size <= 1)
        return {};
    QByteArray bytes(size, '\0');
    SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(bytes.data()));
    QString text = QString::fromUtf8(bytes.constData(), size - 1);
    // A column block comes with a line break after its last line.
    if (SendScintilla(SCI_SELECTIONISRECTANGLE)) {
        // CRLF is tested first so exactly one line break is removed.
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
    }
    return text;
}

void Editor::selectRange(int anchorLine, int anchorColumn, int caretLine, int caretColumn) {
    const long anchor = positionOf(anchorLine, anchorColumn);
    const long caret = positionOf(caretLine, caretColumn);
    // Column mode uses a rectangular selection and adds virtual space wherever a requested column
    // lies beyond its line end.
    if (m_selectionMode == SelectionMode::Column) {
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
        int a = 1, c = 1;
        lineColumnOf(anchor, nullptr, &a);
        lineColumnOf(caret, nullptr, &c);
        // For example anchorColumn 8 on a 4-character line: positionOf gives the line end, a is 5,
        // and 3 virtual cells are added.
        if (a < anchorColumn)
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchorColumn - a));
        if (c < caretColumn)
            SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(caretColumn - c));
    } else {
        // A stream selection has no virtual space; columns past a line end were already clamped by
        // positionOf.
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    }
    SendScintilla(SCI_CHOOSECARETX);
    syncStatus();
}

void Editor::selectionBounds(int* startLine, int* startColumn, int* endLine, int* endColumn) const {
    lineColumnOf(SendScintilla(SCI_GETSELECTIONSTART), startLine, startColumn);
    lineColumnOf(SendScintilla(SCI_GETSELECTIONEND), endLine, endColumn);
}

void Editor::selectAllText() {
    SendScintilla(SCI_SETSEL, 0UL, SendScintilla(SCI_GETLENGTH));
    syncStatus();
}

void Editor::setSelectionMode(SelectionMode mode) {
    // Setting the same mode again emits no status change.
    if (m_selectionMode == mode)
        return;
    m_selectionMode = mode;
    // The mode is mirrored into the options as well as the current state.
    m_options.selectionMode = mode;
    emitStatus(StatusChange::Selection);
}

void Editor::replaceSelection(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_REPLACESEL, 0UL, bytes.constData());
    flushChanges();
    syncStatus();
}

void Editor::insertAtCaret(const QString& text) {
    {
        // The block closes before the hooks run, so the hooks see the text only after the whole
        // insertion.
        UndoBlock block(*this);
        replaceSelection(text);
    }
    // Iterating a copy keeps the loop intact if a hook adds or removes hooks while being called.
    const auto hooks = m_hooks;
    for (EditorCommandHook* hook : hooks)
        hook->textInserted(text);
}

void Editor::replaceRange(int startLine, int startColumn, int endLine, int endColumn, const QString& text) {
    const qint64 start = positionOf(startLine, startColumn);
    // An end before the start collapses to the start, so the text is simply inserted there.
    const qint64 end = qMax(start, positionOf(endLine, endColumn));
    const QByteArray bytes = text.toUtf8();
    {
        UndoBlock block(*this);
        SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(start), long(end));
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    flushChanges();
    syncStatus();
}

QString Editor::wordAt(int line, int column, int* start, int* end) const {
    const QString text = lineText(line);
    int i = qBound(0, column - 1, int(text.size()));
    auto isWord = [&text](int at) { return at >= 0 && at < text.size() && isSearchWordChar(text.at(at).unicode()); };
    // A column just after a word picks that word: in "foo bar", column 4 (the space) gives "foo".
    if (!isWord(i) && isWord(i - 1))
        --i;
    if (!isWord(i))
        return {};
    int from = i, to = i;
    while (isWord(from - 1))
        --from;
    while (isWord(to))
        ++to;
    if (start)
        *start = from + 1;
    // start and end are 1-based and end is exclusive: "foo" at the line start gives 1 and 4.
    if (end)
        *end = to + 1;
    return text.mid(from, to - from);
}

void Editor::replaceAllText(const QString& text) {
    // A read-only editor is left untouched.
    if (isReadOnly())
        return;
    const int line = caretLine();
    const int column = caretColumn();
    // Caret and bookmarks are saved first because replacing the whole text removes the markers and
    // moves the caret.
    const auto saved = m_bookmarks->snapshot();
    const QByteArray bytes = text.toUtf8();
    {
        UndoBlock block(*this);
        SendScintilla(SCI_TARGETWHOLEDOCUMENT);
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    m_bookmarks->restore(saved);
    // setCaret clamps the saved line into the new text.
    setCaret(line, column);
    flushChanges();
}

} // namespace cm
