#include "hex/core/hex_switch.h"

namespace cm {

QByteArray hexBytesFromText(const QByteArray& utf8, const TextFormat& format, TTranslationType translation,
                            bool* substituted) {
    QByteArray bytes;
    bool sub = false;
    if (!encodeText(utf8, format.encoding, &bytes)) {
        sub = true;
        encodeText(utf8, format.encoding, &bytes, nullptr, true);
    }
    if (substituted)
        *substituted = sub;
    if (format.encoding == TextEncoding::Ansi && translation != ttAnsi) {
        auto* p = reinterpret_cast<uchar*>(bytes.data());
        TranslateFromAnsi(translation, p, p, bytes.size());
    }
    return bytes;
}

TextFromHex textFromHexBytes(const QByteArray& bytes, const TextFormat& format) {
    TextFromHex out;
    out.format = format;
    if (!decodeTextAs(bytes, format.encoding, &out.utf8)) {
        out.utf8 = decodeText(bytes, &out.format);
        out.format.newLine = format.newLine;
    }
    // A text without line breaks keeps the style typing inserts.
    if (out.utf8.contains('\n') || out.utf8.contains('\r'))
        detectLineEndings(out.utf8, &out.format);
    else
        out.format.lineEnding = out.format.newLine = format.newLine;
    out.utf8.replace('\0', '.');
    return out;
}

} // namespace cm
