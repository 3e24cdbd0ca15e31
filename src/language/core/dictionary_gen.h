#pragma once
// The files made at build time from the system's word lists.
#include <QByteArray>
#include <QStringList>

namespace cm {

// English.dic from a word list (one word a line): lines with any byte
// outside ASCII dropped, words split at apostrophes, lower case, each once,
// sorted, every line ended by CR LF.
QByteArray makeEnglishDictionary(const QByteArray& wordList);

// The words of a list file: one a line, any line end; Hunspell's
// expansion may add "/FLAGS" or tab-separated fields, which are cut off.
QStringList wordListLines(const QByteArray& bytes);

} // namespace cm
