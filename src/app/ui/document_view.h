#pragma once
// What the shell does with the view showing a document, whichever it is:
// the text editor or the hex editor. Every difference between the two lives
// in the two adapters (text_view.h, hex_view.h), not in the commands.
#include "platform/documents/document_files.h"

#include <QString>

class QWidget;

namespace cm {

class Document;
class PositionList;

// The editor font sizes of every document: the text views follow the
// template editor's font, the hex views share one size.
class FontSizes {
public:
    virtual ~FontSizes() = default;
    virtual int textFontSize() const = 0;
    virtual void setTextFontSize(int points) = 0;
    virtual void setHexFontSize(int points) = 0;
};

// The status-bar panels a view fills; the shell adds the file's dates.
struct ViewStatus {
    QString modified, caret, mode, wrap, hexInsert, hexCaret, encoding;
    // Empty: the size of the file on disk is shown.
    QString size;
};

class DocumentView {
public:
    virtual ~DocumentView() = default;

    virtual QWidget* widget() = 0;

    // Edit commands. A refused one beeps or says why; none changes a read-only view.
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void selectAll() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual bool hasSelection() const = 0;

    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual bool isModified() const = 0;

    virtual ViewStatus status(const Document& document) const = 0;
    // "&Increase Font Size" (+1) and "&Decrease Font Size" (-1) from this view,
    // within its smallest size (text 1, hex 2).
    virtual void stepFontSize(int delta, FontSizes& sizes) const = 0;
    // Puts the caret at the start of a 1-based line (the hex view has no lines).
    virtual void goToLine(int line) = 0;
    // The document's highlighter applies to this view (Save As offers its filter).
    virtual bool showsHighlighting() const = 0;

    // The write step's request for this content (text to encode, or raw bytes).
    virtual SaveRequest saveRequest(const Document& document) const = 0;
    // The file now holds the content.
    virtual void markSaved() = 0;

    // Bookmarks 0-9 (text: lines, hex: rows) and byte positions, as features see them.
    virtual void setBookmarkAtCaret(int index) = 0;
    virtual bool hasBookmark(int index) const = 0;
    virtual void goToBookmark(int index) = 0;
    virtual void clearBookmarks() = 0;
    virtual qint64 byteCount() const = 0;
    virtual qint64 caretOffset() const = 0;
    virtual bool goToOffset(qint64 offset) = 0;

    // Caret, read-only state and bookmarks remembered per file (the text view's).
    virtual void recordPosition(PositionList& positions, const QString& fileName) const = 0;
    virtual void restorePosition(const PositionList& positions, const QString& fileName) = 0;
};

} // namespace cm
