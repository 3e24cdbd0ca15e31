#pragma once
// RAII scopes over an editor: everything done inside an UndoBlock is one
// undo step (blocks nest); inside a BulkUpdate the editor does not repaint.

namespace cm {

class Editor;

class UndoBlock {
public:
    explicit UndoBlock(Editor& editor);
    ~UndoBlock();
    UndoBlock(const UndoBlock&) = delete;
    UndoBlock& operator=(const UndoBlock&) = delete;

private:
    Editor& m_editor;
};

class BulkUpdate {
public:
    explicit BulkUpdate(Editor& editor);
    ~BulkUpdate();
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

private:
    Editor& m_editor;
};

} // namespace cm
