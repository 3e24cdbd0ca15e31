#pragma once
// The search engine's view of an editor's text.
#include "platform/editor/search_engine.h"

namespace cm {

class Editor;

class EditorSearchDocument : public SearchDocument {
public:
    explicit EditorSearchDocument(Editor& editor) : m_editor(editor) {}
    qint64 length() const override;
    const char* rangePointer(qint64 pos, qint64 len) override;
    char byteAt(qint64 pos) const override;
    qint64 selectionStart() const override;
    qint64 selectionEnd() const override;
    qint64 caret() const override;
    void setSelection(qint64 anchor, qint64 caret) override;
    void replaceRange(qint64 pos, qint64 len, const QByteArray& with) override;
    // As one undo step that keeps no copy of the text, where it can.
    void replaceEach(HitList hits, const QByteArray& with) override;
    void lineColumn(qint64 pos, int* line, int* column) const override;

private:
    Editor& m_editor;
    bool m_replacedSingly = false; // part of this run is in Scintilla's own history
};

} // namespace cm
