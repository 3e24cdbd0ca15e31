#pragma once
// The content conversions of switching a document between its text view
// and its hex view. Both go through the document's encoding, so a text
// switched to hex and back is the same text, and its bytes are the bytes
// its file would hold.
#include "hex/core/hex_charsets.h"
#include "platform/text/text_codec.h"

#include <QByteArray>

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
// bytes. NUL characters show as full stops: the text view cannot hold them.
TextFromHex textFromHexBytes(const QByteArray& bytes, const TextFormat& format);

} // namespace cm
