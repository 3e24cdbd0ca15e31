/*
 * Keeps each line's text together with its offset in the whole text, where a line break counts as
 * 2, and keeps those offsets consistent: every insert, put or delete shifts the offsets of all
 * later lines by the change in length. Each change sets the modified flag and fires OnChange.
 * Inside a BeginUpdate/EndUpdate bracket the call is held back, and one OnChange fires when the
 * outermost bracket closes. The longest-line width starts at 60 and grows with inserts, puts and
 * assigns; only Clear lowers it, back to 60.
 */
#include "compare/core/code_lines.h"

#include <stdexcept>

namespace cm {

// A negative index is clamped to 0, so every line gets shifted.
void TLines::shiftFrom(int index, int delta) {
    for (size_t i = size_t(std::max(index, 0)); i < lines_.size(); ++i)
        lines_[i].obj.LinePos += delta;
}

void TLines::changed() {
    modified_ = true;
    if (updating_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChange)
        OnChange();
}

void TLines::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate does nothing, and with nested brackets only the
    // outermost one can fire the held-back OnChange.
    if (updating_ > 0 && --updating_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (OnChange)
            OnChange();
    }
}

int TLines::EndPos() const {
    if (lines_.empty())
        return 0;
    const TLineObj& last = lines_.back().obj;
    // Example: a last line at offset 10 with length 5 gives 17.
    return last.LinePos + last.LineLen + 2;
}

int TLines::Add(const QString& text) {
    Insert(Count(), text);
    return Count() - 1;
}

void TLines::Insert(int index, const QString& text) {
    index = std::clamp(index, 0, Count());
    Line line;
    line.text = text;
    line.obj.LineLen = int(text.size());
    // The new line starts where the previous line's break ends: a previous line at 0 with length 3
    // puts it at 5; the lines after it are then shifted by its length plus 2.
    line.obj.LinePos =
        index == 0 ? 0 : lines_[size_t(index - 1)].obj.LinePos + lines_[size_t(index - 1)].obj.LineLen + 2;
    line.obj.BackColor = DefaultColor;
    maxLineLen_ = std::max(maxLineLen_, line.obj.LineLen);
    lines_.insert(lines_.begin() + index, std::move(line));
    shiftFrom(index + 1, int(text.size()) + 2);
    changed();
}

void TLines::Put(int index, const QString& text) {
    Line& line = lines_.at(size_t(index));
    // Replacing "abc" with "abcde" gives delta 2, so every later line moves 2 on.
    const int delta = int(text.size()) - line.obj.LineLen;
    line.text = text;
    line.obj.LineLen = int(text.size());
    line.obj.Modified = true;
    // A shrinking line never lowers the longest-line width.
    maxLineLen_ = std::max(maxLineLen_, line.obj.LineLen);
    shiftFrom(index + 1, delta);
    changed();
}

void TLines::Delete(int index) {
    const int len = lines_.at(size_t(index)).obj.LineLen;
    lines_.erase(lines_.begin() + index);
    // After the erase, index names the line that followed the deleted one, so the shift starts
    // there.
    shiftFrom(index, -(len + 2));
    changed();
}

void TLines::Clear() {
    lines_.clear();
    maxLineLen_ = 60;
    if (OnCleared)
        OnCleared();
    changed();
}

void TLines::Assign(const TLines& source) {
    if (OnAssigning)
        OnAssigning();
    BeginUpdate();
    Clear();
    // The copied lines keep the source's offsets, colours and tags, and the width is recomputed
    // from them.
    lines_ = source.lines_;
    for (const Line& l : lines_)
        maxLineLen_ = std::max(maxLineLen_, l.obj.LineLen);
    changed();
    EndUpdate();
    // The changes above left modified_ true, so this does not return early and clears the flag of
    // every line as well.
    SetModified(false);
}

void TLines::AssignStrings(const QStringList& source) {
    if (OnAssigning)
        OnAssigning();
    BeginUpdate();
    Clear();
    lines_.reserve(size_t(source.size()));
    // Each Add takes its offset from the line before it, so the offsets are rebuilt from 0.
    for (const QString& s : source)
        Add(s);
    EndUpdate();
    SetModified(false);
}

TLineObj& TLines::GetLineObj(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("TLines.GetLineObj() - index out of bounds.");
    return lines_[size_t(index)].obj;
}

const TLineObj& TLines::GetLineObj(int index) const {
    // The const overload goes through the same bounds check and throws the same exception.
    return const_cast<TLines*>(this)->GetLineObj(index);
}

void TLines::SetModified(bool value) {
    // Per-line flags are only rewritten when the list's own flag changes.
    if (value == modified_)
        return;
    modified_ = value;
    for (Line& l : lines_)
        l.obj.Modified = value;
}

QStringList TLines::ToStringList() const {
    QStringList out;
    out.reserve(Count());
    for (const Line& l : lines_)
        out.append(l.text);
    return out;
}

} // namespace cm
