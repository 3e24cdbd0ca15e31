#pragma once
// The line list of the line-coloured view: text per line plus, for every
// line, its length, its offset in the whole text (a line break counts as 2),
// a modified flag, a background colour and the owner's tag.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace cm {

using ColorRef = uint32_t; // 0x00BBGGRR

struct TLineObj {
    int LineLen = 0;
    int LinePos = 0;
    bool Modified = true;
    ColorRef BackColor = 0;
    int Tag = 0;
};

class TLines {
public:
    int Count() const { return int(lines_.size()); }
    const QString& Strings(int index) const { return lines_.at(size_t(index)).text; }

    int Add(const QString& text);
    void Insert(int index, const QString& text);
    void Put(int index, const QString& text);
    void Delete(int index);
    void Clear();
    // Empties the owner's undo history, then copies the lines (with colour
    // and tag); afterwards nothing counts as modified.
    void Assign(const TLines& source);
    void AssignStrings(const QStringList& source);

    // Throws std::out_of_range "TLines.GetLineObj() - index out of bounds."
    TLineObj& GetLineObj(int index);
    const TLineObj& GetLineObj(int index) const;

    bool Modified() const { return modified_; }
    void SetModified(bool value);

    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }

    int MaxLineLen() const { return maxLineLen_; }
    // Where the next line would start: LinePos of the last line + its
    // length + 2, or 0.
    int EndPos() const;
    QStringList ToStringList() const;

    ColorRef DefaultColor = 0xFFFFFF;

    std::function<void()> OnChange;    // after each change outside an update bracket
    std::function<void()> OnCleared;   // the owner resets caret and scrolling
    std::function<void()> OnAssigning; // the owner empties its undo history

private:
    struct Line {
        QString text;
        TLineObj obj;
    };
    void shiftFrom(int index, int delta);
    void changed();

    std::vector<Line> lines_;
    bool modified_ = false;
    int updating_ = 0;
    bool changedInUpdate_ = false;
    int maxLineLen_ = 60;
};

} // namespace cm
