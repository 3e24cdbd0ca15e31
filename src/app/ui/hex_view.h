/*
 * Declares HexView, the DocumentView that adapts a HexEdit control received in the constructor.
 * Operations the hex control does not support are defined inline as empty bodies or constant
 * results, so callers can treat both views alike.
 */
#pragma once
// The hex view of a document: the document view over HexEdit.
#include "app/ui/document_view.h"

namespace cm {

class HexEdit;

class HexView : public DocumentView {
public:
    explicit HexView(HexEdit* hex) : m_hex(hex) {}

    HexEdit* hexEdit() const { return m_hex; }

    QWidget* widget() override;
    void undo() override;
    void redo() override;
    void cut() override;
    void copy() override;
    void paste() override;
    // Select all, going to a line and position memory do nothing in hex mode.
    void selectAll() override {}
    bool canUndo() const override;
    bool canRedo() const override { return false; }
    bool hasSelection() const override;
    bool isReadOnly() const override;
    void setReadOnly(bool on) override;
    bool isModified() const override;
    ViewStatus status(const Document& document) const override;
    // Hex documents never show syntax highlighting.
    bool showsHighlighting() const override { return false; }
    void goToLine(int) override {}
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
    // Positions are remembered for the text view only.
    void recordPosition(PositionList&, const QString&) const override {}
    void restorePosition(const PositionList&, const QString&) override {}

private:
    // Set once in the constructor and dereferenced without a null check in every method, so the
    // view must be built with a valid control.
    HexEdit* m_hex;
};

} // namespace cm
