#pragma once
// The editing logic of the line-coloured view, free of any widget: caret
// and selection as linear offsets, typing, deleting, inserting text, the
// keys, dragging the selection, and the 100-step undo history.
#include "compare/core/code_lines.h"

#include <QPoint>
#include <QString>

#include <climits>
#include <functional>
#include <vector>

namespace cm {

struct TUndoItem {
    enum : uint8_t { Typed = 0, Deleted = 1, SelectionDeleted = 2, Inserted = 3 };
    uint8_t Action = Typed;
    QPoint CaretBefore;
    int CaretPosBefore = 0;
    int AnchorBefore = 0;
    QPoint CaretAfter;
    int SelStartAfter = 0;
    int CaretPosAfter = 0;
    QString DeletedText;  // a joined line break is "\r"
    QString InsertedText; // typed char; 7 or 8 for the deleting key; inserted text
    // An insertion that replaced the selection deleted just before it as
    // part of the same command (paste over a selection, drag-move): undo
    // and redo take the two together.
    bool PairedWithPrevious = false;
};

enum class EditKey { PageUp, PageDown, Home, End, Left, Right, Up, Down, Delete };

class CodeEditCore {
public:
    static constexpr int MaxUndo = 100;
    static constexpr int PreferredEnd = INT_MAX; // End keeps the caret at line ends

    CodeEditCore();
    CodeEditCore(const CodeEditCore&) = delete;
    CodeEditCore& operator=(const CodeEditCore&) = delete;

    TLines Lines;
    bool ReadOnly = false;

    ColorRef Color() const { return color_; }
    // Lines still showing the old default colour follow the new one.
    void SetColor(ColorRef color);

    QPoint CaretPt() const { return caret_; }
    int CaretPos() const { return caretPos_; }
    int SelAnchor() const { return anchor_; }
    int SelStart() const { return std::min(anchor_, caretPos_); }
    int SelLength() const { return std::abs(anchor_ - caretPos_); }
    bool HasSelection() const { return anchor_ != caretPos_; }
    void SetSelStart(int pos);
    void SetSelLength(int length);
    void SelectAll();
    QString SelText() const;

    int PointToPos(QPoint pt) const;
    QPoint PosToPoint(int pos) const;

    // Moves the caret (limited to the text); collapse drops the selection.
    void SetCaretPt(QPoint pt, bool collapse = true);
    // Places anchor and caret directly (caret at PosToPoint(caretPos)).
    void SetSelection(int anchor, int caretPos);

    void ProcessChar(char16_t key);
    void InsertText(const QString& text);
    void DeleteSelection();
    void HandleKey(EditKey key, bool shift, bool ctrl, int visibleLines);
    // Selects the run of ASCII letters and digits under pt.
    void SelectWordAt(QPoint pt);
    // Moves the selected text to dropPos (an offset); a drop inside the
    // selection does nothing. The moved text stays selected.
    void MoveSelectionTo(int dropPos);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty() && undoIndex_ > 0; }
    bool CanRedo() const { return !undo_.empty() && undoIndex_ < int(undo_.size()); }
    void ClearUndo();
    int UndoCount() const { return int(undo_.size()); }

    // Host hooks (the widget): scroll the caret into view, caret moved,
    // selection or caret point changed as notified.
    std::function<void()> OnScrollCaretIntoView;
    std::function<void()> OnCaretMoved;
    std::function<void()> OnSelectionChange;
    std::function<void()> OnCaretPtChange;

private:
    void updateCaret(bool collapse);
    void notify();
    void record(TUndoItem item);
    void scrollIntoView();
    QString lineText(int y) const { return Lines.Strings(y); }
    int lineLen(int y) const { return Lines.GetLineObj(y).LineLen; }
    void insertTextImpl(const QString& text, bool paired);
    void replay(const TUndoItem& item, bool undo);

    ColorRef color_ = 0xFFFFFF;
    QPoint caret_;
    int caretPos_ = 0;
    int anchor_ = 0;
    int preferredX_ = 0;
    std::vector<TUndoItem> undo_;
    int undoIndex_ = 0;
    bool replaying_ = false;
    int notifiedAnchor_ = 0, notifiedCaretPos_ = 0;
    QPoint notifiedCaret_;
};

} // namespace cm
