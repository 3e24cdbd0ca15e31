#pragma once
// The rules of the line and navigation commands, apart from any editor:
// the word at the caret, comment markers, Go to Line's checks, the hex
// view's position text and next/previous bookmark.
#include <QString>

#include <array>
#include <optional>

namespace cm {

// Columns are 1-based; end is exclusive.
struct ColumnRun {
    int start = 0;
    int end = 0;
    bool isEmpty() const { return end <= start; }
};

// The maximal run of word characters that contains the column or ends just
// before it. wordChars lists the word characters; empty means "A"-"Z" and
// "a"-"z". An empty run when the column touches no word.
ColumnRun wordRunAt(const QString& line, int column, const QString& wordChars);

// Comment Remove's test: the line begins with the marker at column 1
// (exact case); an empty marker never matches.
bool startsWithCommentMarker(const QString& line, const QString& marker);

// Go to Line's check of its two edits against a document of lineCount lines.
enum class GotoLineCheck { Ok, InvalidNumber, InvalidColumn, InvalidLine };
struct GotoTarget {
    GotoLineCheck check = GotoLineCheck::InvalidNumber;
    int line = 0;
    int column = 0;
};
GotoTarget checkGotoLine(const QString& lineText, const QString& columnText, int lineCount);
QString gotoLineMessage(GotoLineCheck check);

// The hex view's position text: "0x" or "$" starts hexadecimal (without
// regard to case); -1 when it does not convert.
qint64 parseHexViewPosition(const QString& text);

// Bookmarks by number: lines[n] is bookmark n's line, or nullopt when unset.
// Next/Previous go by number from the lowest-numbered bookmark on the caret's
// line, without wrap-around; with none on that line, the lowest set one.
// -1 when nothing is to be done.
using BookmarkLines = std::array<std::optional<int>, 10>;
int nextBookmark(const BookmarkLines& lines, int caretLine, bool forward);
// The lowest-numbered bookmark on the line, or -1.
int bookmarkOnLine(const BookmarkLines& lines, int line);

} // namespace cm
