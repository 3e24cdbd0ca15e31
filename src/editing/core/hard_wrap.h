#pragma once
// Hard wrap of a text at a column limit: a line may break only after a tab,
// a space, "-" or "."; the break goes after the last such character at or
// before the limit and that character ends the line; existing line breaks
// stay and restart the count; no break inside a quoted string ('"' or '\''
// up to the next of the same), and the quote state ends with its line; a
// run with no break character longer than the limit is left whole and
// breaks at the first chance after it. Only line breaks are added.
#include <QString>

#include <atomic>

namespace cm {

// eol is the line break inserted. cancel, when given, is polled.
QString hardWrap(const QString& text, int limit, const QString& eol, const std::atomic<bool>* cancel = nullptr);

} // namespace cm
