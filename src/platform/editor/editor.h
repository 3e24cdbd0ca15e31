#pragma once
// The program's text editor control: a thin class over QsciScintilla.
// Lines and columns are 1-based and count characters. Collaborators live
// in their own files: bookmarks, key handling, command execution, options.
#include <Qsci/qsciscintilla.h>
#include <QByteArrayView>
#include <QColor>
#include <QPointer>
#include <functional>
#include <memory>
#include "platform/editor/content_changes.h"
#include "platform/editor/editor_options.h"
#include "platform/editor/editor_slots.h"
#include "platform/editor/editor_types.h"
#include "platform/editor/search_engine.h"
#include "platform/editor/status_changes.h"
#include "platform/editor/undo_block.h"

#include <Qsci/qscilexer.h>
#include <QMenu>

namespace cm {

class EditorBookmarks;
class EditorGutter;
class EditorCaretPainter;
class EditorReplaceHistory;
class EditorSearchDocument;

// Hooks around every command that passes through Editor::execute().
// A hook may set *handled in before() to stop the command.
class EditorCommandHook {
public:
    virtual ~EditorCommandHook() = default;
    virtual void beforeCommand(int command, QChar ch, const void* data, bool* handled) {}
    virtual void afterCommand(int command, QChar ch, const void* data) {}
    // Every key before the binding list sees it (the recorder's own
    // record/play keys); true takes the key, nothing is executed.
    virtual bool keyPressed(int keyCombination) { return false; }
    // insertAtCaret() put this text in, outside the command table.
    virtual void textInserted(const QString& text) {}
};

// Data of the position commands (ecGotoXY, ecSelGotoXY, ecSetMarkerN):
// column and line, 1-based.
struct EditorPoint {
    int column = 1;
    int line = 1;
};

class Editor : public QsciScintilla {
    Q_OBJECT
public:
    explicit Editor(QWidget* parent = nullptr);
    ~Editor() override;

    // --- raw text ------------------------------------------------------
    // Replaces the document with these bytes, kept exactly (line ends, NULs);
    // empties undo; not modified; ModifiedBeyondUndo false.
    void loadUtf8(const QByteArray& utf8);
    // The same for size bytes given a piece at a time (nextPiece returns an
    // empty piece at the end), so that the caller need not hold them whole.
    void loadUtf8(qint64 size, const std::function<QByteArrayView()>& nextPiece);
    QByteArray utf8Bytes() const;
    // The line break that typing and commands insert.
    void setEolStyle(EolStyle style);
    EolStyle eolStyle() const;
    QString eolString() const;
    QString allText() const;
    bool isEmptyText() const;

    // --- modified flag -------------------------------------------------
    bool isDocModified() const { return m_modified; }
    void setDocModified(bool modified);
    bool modifiedBeyondUndo() const { return m_modifiedBeyondUndo; }
    void setModifiedBeyondUndo(bool value);
    // After a successful save: not modified, ModifiedBeyondUndo true.
    void markSaved();
    // Empties undo and redo; the modified flag stays as it is.
    void clearUndoHistory();

    // --- caret and selection (1-based, characters) ---------------------
    int caretLine() const;
    int caretColumn() const;
    void setCaret(int line, int column);
    // Lines of the text; a trailing line break does not start another line.
    int lineCount() const;
    QString lineText(int line) const;
    // Number of characters of a line (without its line break).
    int lineLength(int line) const;
    int topLine() const;
    void setTopLine(int line);
    int leftChar() const;
    int linesInWindow() const;
    int charsInWindow() const;

    bool hasSelection() const;
    QString selectedText() const;
    // Selection as anchor and caret (line, column).
    void selectRange(int anchorLine, int anchorColumn, int caretLine, int caretColumn);
    void selectionBounds(int* startLine, int* startColumn, int* endLine, int* endColumn) const;
    void selectAllText();
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode);
    // Replaces the selection (or inserts at the caret without a selection).
    void replaceSelection(const QString& text);
    // One undo step; replaces the selection or inserts at the caret, never
    // overwriting in overwrite mode.
    void insertAtCaret(const QString& text);
    // Replaces a range (1-based, end exclusive) as one undo step, without
    // retyping: overwrite mode plays no part.
    void replaceRange(int startLine, int startColumn, int endLine, int endColumn, const QString& text);
    // The run of word characters (letters, digits, '_') at or just before a
    // position; empty when there is none. Columns of the run in *start, *end (end exclusive).
    QString wordAt(int line, int column, int* start = nullptr, int* end = nullptr) const;
    // Replaces the whole text as one undo step; bookmarks keep their lines
    // and the caret its line and column, as far as the new text reaches.
    void replaceAllText(const QString& text);

    // --- undo ----------------------------------------------------------
    bool canUndo() const;
    bool canRedo() const;
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void beginUndoBlock();
    void endUndoBlock();
    void beginBulkUpdate();
    void endBulkUpdate();
    int maxUndo() const { return m_options.maxUndo; }

    // --- modes ---------------------------------------------------------
    bool isReadOnly() const;
    void setReadOnly(bool readOnly) override;
    bool insertMode() const;
    void setInsertMode(bool insert);
    bool wordWrap() const;
    void setWordWrap(bool on);

    // --- bookmarks 0-9 -------------------------------------------------
    bool bookmark(int index, int* line, int* column) const;
    void setBookmark(int index, int line, int column);
    void clearBookmark(int index);
    void clearAllBookmarks();
    // Sets the bookmark at the caret, or clears it when it is already on the caret line.
    void toggleBookmark(int index);
    bool gotoBookmark(int index);
    // Lines (1-based) that carry a bookmark, for next/previous.
    QList<int> bookmarkLines() const;
    // The program's own images for bookmarks 0-9; an empty list gives the built-in numbered ones.
    void setBookmarkImages(const QList<QPixmap>& images);

    // A margin, marker or indicator number of a feature's own, the same for
    // the same owner every time; -1 when none is left. The gutter and the
    // template's options leave them alone.
    int allocateMargin(const QString& owner);
    int allocateMarker(const QString& owner) { return m_slots.allocate(EditorSlots::Kind::Marker, owner); }
    int allocateIndicator(const QString& owner) { return m_slots.allocate(EditorSlots::Kind::Indicator, owner); }
    const EditorSlots& reservedSlots() const { return m_slots; }

    // --- attachments ---------------------------------------------------
    void setHighlighterAdapter(QsciLexer* lexer);
    QsciLexer* highlighterAdapter() const;
    void setContextMenu(QMenu* menu);
    QMenu* contextMenuForEditor() const { return m_contextMenu; }
    void setCurrentLineColors(QColor fg, QColor bg);
    void setCurrentLineHighlight(bool on);

    // --- options -------------------------------------------------------
    EditorOptions options() const { return m_options; }
    void applyOptions(const EditorOptions& options);
    const KeyBindings& keyBindings() const { return m_options.keystrokes; }
    void setKeyBindings(const KeyBindings& bindings);

    // --- commands ------------------------------------------------------
    // Runs one editor command (codes of editor_commands.h). ch is the typed
    // character of ecChar; data points at an EditorPoint for the position
    // commands, at a QString for ecString and ecImeStr.
    void execute(int command, QChar ch = QChar(), const void* data = nullptr);
    void addCommandHook(EditorCommandHook* hook);
    void removeCommandHook(EditorCommandHook* hook);

    // --- search ----------------------------------------------------------
    // Find or replace as the options say (see search_engine.h); returns the
    // number of occurrences found. A replace run is one undo step.
    int searchReplace(const QString& search, const QString& replace, SearchOptions options);
    int searchReplace(const QString& search, const QString& replace, SearchOptions options,
                      const ReplacePrompt& prompt);
    // Asked per occurrence by replace runs with the Prompt option.
    void setReplacePrompt(ReplacePrompt prompt) { m_replacePrompt = std::move(prompt); }

    // Scintilla position of a line and column (1-based); clamped to the text.
    qint64 positionOf(int line, int column) const;
    void lineColumnOf(qint64 pos, int* line, int* column) const;
    // The text's length in bytes, the caret's byte position, and moving the
    // caret to one (false, and nothing moves, outside the text).
    qint64 byteLength() const;
    qint64 caretPosition() const;
    bool goToPosition(qint64 position);
    // Sets bookmark index (0-9) at the caret.
    void setBookmarkAtCaret(int index) { setBookmark(index, caretLine(), caretColumn()); }

signals:
    void statusChanged(cm::StatusChanges changes);
    // After every text change: at once for the editor's own operations and
    // commands, from the event loop for changes made by the mouse.
    void textEdited();
    // The edits since the last textEdited(), merged (not sent while loading).
    void contentChanged(const QList<cm::ContentChange>& changes);
    // A bookmark was set (index 0-9), for the program's own image choice.
    void bookmarkPlaced(int index);
    // A command the editor does not carry out itself (ecContextHelp,
    // ecAutoCompletion, codes from ecUserFirst on): the program's to run.
    void userCommand(int command);
    // Files dropped on the editor (with the drop-files option).
    void filesDropped(const QList<QUrl>& urls);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class EditorCommands;
    friend class EditorGutter;
    friend class EditorReplaceHistory;
    friend class EditorSearchDocument;
    void onModified(int type, qint64 position, const char* text, qint64 length, long token);
    void flushChanges();
    // Reports caret, selection and scroll changes now rather than at the next repaint.
    void syncStatus() { onUpdateUi(0); }
    void onUpdateUi(int updated);
    void recomputeModified();
    void emitStatus(StatusChanges changes);
    void updateCurrentLine();
    void typeText(const QString& text);
    void applyCaretShape();
    void applyStyles();
    bool runHooksBefore(int command, QChar ch, const void* data);
    void runHooksAfter(int command, QChar ch, const void* data);

    EditorOptions m_options;
    std::unique_ptr<EditorBookmarks> m_bookmarks;
    std::unique_ptr<EditorGutter> m_gutter;
    std::unique_ptr<EditorCaretPainter> m_caretPainter;
    std::unique_ptr<EditorReplaceHistory> m_replaceHistory;
    QPointer<QMenu> m_contextMenu;
    QPointer<QsciLexer> m_lexer;
    QList<EditorCommandHook*> m_hooks;
    ReplacePrompt m_replacePrompt;
    SelectionMode m_selectionMode = SelectionMode::Normal;
    bool m_modified = false;
    bool m_modifiedBeyondUndo = false;
    bool m_savePointValid = true;
    bool m_loading = false;
    bool m_changePending = false;
    ContentChanges m_contentChanges;
    EditorSlots m_slots;
    int m_undoDepth = 0;
    int m_bulkDepth = 0;
    int m_pendingKey = 0; // first stroke of a two-stroke binding
    // Last reported status, to tell what changed.
    int m_lastLine = -1, m_lastColumn = -1, m_lastTop = -1, m_lastLeft = -1;
    bool m_lastHadSelection = false;
    qint64 m_lastSelStart = -1, m_lastSelEnd = -1;
    bool m_currentLineOn = false;
    int m_highlightedLine = -1;
    QColor m_currentLineFg = Qt::black, m_currentLineBg = Qt::yellow;
    struct LineSelection {
        qint64 anchor = -1, caret = -1, start = -1, end = -1;
    } m_lineSel; // the real anchor and caret behind a line-mode selection
};

} // namespace cm
