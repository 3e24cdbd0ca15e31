#pragma once
// Parameters of launched programs and tools: the placeholders $FILE,
// $FILENAME and $FILEPATH (any letter case) name the active file, in one
// left-to-right pass, so a file name that holds a placeholder is never
// expanded again; the rest of the text stays as typed.
#include <QString>
#include <QStringList>

namespace cm {

// fileName empty: no document, the text comes back unchanged.
QString expandPlaceholders(const QString& text, const QString& fileName);

// Splits parameter text into arguments as a POSIX shell would (blanks
// separate; single quotes, double quotes and backslashes quote), then
// expands the placeholders inside each argument: a file name is always
// exactly one argument, whatever it contains. False on an unterminated quote.
bool splitParameters(const QString& text, const QString& fileName, QStringList* arguments);

// Quotes text for /bin/sh: one word, nothing in it interpreted.
QString shellQuote(const QString& text);

} // namespace cm
