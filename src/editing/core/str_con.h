#pragma once
// String functions of the text transformations: case conversions, character
// filters and replace-all. Letters and digits are the ASCII ranges only;
// every other character passes through unchanged (safe on Unicode text).
#include <QChar>
#include <QString>

namespace cm {

QString StrUpperCase(const QString& s);
QString StrLowerCase(const QString& s);
// Every word capitalised, with the Mc/Mac rules of surnames.
QString StrNameCase(const QString& s);
// Words capitalised except the minor words "the", "and", "of", "before",
// "after" and letters after an apostrophe; the first character always.
QString StrTitleCase(const QString& s);
// All lower case but the very first character.
QString StrSentenceCase(const QString& s);

QString StrStripNNumeric(const QString& s);      // keeps digits
QString StrStripNumeric(const QString& s);       // drops digits
QString StrStripAlphabetical(const QString& s);  // drops letters
QString StrStripNAlphabetical(const QString& s); // keeps letters
// Keeps digits and the first decimal separator.
QString StrStripNFloat(const QString& s, QChar decimalSeparator);
QString StrStripAlphanumeric(const QString& s);  // drops digits and letters
QString StrStripNAlphanumeric(const QString& s); // keeps digits and letters

// Every occurrence of from (exact case) replaced by to, scanning left to
// right; occurrences do not overlap and inserted text is never searched
// again. An empty from leaves text unchanged.
QString StrReplaceAll(const QString& text, const QString& from, const QString& to);

} // namespace cm
