#pragma once
// The two 8-bit character sets of every byte-level rule: "ANSI" is
// Windows-1252 extended to a one-to-one map of all 256 bytes (the five
// unassigned bytes map to the C1 controls of the same value), "OEM" is code
// page 850. Built-in tables, independent of the locale.
#include <QChar>
#include <QtGlobal>

namespace cm {

QChar ansiToUnicode(uchar byte);
// False when the character has no exact ANSI byte; callers pick a fallback.
bool unicodeToAnsi(char32_t ch, uchar* byte);

QChar oemToUnicode(uchar byte);
bool unicodeToOem(char32_t ch, uchar* byte);

// The whole upper halves (bytes 0x80..0xFF), for table-driven callers.
const char16_t* ansiUpperTable();
const char16_t* oemUpperTable();

} // namespace cm
