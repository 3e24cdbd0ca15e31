#pragma once
// Finding a text in the compare window's views: matches never span lines,
// are taken left to right without overlapping, and a whole-word match has
// no ASCII letter or digit on either side.
#include "compare/core/code_lines.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace cm {

struct SearchOptions {
    QString pattern;
    bool caseSensitive = false;
    bool wholeWords = false;
};

// First acceptable match starting at or after fromX, or -1.
int FindForwardInLine(const QString& line, const SearchOptions& options, int fromX);
// Last acceptable match starting before beforeX, or -1.
int FindBackwardInLine(const QString& line, const SearchOptions& options, int beforeX);

// From the caret: forward searches the caret line from its X, then each
// following line; backward takes matches starting before X minus the
// pattern length on the caret line, then earlier lines. No wrap-around.
// Returns the match start as (x, line).
std::optional<QPoint> FindInLines(const TLines& lines, QPoint caret, const SearchOptions& options, bool forward);

} // namespace cm
