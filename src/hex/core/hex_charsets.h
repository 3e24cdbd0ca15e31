#pragma once
// The five character sets the hex editor reads its bytes in, and the two
// translations everything else is built on: from a set to ANSI and from
// ANSI to a set. ANSI is Windows-1252 one-to-one, OEM is code page 850 (both
// built in, never the locale); the Mac and EBCDIC tables are the program's
// own and differ on purpose from the usual converters.
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace cm {

enum TTranslationType { ttAnsi = 0, ttDos8 = 1, ttASCII = 2, ttMac = 3, ttEBCDIC = 4 };

// What a byte becomes when the target set has no image of its character
// (ANSI <-> OEM only; EBCDIC uses 0, Mac always has an image).
constexpr uchar kNoImageByte = '?';

QString translationDialogText(TTranslationType t); // "ANSI", "OEM Codepage 850", ...
QString translationMenuText(TTranslationType t);   // "&ANSI", "DOS &8 bit", ...

uchar macToAnsi(uchar b);
uchar ansiToMac(uchar b);
uchar ebcdicToAnsi(uchar b); // 0 for the codes the table leaves out
uchar ansiToEbcdic(uchar b); // 0 for characters without an EBCDIC code
uchar oemToAnsi(uchar b);
uchar ansiToOem(uchar b);

uchar translateCharToAnsi(TTranslationType set, uchar b);
uchar translateCharFromAnsi(TTranslationType set, uchar b);
void TranslateToAnsi(TTranslationType set, const uchar* source, uchar* dest, qint64 count);
void TranslateFromAnsi(TTranslationType set, const uchar* source, uchar* dest, qint64 count);

// The character shown for byte b in the character column.
QChar displayChar(TTranslationType set, uchar b, bool maskWhiteSpaces, QChar maskChar);

// The data byte for a typed character, or -1 when it cannot be typed in
// this set (no image, or a control character).
int typedCharToByte(TTranslationType set, char32_t ch);

// Unicode text to ANSI bytes (characters without an image become '?').
QByteArray unicodeToAnsiBytes(const QString& text);
QString ansiBytesToUnicode(const QByteArray& bytes);

} // namespace cm
