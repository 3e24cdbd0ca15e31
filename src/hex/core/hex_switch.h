#pragma once
// The content conversions of switching a document between its text view
// and its hex view. Both go through the document's encoding, so a text
// switched to hex and back is the same text, and its bytes are the bytes
// its file would hold.
#include "hex/core/hex_charsets.h"
#include "platform/text/text_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace cm {

// The hex data for the text: the text encoded as its file would be (with
// the byte-order mark of a BOM encoding); an ANSI text is then translated
// into the hex view's character set. A character an encoding cannot hold
// becomes '?', as the ANSI conversion has always done; substituted tells.
QByteArray hexBytesFromText(const QByteArray& utf8, const TextFormat& format, TTranslationType translation,
                            bool* substituted = nullptr);

struct TextFromHex {
    QByteArray utf8;   // the text view's content
    TextFormat format; // the encoding that reads the bytes back
};
// The text for the hex data, untranslated: decoded in the document's
// encoding when the bytes are valid in it, otherwise in the encoding they
// are valid in (ANSI reads every byte), so saving the text writes the same
// bytes, NUL bytes included (the editor holds and shows them).
TextFromHex textFromHexBytes(const QByteArray& bytes, const TextFormat& format);

// The characters of utf8 the encoding cannot hold (each becomes "?" in the
// hex data), listed for a question: "ĉ" (U+0109, line 2), ..., at most
// maxListed of them and "and N more"; empty when every character is kept.
QString unkeptCharacters(const QByteArray& utf8, TextEncoding encoding, int maxListed = 5);

// The text view lays out a line whole, at about a microsecond a byte, on
// every change and caret move in it: a file with a longer line opens in
// the hex view, which shows and edits any byte at once.
constexpr qsizetype kTextViewLineLimit = 1 << 20;
// The length in bytes of the longest line (LF, CR or CRLF end lines).
qsizetype longestLine(QByteArrayView bytes);

} // namespace cm
