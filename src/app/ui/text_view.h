/*
 * Adapts one Editor to the DocumentView interface, so the shell's undo, clipboard, bookmark,
 * position, font and save commands reach a text document through the same calls as any other view.
 * The view holds only a pointer to an editor made elsewhere. setText replaces the whole content
 * and sets the line break that typing inserts from then on.
 */
#pragma once
// The text view of a document: the document view over cm::Editor.
#include "app/ui/document_view.h"
#include "platform/text/text_codec.h"

namespace cm {

class Editor;

class TextView : public DocumentView {
public:
    // The pointer is kept as given, without a check. No destructor is declared, so the view never
    // deletes its editor.
    explicit TextView(Editor* editor) : m_editor(editor) {}

    Editor* editor() const { return m_editor; }
    // New content: the text, with typing inserting the format's line break.
    void setText(const QByteArray& utf8, const TextFormat& format);

    QWidget* widget() override;
    void undo() override;
    void redo() override;
    void cut() override;
    void copy() override;
    void paste() override;
    void selectAll() override;
    bool canUndo() const override;
    bool canRedo() const override;
    bool hasSelection() const override;
    bool isReadOnly() const override;
    void setReadOnly(bool on) override;
    bool isModified() const override;
    ViewStatus status(const Document& document) const override;
    // True for every text view, whatever the editor holds.
    bool showsHighlighting() const override { return true; }
    void goToLine(int line) override;
    void stepFontSize(int delta, FontSizes& sizes) const override;
    SaveRequest saveRequest(const Document& document) const override;
    void markSaved() override;
    void setBookmarkAtCaret(int index) override;
    bool hasBookmark(int index) const override;
    void goToBookmark(int index) override;
    void clearBookmarks() override;
    qint64 byteCount() const override;
    qint64 caretOffset() const override;
    bool goToOffset(qint64 offset) override;
    void recordPosition(PositionList& positions, const QString& fileName) const override;
    void restorePosition(const PositionList& positions, const QString& fileName) override;

private:
    // A read-only editor beeps instead of changing.
    bool refuseReadOnly() const;

    // The one piece of state; every member shown reaches the document only through this editor.
    Editor* m_editor;
};

} // namespace cm
