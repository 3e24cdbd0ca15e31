/*
 * Finds a pattern within single lines and steps through lines from a caret. eachMatch produces
 * left-to-right, non-overlapping matches with Qt's indexOf, honouring the case option. acceptable
 * then applies the whole-word test to each match. FindInLines calls the forward or backward line
 * search, starting on the caret line.
 */
#include "compare/core/text_search.h"

#include <climits>

namespace cm {

namespace {
bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    // Only ASCII digits and letters count; any other character, accented letters included, is a
    // word boundary.
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool acceptable(const QString& line, int at, int len, const SearchOptions& o) {
    if (!o.wholeWords)
        return true;
    // Either neighbour being a word character rejects the match. The end of the line counts as a
    // boundary.
    if (at > 0 && isWordChar(line[at - 1]))
        return false;
    return at + len >= line.size() || !isWordChar(line[at + len]);
}

// Calls f(start) for each match, left to right without overlaps, until f
// returns false.
template <typename F>
void eachMatch(const QString& line, const SearchOptions& o, F f) {
    const int len = int(o.pattern.size());
    if (len == 0)
        return;
    const Qt::CaseSensitivity cs = o.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The next search starts at at + len, so "aaaa" with "aa" yields 0 and 2, never 1. A match
    // that is skipped or rejected still hides any overlapping one.
    for (qsizetype at = line.indexOf(o.pattern, 0, cs); at >= 0; at = line.indexOf(o.pattern, at + len, cs))
        if (!f(int(at)))
            return;
}
} // namespace

int FindForwardInLine(const QString& line, const SearchOptions& o, int fromX) {
    int found = -1;
    eachMatch(line, o, [&](int at) {
        // Earlier matches are passed over but still take part in the overlap rule. For "aaa", "aa"
        // and fromX 1, the match at 0 hides position 1, so the result is -1.
        if (at >= fromX && acceptable(line, at, int(o.pattern.size()), o)) {
            found = at;
            return false;
        }
        return true;
    });
    return found;
}

int FindBackwardInLine(const QString& line, const SearchOptions& o, int beforeX) {
    int found = -1;
    eachMatch(line, o, [&](int at) {
        // Matches arrive in ascending order, so the first one at or past beforeX ends the scan,
        // and found holds the last acceptable one.
        if (at >= beforeX)
            return false;
        if (acceptable(line, at, int(o.pattern.size()), o))
            found = at;
        return true;
    });
    return found;
}

std::optional<QPoint> FindInLines(const TLines& lines, QPoint caret, const SearchOptions& o, bool forward) {
    const int count = lines.Count();
    // A caret outside the lines or an empty pattern finds nothing.
    if (caret.y() >= count || caret.y() < 0 || o.pattern.isEmpty())
        return std::nullopt;
    if (forward) {
        for (int y = caret.y(); y < count; ++y) {
            const int x = FindForwardInLine(lines.Strings(y), o, y == caret.y() ? caret.x() : 0);
            if (x >= 0)
                return QPoint(x, y);
        }
    } else {
        for (int y = caret.y(); y >= 0; --y) {
            // With caret x 10 and a three-character pattern, only matches starting before 7 count,
            // so a match ending at the caret is skipped. Earlier lines accept any position.
            const int before = y == caret.y() ? caret.x() - int(o.pattern.size()) : INT_MAX;
            const int x = FindBackwardInLine(lines.Strings(y), o, before);
            if (x >= 0)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

} // namespace cm
