#pragma once
// Replacements of ranges of a text, as the language checks hand them to an
// editor: positions in UTF-16 units of the text they were found in, in
// ascending order, never overlapping.
#include <QString>

#include <vector>

namespace cm {

struct TextEdit {
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
    bool operator==(const TextEdit&) const = default;
};

using TextEdits = std::vector<TextEdit>;

// Applies edits (ascending, relative to text) and returns the result.
QString applyTextEdits(const QString& text, const TextEdits& edits);

// The characters that form words in the language checks: A to Z, a to z.
inline bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The next run of ASCII letters at or after from: its start and end (the
// position after it). False when no letter is left.
bool nextAsciiWord(QStringView text, qsizetype from, qsizetype* start, qsizetype* end);

} // namespace cm
