/*
 * Keeps the text, caret, selection and undo history of a line-based editor on top of the Lines
 * list, leaving drawing to the view, which learns of changes through the callbacks. The caret is
 * held both as a point (column, line) and as an absolute position. Every move ends in updateCaret,
 * which clamps the point, recomputes the position and fires the notifications. Edits go through
 * ProcessChar, DeleteSelection and insertTextImpl, which record undo items; Undo and Redo replay
 * those items through the same three paths with recording switched off.
 */
#include "compare/core/code_edit_core.h"

#include <QRegularExpression>

namespace cm {

CodeEditCore::CodeEditCore() {
    Lines.DefaultColor = color_;
    // Assigning new text empties the undo history, because recorded positions would no longer
    // match it. Clearing the text resets caret and selection to the start.
    Lines.OnAssigning = [this] { ClearUndo(); };
    Lines.OnCleared = [this] {
        caret_ = {};
        caretPos_ = anchor_ = 0;
    };
}

void CodeEditCore::SetColor(ColorRef color) {
    if (color == color_)
        return;
    // Lines whose background still equals the old default follow the change; lines given another
    // colour keep it.
    for (int i = 0; i < Lines.Count(); ++i) {
        TLineObj& obj = Lines.GetLineObj(i);
        if (obj.BackColor == color_)
            obj.BackColor = color;
    }
    color_ = color;
    Lines.DefaultColor = color;
}

int CodeEditCore::PointToPos(QPoint pt) const {
    if (Lines.Count() == 0)
        return 0;
    // Only the line is clamped: x is added to the line's start as given, so a column past the line
    // end yields a position beyond that line.
    const int y = std::clamp(pt.y(), 0, Lines.Count() - 1);
    return Lines.GetLineObj(y).LinePos + pt.x();
}

QPoint CodeEditCore::PosToPoint(int pos) const {
    const int count = Lines.Count();
    if (count == 0)
        return {0, 0};
    int lo = 0, hi = count - 1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        if (pos < Lines.GetLineObj(mid).LinePos)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    const int y = std::max(0, lo - 1);
    const TLineObj& obj = Lines.GetLineObj(y);
    return {std::clamp(pos - obj.LinePos, 0, obj.LineLen), y};
}

// Every caret move ends here. The point is clamped into the text and the absolute position rebuilt
// from it; with collapse, the anchor joins the caret so no selection remains.
void CodeEditCore::updateCaret(bool collapse) {
    const int count = Lines.Count();
    if (count == 0) {
        caret_ = {0, 0};
    } else {
        caret_.setY(std::clamp(caret_.y(), 0, count - 1));
        caret_.setX(std::clamp(caret_.x(), 0, lineLen(caret_.y())));
    }
    caretPos_ = PointToPos(caret_);
    if (collapse)
        anchor_ = caretPos_;
    if (OnCaretMoved)
        OnCaretMoved();
    notify();
}

void CodeEditCore::notify() {
    // A selection change is reported only when anchor or caret moved and a selection exists now or
    // existed at the last report. Plain caret moves with no selection stay silent, and the
    // remembered pair changes only when the callback fires.
    if ((anchor_ != notifiedAnchor_ || caretPos_ != notifiedCaretPos_) &&
        (HasSelection() || notifiedAnchor_ != notifiedCaretPos_)) {
        notifiedAnchor_ = anchor_;
        notifiedCaretPos_ = caretPos_;
        if (OnSelectionChange)
            OnSelectionChange();
    }
    if (caret_ != notifiedCaret_) {
        notifiedCaret_ = caret_;
        if (OnCaretPtChange)
            OnCaretPtChange();
    }
}

void CodeEditCore::scrollIntoView() {
    if (OnScrollCaretIntoView)
        OnScrollCaretIntoView();
}

void CodeEditCore::SetCaretPt(QPoint pt, bool collapse) {
    caret_ = pt;
    updateCaret(collapse);
    scrollIntoView();
}

void CodeEditCore::SetSelection(int anchor, int caretPos) {
    caret_ = PosToPoint(caretPos);
    updateCaret(false);
    // The anchor is set after updateCaret has already notified, so this second notify is what
    // reports it.
    anchor_ = std::clamp(anchor, 0, std::max(0, Lines.EndPos() - 2));
    notify();
}

void CodeEditCore::SetSelStart(int pos) {
    anchor_ = pos;
    caret_ = PosToPoint(pos);
    updateCaret(false);
}

void CodeEditCore::SetSelLength(int length) {
    const int start = SelStart();
    anchor_ = start;
    // The current start becomes the anchor and the caret goes length positions after it.
    caret_ = PosToPoint(start + length);
    updateCaret(false);
}

void CodeEditCore::SelectAll() {
    if (Lines.Count() == 0)
        return;
    anchor_ = 0;
    caret_ = {lineLen(Lines.Count() - 1), Lines.Count() - 1};
    updateCaret(false);
}

// Lines are joined with CRLF, so a selection running from mid-line into the next line comes back
// as the first line's tail, "\r\n", and the second line's head.
QString CodeEditCore::SelText() const {
    if (!HasSelection() || Lines.Count() == 0)
        return {};
    const QPoint s = PosToPoint(SelStart());
    const QPoint e = PosToPoint(SelStart() + SelLength());
    if (s.y() == e.y())
        return lineText(s.y()).mid(s.x(), e.x() - s.x());
    QString out = lineText(s.y()).mid(s.x());
    for (int y = s.y() + 1; y < e.y(); ++y)
        out += QStringLiteral("\r\n") + lineText(y);
    out += QStringLiteral("\r\n") + lineText(e.y()).left(e.x());
    return out;
}

void CodeEditCore::record(TUndoItem item) {
    // Edits made while Undo or Redo replays an item are not recorded, or the replay would rewrite
    // the history it is walking.
    if (replaying_)
        return;
    // A new edit discards every item after undoIndex_, which ends any pending redo.
    undo_.erase(undo_.begin() + std::min<size_t>(size_t(undoIndex_), undo_.size()), undo_.end());
    if (int(undo_.size()) >= MaxUndo) {
        undo_.erase(undo_.begin());
        // Its partner is gone: the insertion now undoes alone.
        if (!undo_.empty())
            undo_.front().PairedWithPrevious = false;
    }
    undo_.push_back(std::move(item));
    undoIndex_ = int(undo_.size());
}

void CodeEditCore::ClearUndo() {
    undo_.clear();
    undoIndex_ = 0;
}

void CodeEditCore::ProcessChar(char16_t key) {
    if (ReadOnly)
        return;
    // Accepted keys are 7 (forward delete, as HandleKey sends for Delete), 8 (backspace), 9 (tab),
    // 13 (Enter), and printable characters from 32 up except 127.
    const bool accepted =
        key == 7 || key == 8 || key == 9 || key == 13 || (key >= 32 && key != 127 && QChar(key).isPrint());
    if (!accepted)
        return;
    // With no lines, the delete keys have nothing to remove; any other key first creates an empty
    // line to work on.
    if (Lines.Count() == 0) {
        if (key == 7 || key == 8)
            return;
        // Enter then goes on to break the new line like any other, so that
        // undo and redo see the same text they recorded.
        Lines.Add(QString());
        caret_ = {0, 0};
        anchor_ = caretPos_ = 0;
    }
    int x = caret_.x(), y = caret_.y();
    if (key == 7 || key == 8) {
        if (HasSelection()) {
            DeleteSelection();
            return;
        }
        TUndoItem item;
        item.Action = TUndoItem::Deleted;
        // For deletions InsertedText holds the key, 7 or 8, which tells replay whether the caret
        // sat before or after the removed character.
        item.InsertedText = QChar(key);
        const QString line = lineText(y);
        if (key == 7) {
            // Forward delete at the very end of the text does nothing.
            if (y == Lines.Count() - 1 && x >= line.size())
                return;
            // At a line end the line break is removed and recorded as "\r". An empty current or
            // next line is dropped whole; otherwise the next line is joined onto this one.
            if (x >= line.size()) {
                item.DeletedText = QStringLiteral("\r");
                Lines.BeginUpdate();
                if (line.isEmpty()) {
                    Lines.Delete(y);
                } else if (lineText(y + 1).isEmpty()) {
                    Lines.Delete(y + 1);
                } else {
                    Lines.Put(y, line + lineText(y + 1));
                    Lines.Delete(y + 1);
                }
                Lines.EndUpdate();
            } else {
                item.DeletedText = line.mid(x, 1);
                Lines.Put(y, QString(line).remove(x, 1));
            }
        } else {
            if (x == 0 && y == 0)
                return;
            if (x > 0) {
                item.DeletedText = line.mid(x - 1, 1);
                Lines.Put(y, QString(line).remove(x - 1, 1));
                --x;
            } else {
                item.DeletedText = QStringLiteral("\r");
                const QString prev = lineText(y - 1);
                Lines.BeginUpdate();
                if (prev.isEmpty()) {
                    Lines.Delete(y - 1);
                    x = 0;
                } else {
                    Lines.Put(y - 1, prev + line);
                    Lines.Delete(y);
                    x = int(prev.size());
                }
                Lines.EndUpdate();
                --y;
            }
        }
        caret_ = {x, y};
        updateCaret(true);
        // CaretBefore is taken after the deletion: re-inserting the character there undoes either
        // key, and forward-deleting there redoes either key.
        item.CaretBefore = caret_;
        item.CaretPosBefore = caretPos_;
        record(std::move(item));
    } else {
        if (HasSelection()) {
            DeleteSelection();
            if (Lines.Count() == 0) // the whole text was selected
                Lines.Add(QString());
            x = caret_.x();
            y = caret_.y();
        }
        TUndoItem item;
        item.Action = TUndoItem::Typed;
        // For typing, CaretBefore is the spot before the new character, so undo can forward-delete
        // it from there.
        item.CaretBefore = caret_;
        item.CaretPosBefore = caretPos_;
        item.InsertedText = QChar(key);
        const QString line = lineText(y);
        if (key == 13) {
            // Enter at column 0 inserts an empty line above, at the line end one below, and in
            // between splits the line; in every case the caret goes to the start of the next line.
            if (x == 0) {
                Lines.Insert(y, QString());
            } else if (x >= line.size()) {
                Lines.Insert(y + 1, QString());
            } else {
                Lines.BeginUpdate();
                Lines.Put(y, line.left(x));
                Lines.Insert(y + 1, line.mid(x));
                Lines.EndUpdate();
            }
            x = 0;
            ++y;
        } else {
            Lines.Put(y, QString(line).insert(x, QChar(key)));
            ++x;
        }
        caret_ = {x, y};
        updateCaret(true);
        item.CaretAfter = caret_;
        item.CaretPosAfter = caretPos_;
        record(std::move(item));
    }
    // Remembered column for later Up, Down and page moves.
    preferredX_ = caret_.x();
    scrollIntoView();
}

void CodeEditCore::DeleteSelection() {
    if (!HasSelection() || ReadOnly || Lines.Count() == 0)
        return;
    TUndoItem item;
    item.Action = TUndoItem::SelectionDeleted;
    item.DeletedText = SelText();
    item.CaretPosBefore = caretPos_;
    item.AnchorBefore = anchor_;
    item.CaretBefore = caret_;
    const QPoint s = PosToPoint(SelStart());
    const QPoint e = PosToPoint(SelStart() + SelLength());
    const int last = Lines.Count() - 1;
    // A selection covering the whole text clears Lines, whose OnCleared also resets caret and
    // anchor.
    if (s == QPoint(0, 0) && e.y() == last && e.x() == lineLen(last)) {
        Lines.Clear();
    } else {
        Lines.BeginUpdate();
        const QString endLine = lineText(e.y());
        // From mid-line, the lines after the start line through the end line go, and the start
        // line keeps its head plus the end line's tail. From column 0, the lines before the end
        // line go, and the end line, now at s.y, loses its first e.x characters.
        if (s.x() > 0) {
            for (int y = e.y(); y > s.y(); --y)
                Lines.Delete(y);
            Lines.Put(s.y(), lineText(s.y()).left(s.x()) + endLine.mid(e.x()));
        } else {
            for (int y = e.y() - 1; y >= s.y(); --y)
                Lines.Delete(y);
            if (e.x() > 0)
                Lines.Put(s.y(), endLine.mid(e.x()));
        }
        Lines.EndUpdate();
    }
    caret_ = Lines.Count() == 0 ? QPoint(0, 0) : s;
    updateCaret(true);
    preferredX_ = caret_.x();
    item.CaretAfter = caret_;
    // SelStartAfter is the start of the removed range, where undo re-inserts DeletedText.
    item.SelStartAfter = caretPos_;
    record(std::move(item));
}

void CodeEditCore::InsertText(const QString& text) {
    insertTextImpl(text, false);
}

void CodeEditCore::insertTextImpl(const QString& text, bool paired) {
    if (ReadOnly)
        return;
    // A selection is replaced: its deletion is recorded first and this insertion marked as paired
    // with it, so one Undo reverses both.
    if (HasSelection()) {
        DeleteSelection();
        paired = true;
    }
    // Empty text still deletes the selection but records no insertion.
    if (text.isEmpty())
        return;
    TUndoItem item;
    item.Action = TUndoItem::Inserted;
    item.CaretBefore = caret_;
    item.CaretPosBefore = caretPos_;
    item.PairedWithPrevious = paired;
    if (Lines.Count() == 0) {
        Lines.Add(QString());
        caret_ = {0, 0};
    }
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Text is split on CRLF, CR or LF alike. A trailing break leaves an empty last piece, which is
    // dropped and remembered in endsWithBreak.
    QStringList pieces = text.split(breaks);
    const bool endsWithBreak = text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'));
    if (endsWithBreak)
        pieces.removeLast();
    const int x = caret_.x(), y = caret_.y();
    const QString line = lineText(y);
    const QString head = line.left(x), tail = line.mid(x);
    Lines.BeginUpdate();
    // Mid-line, the first piece joins the head, the rest become new lines, and the old tail is
    // appended to the last one, with the caret before the tail. "abcd" with the caret at 2 and
    // "X\nY" gives "abX" and "Ycd", caret (1, 1). A trailing break adds an empty piece so the tail
    // starts its own line.
    if (x > 0) {
        if (endsWithBreak)
            pieces.append(QString());
        Lines.Put(y, head + pieces.first());
        for (int i = 1; i < pieces.size(); ++i)
            Lines.Insert(y + i, pieces[i]);
        const int lastY = y + int(pieces.size()) - 1;
        const int endX = lineLen(lastY);
        Lines.Put(lastY, lineText(lastY) + tail);
        caret_ = {endX, lastY};
    } else if (endsWithBreak) {
        for (int i = 0; i < pieces.size(); ++i)
            Lines.Insert(y + i, pieces[i]);
        caret_ = {0, y + int(pieces.size())};
    } else {
        for (int i = 0; i + 1 < pieces.size(); ++i)
            Lines.Insert(y + i, pieces[i]);
        const int lastY = y + int(pieces.size()) - 1;
        Lines.Put(lastY, pieces.last() + lineText(lastY));
        caret_ = {int(pieces.last().size()), lastY};
    }
    Lines.EndUpdate();
    updateCaret(true);
    preferredX_ = caret_.x();
    item.CaretPosAfter = caretPos_;
    item.CaretAfter = caret_;
    item.InsertedText = text;
    record(std::move(item));
    scrollIntoView();
}

void CodeEditCore::MoveSelectionTo(int dropPos) {
    if (ReadOnly || !HasSelection())
        return;
    const int start = SelStart(), end = start + SelLength();
    // Dropping inside the selection or on either edge of it does nothing.
    if (dropPos >= start && dropPos <= end)
        return;
    const QString text = SelText();
    DeleteSelection();
    // Removing the text shifts later positions back by its length: a one-line selection from 2 to
    // 5 dropped at 10 is inserted at 7.
    if (dropPos > end)
        dropPos -= int(text.size());
    caret_ = PosToPoint(dropPos);
    updateCaret(true);
    // The paired insert lets one Undo take back the deletion and the insert together; the moved
    // text is selected afterwards.
    insertTextImpl(text, true);
    SetSelection(dropPos, dropPos + int(text.size()));
}

void CodeEditCore::SelectWordAt(QPoint pt) {
    if (Lines.Count() == 0)
        return;
    const int y = std::clamp(pt.y(), 0, Lines.Count() - 1);
    const QString line = lineText(y);
    // Word characters are ASCII letters and digits only; a point on anything else selects nothing.
    auto isWord = [&](int i) {
        if (i < 0 || i >= line.size())
            return false;
        const char16_t c = line[i].unicode();
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (!isWord(pt.x()))
        return;
    int s = pt.x(), e = pt.x();
    // s and e grow to the bounds of the run, with e exclusive, and the selection ends with the
    // caret after the word.
    while (isWord(s - 1))
        --s;
    while (isWord(e))
        ++e;
    const int base = Lines.GetLineObj(y).LinePos;
    SetSelection(base + s, base + e);
}

void CodeEditCore::HandleKey(EditKey key, bool shift, bool ctrl, int visibleLines) {
    // Delete goes through ProcessChar as key 7; with Ctrl it does nothing.
    if (key == EditKey::Delete) {
        if (!ctrl)
            ProcessChar(7);
        return;
    }
    const int count = Lines.Count();
    int x = caret_.x(), y = caret_.y();
    bool vertical = false;
    // len clamps the line index and yields 0 on an empty text.
    auto len = [&](int line) { return count == 0 ? 0 : lineLen(std::clamp(line, 0, count - 1)); };
    // Every character up to and including space, control characters too, counts as blank.
    auto isBlank = [&](int line, int i) { return lineText(line)[i].unicode() <= 32; };
    switch (key) {
    case EditKey::PageUp:
        y -= visibleLines;
        vertical = true;
        break;
    case EditKey::PageDown:
        y += visibleLines;
        vertical = true;
        break;
    case EditKey::Up:
        --y;
        vertical = true;
        break;
    case EditKey::Down:
        ++y;
        vertical = true;
        break;
    case EditKey::Home:
        x = 0;
        if (ctrl)
            y = 0;
        preferredX_ = 0;
        break;
    case EditKey::End:
        if (ctrl)
            y = std::max(0, count - 1);
        x = len(y);
        preferredX_ = PreferredEnd;
        break;
    case EditKey::Left:
        if (count == 0)
            break;
        if (!ctrl) {
            if (x > 0)
                --x;
            else if (y > 0)
                x = len(--y);
        } else {
            // Ctrl+Left skips blanks leftward, then goes to the start of the word before them; if
            // only blanks precede the caret, it goes to the end of the previous line.
            x = std::min(x, len(y));
            while (x > 0 && isBlank(y, x - 1))
                --x;
            if (x == 0) {
                if (y > 0)
                    x = len(--y);
            } else {
                while (x > 0 && !isBlank(y, x - 1))
                    --x;
            }
        }
        preferredX_ = x;
        break;
    case EditKey::Right:
        if (count == 0)
            break;
        // At a line end, Right with or without Ctrl goes to the start of the next line. Elsewhere
        // Ctrl+Right skips the rest of the word and the blanks after it.
        if (x >= len(y)) {
            if (y < count - 1) {
                ++y;
                x = 0;
            }
        } else if (!ctrl) {
            ++x;
        } else {
            while (x < len(y) && !isBlank(y, x))
                ++x;
            while (x < len(y) && isBlank(y, x))
                ++x;
        }
        preferredX_ = x;
        break;
    case EditKey::Delete:
        break;
    }
    // Vertical moves keep the line in range and take the larger of the remembered and current
    // column. updateCaret then clamps that column to the new line, so passing over a short line
    // does not lose the column.
    if (vertical) {
        y = std::clamp(y, 0, std::max(0, count - 1));
        x = std::max(preferredX_, x);
    }
    caret_ = {x, y};
    // Shift keeps the anchor where it is, so the move extends the selection.
    updateCaret(!shift);
    scrollIntoView();
}

bool CodeEditCore::Undo() {
    if (undo_.empty() || undoIndex_ == 0)
        return false;
    undoIndex_ = std::min(undoIndex_, int(undo_.size()));
    const TUndoItem item = undo_[size_t(--undoIndex_)];
    replay(item, true);
    // An insertion paired with the selection deletion before it is undone together with that
    // deletion.
    if (item.PairedWithPrevious && undoIndex_ > 0 &&
        undo_[size_t(undoIndex_ - 1)].Action == TUndoItem::SelectionDeleted)
        replay(undo_[size_t(--undoIndex_)], true);
    return true;
}

bool CodeEditCore::Redo() {
    if (undo_.empty() || undoIndex_ >= int(undo_.size()))
        return false;
    const TUndoItem item = undo_[size_t(undoIndex_++)];
    replay(item, false);
    // Redoing a selection deletion also redoes the insertion paired with it.
    if (item.Action == TUndoItem::SelectionDeleted && undoIndex_ < int(undo_.size()) &&
        undo_[size_t(undoIndex_)].PairedWithPrevious)
        replay(undo_[size_t(undoIndex_++)], false);
    return true;
}

void CodeEditCore::replay(const TUndoItem& item, bool undo) {
    // Replay edits through the normal paths, so ReadOnly is lifted for the duration and replaying_
    // keeps those edits out of the history.
    const bool wasReadOnly = ReadOnly;
    ReadOnly = false;
    replaying_ = true;
    // place sets the caret with collapse, then overwrites anchor and position directly without
    // notifying; the notify at the end reports the result.
    auto place = [&](int anchor, int caretPos, QPoint caret) {
        caret_ = caret;
        updateCaret(true);
        anchor_ = anchor;
        caretPos_ = caretPos;
    };
    switch (item.Action) {
    case TUndoItem::Typed:
        // Undoing typing forward-deletes the character from where it was typed and puts the caret
        // back there; redo types it again.
        place(item.CaretPosBefore, item.CaretPosBefore, item.CaretBefore);
        ProcessChar(undo ? char16_t(7) : item.InsertedText.at(0).unicode());
        if (undo) {
            caret_ = item.CaretBefore;
            updateCaret(true);
        }
        break;
    case TUndoItem::Deleted:
        place(item.CaretPosBefore, item.CaretPosBefore, item.CaretBefore);
        // Undo re-types the removed character, a line break as Enter; after a forward delete the
        // caret goes back before it. Redo forward-deletes from CaretBefore for both keys.
        if (undo) {
            const char16_t c = item.DeletedText.at(0).unicode();
            ProcessChar(c == u'\r' ? char16_t(13) : c);
            if (item.InsertedText.at(0).unicode() == 7) {
                caret_ = item.CaretBefore;
                updateCaret(true);
            }
        } else {
            ProcessChar(7);
        }
        break;
    case TUndoItem::SelectionDeleted:
        if (undo) {
            place(item.SelStartAfter, item.SelStartAfter, item.CaretAfter);
            insertTextImpl(item.DeletedText, false);
        } else {
            // Redo rebuilds the original selection from the recorded caret position and anchor,
            // then deletes it again.
            caret_ = PosToPoint(item.CaretPosBefore);
            updateCaret(true);
            anchor_ = item.AnchorBefore;
            DeleteSelection();
        }
        break;
    case TUndoItem::Inserted:
        if (undo) {
            // Undoing an insertion selects from its start to its end position and deletes that
            // range.
            caret_ = PosToPoint(item.CaretPosAfter);
            updateCaret(true);
            anchor_ = item.CaretPosBefore;
            DeleteSelection();
        } else {
            place(item.CaretPosBefore, item.CaretPosBefore, item.CaretBefore);
            insertTextImpl(item.InsertedText, false);
        }
        break;
    }
    replaying_ = false;
    ReadOnly = wasReadOnly;
    notify();
}

} // namespace cm
