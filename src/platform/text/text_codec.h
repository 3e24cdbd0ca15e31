#pragma once
// The text model's codec: a file's bytes become the editor's UTF-8 and go
// back to the very same bytes. Line breaks are never converted: the editor
// keeps them as loaded, and the detected style only decides what typing a
// new line inserts.
#include <QByteArray>
#include <QString>

namespace cm {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };
enum class LineEnding { LF, CRLF, CR, Mixed };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::LF; // what the file has (Mixed possible)
    LineEnding newLine = LineEnding::LF;    // what typing inserts: never Mixed
};

// New documents: UTF-8 with LF.
inline TextFormat defaultTextFormat() {
    return {};
}

// Status-bar names: "UTF-8", "UTF-8 BOM", "UTF-16 LE", "UTF-16 BE", "ANSI";
// "LF", "CRLF", "CR", "Mixed".
QString encodingName(TextEncoding encoding);
QString lineEndingName(LineEnding ending);
// The bytes one line break of that style is ("\n" for Mixed's caller error).
QByteArray lineBreakBytes(LineEnding ending);

// True when data is well-formed UTF-8 (no overlongs, surrogates or values
// past U+10FFFF). NUL bytes are allowed.
bool isValidUtf8(const char* data, qsizetype size);
inline bool isValidUtf8(const QByteArray& data) {
    return isValidUtf8(data.constData(), data.size());
}

// Detects the encoding: a UTF-8 BOM with valid UTF-8 after it, a UTF-16 BOM
// with well-formed UTF-16 after it, valid UTF-8, and ANSI for everything
// else (ANSI maps all 256 bytes, so every file decodes without loss).
// Valid UTF-8 without a BOM is passed through without a copy.
QByteArray decodeText(const QByteArray& bytes, TextFormat* format);

// Decodes in the given encoding; false (utf8 untouched) when the bytes are
// not valid in it.
bool decodeTextAs(const QByteArray& bytes, TextEncoding encoding, QByteArray* utf8);

// The line-ending style of UTF-8 (or any ASCII-compatible) text; sets both
// fields of format's line-ending part. Without any line break: LF.
void detectLineEndings(const QByteArray& utf8, TextFormat* format);

// Encodes the editor's UTF-8 back into the file encoding. Returns false when
// a character has no image in ANSI (or the UTF-8 is damaged); badOffset then
// gets the byte offset of the first such character in utf8. With
// substitute set, such characters become "?" instead and the call succeeds.
bool encodeText(const QByteArray& utf8, TextEncoding encoding, QByteArray* bytes, qsizetype* badOffset = nullptr,
                bool substitute = false);

} // namespace cm
