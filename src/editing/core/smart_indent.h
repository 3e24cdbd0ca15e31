#pragma once
// Indentation that knows the language: a line that opens a block indents
// the next one a level more, a closing brace typed at the start of a line
// takes it a level back; and the brackets and quotes that close themselves.
#include <QString>

#include <optional>

namespace cm {

enum class IndentFamily { Plain, CFamily, Python, Pascal, Markup };

// By highlighter language name; Plain for none or an unknown one.
IndentFamily indentFamilyOf(const QString& language);

// One level: a tab or `width` spaces; tabs stop every `width` columns.
struct IndentUnit {
    bool tabs = false;
    int width = 8;
};

QString leadingWhitespace(const QString& line);
// Whether a line (the part before the caret) opens a block: ends with "{"
// (C family), ":" (Python), the word "begin", "repeat", "record" or "try"
// (Pascal-like), or an opening tag left open (markup). Comments at the end
// of the line are looked past.
bool opensBlock(IndentFamily family, const QString& line);
// The indentation of a new line after a break in `before` (the line's
// text up to the break).
QString indentAfterBreak(IndentFamily family, const QString& before, const IndentUnit& unit);
// One level less.
QString dedent(const QString& indent, const IndentUnit& unit);
// The indentation a line takes when `typed` was just typed and the line up
// to the caret is `before` (ending with it); nothing when it stays.
std::optional<QString> indentAfterTyping(IndentFamily family, const QString& before, QChar typed,
                                         const IndentUnit& unit);

// Auto-closing: the closer to put after the caret when `typed` was just
// typed between `left` and `right` (the characters beside the caret before
// typing, null at a line's ends); null for none.
QChar autoCloser(QChar typed, QChar left, QChar right);

} // namespace cm
