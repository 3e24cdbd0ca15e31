#include "platform/editor/editor.h"

#include "platform/editor/editor_bookmarks.h"
#include "platform/editor/editor_commands.h"
#include "platform/editor/editor_gutter.h"
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <QContextMenuEvent>
#include <QMenu>

namespace cm {

namespace {
constexpr int kCurrentLineIndicator = 8; // first container indicator
} // namespace

Editor::Editor(QWidget* parent)
    : QsciScintilla(parent), m_bookmarks(std::make_unique<EditorBookmarks>(*this)),
      m_gutter(std::make_unique<EditorGutter>(*this)) {
    setUtf8(true);
    // Every key goes through our own binding list.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    SendScintilla(SCI_CLEARALLCMDKEYS);
    SendScintilla(SCI_USEPOPUP, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1UL);
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(SC_EOL_LF));
    SendScintilla(SCI_INDICSETSTYLE, kCurrentLineIndicator, INDIC_TEXTFORE);

    // Only the "before" notifications: QScintilla's handling of the text
    // change notifications counts characters from the start of the document
    // each time, which makes typing in a 100 MB file crawl.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    connect(this, qOverload<int, int, const char*, int, int, int, int, int, int, int>(&QsciScintillaBase::SCN_MODIFIED),
            this, [this](int, int type, const char*, int, int, int, int, int, int, int) { onModified(type); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &Editor::onUpdateUi);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &Editor::recomputeModified);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, &Editor::recomputeModified);

    applyOptions(m_options);
}

Editor::~Editor() = default;

// ---------------------------------------------------------------- raw text

void Editor::loadUtf8(const QByteArray& utf8) {
    m_loading = true;
    const bool ro = SendScintilla(SCI_GETREADONLY) != 0;
    if (ro)
        SendScintilla(SCI_SETREADONLY, 0UL);
    m_bookmarks->clearAll();
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    if (!utf8.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), const_cast<char*>(utf8.constData()));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    if (ro)
        SendScintilla(SCI_SETREADONLY, 1UL);
    m_modified = false;
    m_modifiedBeyondUndo = false;
    m_savePointValid = true;
    m_changePending = false;
    m_loading = false;
    m_gutter->update();
    emitStatus(StatusChange::All);
}

QByteArray Editor::utf8Bytes() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length <= 0)
        return {};
    const char* p = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(p, length);
}

QString Editor::allText() const { return QString::fromUtf8(utf8Bytes()); }

bool Editor::isEmptyText() const { return SendScintilla(SCI_GETLENGTH) == 0; }

void Editor::setEolStyle(EolStyle style) {
    const int mode = style == EolStyle::CrLf ? SC_EOL_CRLF : style == EolStyle::Cr ? SC_EOL_CR : SC_EOL_LF;
    SendScintilla(SCI_SETEOLMODE, static_cast<unsigned long>(mode));
}

EolStyle Editor::eolStyle() const {
    switch (SendScintilla(SCI_GETEOLMODE)) {
    case SC_EOL_CRLF: return EolStyle::CrLf;
    case SC_EOL_CR: return EolStyle::Cr;
    default: return EolStyle::Lf;
    }
}

QString Editor::eolString() const {
    switch (eolStyle()) {
    case EolStyle::CrLf: return QStringLiteral("\r\n");
    case EolStyle::Cr: return QStringLiteral("\r");
    case EolStyle::Lf: break;
    }
    return QStringLiteral("\n");
}

// ---------------------------------------------------------- modified flag

void Editor::setDocModified(bool modified) {
    if (!modified) {
        // The caller says the text is what is on disk: that is the save point.
        SendScintilla(SCI_SETSAVEPOINT);
        m_savePointValid = true;
    }
    if (m_modified != modified) {
        m_modified = modified;
        emitStatus(StatusChange::Modified);
    }
}

void Editor::setModifiedBeyondUndo(bool value) {
    m_modifiedBeyondUndo = value;
    // Undoing back to the old save point no longer reaches the file's text.
    if (value)
        m_savePointValid = false;
}

void Editor::markSaved() {
    m_modifiedBeyondUndo = true;
    setDocModified(false);
}

void Editor::clearUndoHistory() {
    if (m_modified) {
        m_modifiedBeyondUndo = true;
        m_savePointValid = false;
    }
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    emitStatus(StatusChange::Modified);
}

void Editor::recomputeModified() {
    if (m_loading)
        return;
    bool modified;
    if (m_savePointValid && SendScintilla(SCI_GETMODIFY) == 0)
        modified = false;
    else if (SendScintilla(SCI_CANUNDO) == 0)
        modified = m_modifiedBeyondUndo;
    else
        modified = true;
    if (modified != m_modified) {
        m_modified = modified;
        emitStatus(StatusChange::Modified);
    }
}

void Editor::onModified(int type) {
    if (m_loading || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    if (SendScintilla(SCI_GETUNDOCOLLECTION) == 0)
        m_savePointValid = false; // a change the undo history does not know
    // The change happens after this notification: finish it when control
    // returns to us, or from the event loop for changes we did not start.
    if (!m_changePending) {
        m_changePending = true;
        QMetaObject::invokeMethod(this, &Editor::flushChanges, Qt::QueuedConnection);
    }
}

void Editor::flushChanges() {
    if (!m_changePending)
        return;
    m_changePending = false;
    recomputeModified();
    m_gutter->update();
    emit textEdited();
}

// ------------------------------------------------------------ positions

qint64 Editor::positionOf(int line, int column) const {
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    line = qBound(1, line, int(lines));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
    if (column <= 1)
        return start;
    const long pos = SendScintilla(SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), long(column - 1));
    if (pos <= start || pos > end)
        return end;
    return pos;
}

void Editor::lineColumnOf(qint64 pos, int* line, int* column) const {
    const long l = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l));
    if (line)
        *line = int(l) + 1;
    if (column)
        *column = int(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), long(pos))) + 1;
}

int Editor::caretLine() const {
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETCURRENTPOS)))) + 1;
}

int Editor::caretColumn() const {
    int column = 1;
    lineColumnOf(SendScintilla(SCI_GETCURRENTPOS), nullptr, &column);
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    return column + int(SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main)));
}

void Editor::setCaret(int line, int column) {
    line = qBound(1, line, qMax(1, int(SendScintilla(SCI_GETLINECOUNT))));
    column = qMax(1, column);
    const long pos = positionOf(line, column);
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos));
    SendScintilla(SCI_CHOOSECARETX);
    int reached = 1;
    lineColumnOf(pos, nullptr, &reached);
    if (reached < column && (m_options.options & EditorOption::ScrollPastEol)) {
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, long(column - reached));
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, long(column - reached));
        SendScintilla(SCI_CHOOSECARETX);
        SendScintilla(SCI_SCROLLCARET);
    }
    syncStatus();
}

int Editor::lineCount() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return 0;
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    const int last = int(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(length - 1)));
    return (last == '\n' || last == '\r') ? lines - 1 : lines;
}

QString Editor::lineText(int line) const {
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
    return int(SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), end));
}

int Editor::topLine() const {
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    return int(SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible))) + 1;
}

void Editor::setTopLine(int line) {
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(qMax(0, line - 1)));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(visible));
}

int Editor::leftChar() const {
    const long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "0");
    return int(SendScintilla(SCI_GETXOFFSET) / qMax(1L, width)) + 1;
}

int Editor::linesInWindow() const { return int(SendScintilla(SCI_LINESONSCREEN)); }

int Editor::charsInWindow() const {
    const long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_DEFAULT), "0");
    int margins = 0;
    for (int m = 0; m < 5; ++m)
        margins += int(SendScintilla(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(m)));
    return qMax(1, int((viewport()->width() - margins) / qMax(1L, width)));
}

// ------------------------------------------------------------- selection

bool Editor::hasSelection() const { return SendScintilla(SCI_GETSELECTIONEMPTY) == 0; }

QString Editor::selectedText() const {
    if (!hasSelection())
        return {};
    // Straight from Scintilla: QsciScintilla's own answer lags until the next repaint.
    const long size = SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(nullptr));
    if (size <= 1)
        return {};
    QByteArray bytes(size, '\0');
    SendScintilla(SCI_GETSELTEXT, 0UL, static_cast<void*>(bytes.data()));
    QString text = QString::fromUtf8(bytes.constData(), size - 1);
    // A column block comes with a line break after its last line.
    if (SendScintilla(SCI_SELECTIONISRECTANGLE)) {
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
    if (m_selectionMode == SelectionMode::Column) {
        SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
        int a = 1, c = 1;
        lineColumnOf(anchor, nullptr, &a);
        lineColumnOf(caret, nullptr, &c);
        if (a < anchorColumn)
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchorColumn - a));
        if (c < caretColumn)
            SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(caretColumn - c));
    } else {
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
    if (m_selectionMode == mode)
        return;
    m_selectionMode = mode;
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
    UndoBlock block(*this);
    replaceSelection(text);
}

void Editor::replaceRange(int startLine, int startColumn, int endLine, int endColumn, const QString& text) {
    const qint64 start = positionOf(startLine, startColumn);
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
    if (end)
        *end = to + 1;
    return text.mid(from, to - from);
}

void Editor::replaceAllText(const QString& text) {
    if (isReadOnly())
        return;
    const int line = caretLine();
    const int column = caretColumn();
    const auto saved = m_bookmarks->snapshot();
    const QByteArray bytes = text.toUtf8();
    {
        UndoBlock block(*this);
        SendScintilla(SCI_TARGETWHOLEDOCUMENT);
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    }
    m_bookmarks->restore(saved);
    setCaret(line, column);
    flushChanges();
}

// ------------------------------------------------------------------ undo

bool Editor::canUndo() const { return SendScintilla(SCI_CANUNDO) != 0; }
bool Editor::canRedo() const { return SendScintilla(SCI_CANREDO) != 0; }

void Editor::undo() {
    QsciScintilla::undo();
    flushChanges();
    recomputeModified();
    syncStatus();
}

void Editor::cut() {
    QsciScintilla::cut();
    flushChanges();
    syncStatus();
}

void Editor::paste() {
    QsciScintilla::paste();
    flushChanges();
    syncStatus();
}

void Editor::redo() {
    QsciScintilla::redo();
    flushChanges();
    recomputeModified();
    syncStatus();
}

void Editor::beginUndoBlock() {
    if (m_undoDepth++ == 0)
        SendScintilla(SCI_BEGINUNDOACTION);
}

void Editor::endUndoBlock() {
    if (m_undoDepth > 0 && --m_undoDepth == 0) {
        SendScintilla(SCI_ENDUNDOACTION);
        flushChanges();
    }
}

void Editor::beginBulkUpdate() {
    if (m_bulkDepth++ == 0)
        setUpdatesEnabled(false);
}

void Editor::endBulkUpdate() {
    if (m_bulkDepth > 0 && --m_bulkDepth == 0) {
        setUpdatesEnabled(true);
        m_gutter->update();
        viewport()->update();
    }
}

UndoBlock::UndoBlock(Editor& editor) : m_editor(editor) { m_editor.beginUndoBlock(); }
UndoBlock::~UndoBlock() { m_editor.endUndoBlock(); }
BulkUpdate::BulkUpdate(Editor& editor) : m_editor(editor) { m_editor.beginBulkUpdate(); }
BulkUpdate::~BulkUpdate() { m_editor.endBulkUpdate(); }

// ----------------------------------------------------------------- modes

bool Editor::isReadOnly() const { return SendScintilla(SCI_GETREADONLY) != 0; }

void Editor::setReadOnly(bool readOnly) {
    if (readOnly == isReadOnly())
        return;
    QsciScintilla::setReadOnly(readOnly);
    m_options.readOnly = readOnly;
    emitStatus(StatusChange::ReadOnly);
}

bool Editor::insertMode() const { return SendScintilla(SCI_GETOVERTYPE) == 0; }

void Editor::setInsertMode(bool insert) {
    if (insert == insertMode())
        return;
    SendScintilla(SCI_SETOVERTYPE, static_cast<unsigned long>(!insert));
    m_options.insertMode = insert;
    applyCaretShape();
    emitStatus(StatusChange::InsertMode);
}

bool Editor::wordWrap() const { return SendScintilla(SCI_GETWRAPMODE) != SC_WRAP_NONE; }

void Editor::setWordWrap(bool on) {
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(on ? SC_WRAP_WORD : SC_WRAP_NONE));
}

// ------------------------------------------------------------- bookmarks

bool Editor::bookmark(int index, int* line, int* column) const { return m_bookmarks->get(index, line, column); }
void Editor::setBookmark(int index, int line, int column) {
    m_bookmarks->set(index, line, column);
    emit bookmarkPlaced(index);
}
void Editor::clearBookmark(int index) { m_bookmarks->clear(index); }
void Editor::clearAllBookmarks() { m_bookmarks->clearAll(); }
QList<int> Editor::bookmarkLines() const { return m_bookmarks->lines(); }
void Editor::setBookmarkImages(const QList<QPixmap>& images) { m_bookmarks->setImages(images); }

void Editor::toggleBookmark(int index) {
    int line = 0, column = 0;
    if (m_bookmarks->get(index, &line, &column) && line == caretLine())
        clearBookmark(index);
    else
        setBookmark(index, caretLine(), caretColumn());
}

bool Editor::gotoBookmark(int index) {
    int line = 0, column = 0;
    if (!m_bookmarks->get(index, &line, &column))
        return false;
    setCaret(line, column);
    ensureCursorVisible();
    return true;
}

// ----------------------------------------------------------- attachments

void Editor::setHighlighterAdapter(QsciLexer* lexer) {
    m_lexer = lexer;
    setLexer(lexer);
    applyStyles();
}

QsciLexer* Editor::highlighterAdapter() const { return m_lexer; }

void Editor::setContextMenu(QMenu* menu) { m_contextMenu = menu; }

void Editor::contextMenuEvent(QContextMenuEvent* e) {
    if (m_contextMenu)
        m_contextMenu->popup(e->globalPos());
    e->accept();
}

void Editor::setCurrentLineColors(QColor fg, QColor bg) {
    m_currentLineFg = fg;
    m_currentLineBg = bg;
    setCurrentLineHighlight(fg.isValid() || bg.isValid());
}

void Editor::setCurrentLineHighlight(bool on) {
    m_currentLineOn = on;
    SendScintilla(SCI_SETCARETLINEVISIBLE, static_cast<unsigned long>(on && m_currentLineBg.isValid()));
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
    if (m_currentLineBg.isValid())
        SendScintilla(SCI_SETCARETLINEBACK, m_currentLineBg);
    if (m_currentLineFg.isValid())
        SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(kCurrentLineIndicator), m_currentLineFg);
    m_highlightedLine = -1;
    updateCurrentLine();
}

void Editor::updateCurrentLine() {
    const int line = m_currentLineOn && m_currentLineFg.isValid() ? caretLine() : -1;
    if (line == m_highlightedLine)
        return;
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kCurrentLineIndicator));
    auto range = [this](int l, long* start, long* length) {
        *start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(l - 1));
        *length = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(l - 1)) - *start;
    };
    long start = 0, length = 0;
    if (m_highlightedLine > 0 && m_highlightedLine <= int(SendScintilla(SCI_GETLINECOUNT))) {
        range(m_highlightedLine, &start, &length);
        SendScintilla(SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), length);
    }
    m_highlightedLine = line;
    if (line > 0) {
        range(line, &start, &length);
        if (length > 0)
            SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), length);
    }
}

// ---------------------------------------------------------------- status

void Editor::emitStatus(StatusChanges changes) {
    if (changes & StatusChange::All) {
        m_lastLine = caretLine();
        m_lastColumn = caretColumn();
        m_lastTop = topLine();
        m_lastLeft = leftChar();
        m_lastSelStart = SendScintilla(SCI_GETSELECTIONSTART);
        m_lastSelEnd = SendScintilla(SCI_GETSELECTIONEND);
        updateCurrentLine();
    }
    emit statusChanged(changes);
}

void Editor::onUpdateUi(int) {
    StatusChanges changes;
    const int line = caretLine();
    const int column = caretColumn();
    const int top = topLine();
    const int left = leftChar();
    const qint64 selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const qint64 selEnd = SendScintilla(SCI_GETSELECTIONEND);
    if (line != m_lastLine)
        changes |= StatusChange::CaretY;
    if (column != m_lastColumn)
        changes |= StatusChange::CaretX;
    if (top != m_lastTop)
        changes |= StatusChange::TopLine;
    if (left != m_lastLeft)
        changes |= StatusChange::LeftChar;
    if (selStart != m_lastSelStart || selEnd != m_lastSelEnd)
        changes |= StatusChange::Selection;
    m_lastLine = line;
    m_lastColumn = column;
    m_lastTop = top;
    m_lastLeft = left;
    m_lastSelStart = selStart;
    m_lastSelEnd = selEnd;
    if (changes & StatusChange::CaretY)
        updateCurrentLine();
    if (changes & (StatusChange::TopLine))
        m_gutter->update();
    if (changes)
        emit statusChanged(changes);
}

// ----------------------------------------------------------------- hooks

void Editor::addCommandHook(EditorCommandHook* hook) {
    if (hook && !m_hooks.contains(hook))
        m_hooks.append(hook);
}

void Editor::removeCommandHook(EditorCommandHook* hook) { m_hooks.removeAll(hook); }

bool Editor::runHooksBefore(int command, QChar ch, const void* data) {
    bool handled = false;
    const auto hooks = m_hooks;
    for (EditorCommandHook* hook : hooks) {
        hook->beforeCommand(command, ch, data, &handled);
        if (handled)
            return true;
    }
    return false;
}

void Editor::runHooksAfter(int command, QChar ch, const void* data) {
    const auto hooks = m_hooks;
    for (EditorCommandHook* hook : hooks)
        hook->afterCommand(command, ch, data);
}

} // namespace cm
