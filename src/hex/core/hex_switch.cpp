/*
 * Converts a document's content between its UTF-8 text and the bytes its hex view shows, both ways
 * through the encoding in its TextFormat. hexBytesFromText and textFromHexBytes do the two
 * switches. unkeptCharacters lists the characters that would turn into '?' so the user can be
 * asked first, and longestLine measures lines against kTextViewLineLimit. The functions share no
 * state.
 */
#include "hex/core/hex_switch.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace cm {

QByteArray hexBytesFromText(const QByteArray& utf8, const TextFormat& format, TTranslationType translation,
                            bool* substituted) {
    QByteArray bytes;
    bool sub = false;
    // A strict encode comes first. Only when it fails is the text encoded again with the final
    // flag set, which gives the substituted bytes, and sub records it.
    if (!encodeText(utf8, format.encoding, &bytes)) {
        sub = true;
        encodeText(utf8, format.encoding, &bytes, nullptr, true);
    }
    if (substituted)
        *substituted = sub;
    // Only ANSI bytes are translated, and ttAnsi needs no translation. The translation runs in
    // place, with the buffer as both source and target.
    if (format.encoding == TextEncoding::Ansi && translation != ttAnsi) {
        auto* p = reinterpret_cast<uchar*>(bytes.data());
        TranslateFromAnsi(translation, p, p, bytes.size());
    }
    return bytes;
}

TextFromHex textFromHexBytes(const QByteArray& bytes, const TextFormat& format) {
    TextFromHex out;
    out.format = format;
    // Bytes that are invalid in the document's encoding are decoded in a detected encoding,
    // written to out.format, but the document's newLine style is kept.
    if (!decodeTextAs(bytes, format.encoding, &out.utf8)) {
        out.utf8 = decodeText(bytes, &out.format);
        out.format.newLine = format.newLine;
    }
    // A text without line breaks keeps the style typing inserts.
    if (out.utf8.contains('\n') || out.utf8.contains('\r'))
        detectLineEndings(out.utf8, &out.format);
    else
        out.format.lineEnding = out.format.newLine = format.newLine;
    // NUL bytes stay: the editor holds them, shows them as "NUL" marks and
    // saves them back.
    return out;
}

QString unkeptCharacters(const QByteArray& utf8, TextEncoding encoding, int maxListed) {
    QByteArray scratch;
    qsizetype bad = -1;
    // bad receives the byte offset in utf8 of the first refused character. A success, or a failure
    // with no offset, lists nothing.
    if (encodeText(utf8, encoding, &scratch, &bad) || bad < 0)
        return {};
    // Each character from the first that fails, tried one at a time.
    QStringList listed;
    int count = 0;
    const QString text = QString::fromUtf8(utf8.mid(bad));
    int line = 1 + int(utf8.left(bad).count('\n'));
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one code point of width 2. A high surrogate at the very end is taken
        // alone.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : char32_t(text.at(i).unicode());
        const qsizetype width = code > 0xFFFF ? 2 : 1;
        const QString one = text.mid(i, width);
        i += width;
        if (code == u'\n')
            ++line;
        // ASCII counts as kept without encoding. Any other character is encoded on its own, so
        // count covers only characters that fail alone and may stay 0.
        if (code < 0x80 || encodeText(one.toUtf8(), encoding, &scratch))
            continue;
        ++count;
        if (listed.size() < maxListed)
            listed << QStringLiteral("\"%1\" (U+%2, line %3)")
                          .arg(one, QString::number(uint(code), 16).rightJustified(4, u'0').toUpper())
                          .arg(line);
    }
    if (count == 0)
        return {};
    QString out = listed.join(QStringLiteral(", "));
    // count includes the unlisted ones, so 7 failures with maxListed 5 end in " and 2 more".
    if (count > listed.size())
        out += QStringLiteral(" and %1 more").arg(count - listed.size());
    return out;
}

qsizetype longestLine(QByteArrayView bytes) {
    qsizetype longest = 0;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // memchr runs at memory speed; CR alone is rare, so look for it only
        // in lines that are long already.
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* stop = lf ? lf : end;
        // The CR-split parts of a line are never longer than the line, so only a segment longer
        // than the best so far is scanned for CR. For "ab\r\ncd", "ab\r" gives 2 up to its CR, and
        // "cd" is skipped.
        if (stop - p > longest) {
            const char* q = p;
            while (q < stop) {
                const char* cr = static_cast<const char*>(std::memchr(q, '\r', size_t(stop - q)));
                const char* lineEnd = cr ? cr : stop;
                longest = std::max<qsizetype>(longest, lineEnd - q);
                q = lineEnd + 1;
            }
        }
        p = stop + 1;
    }
    return longest;
}

} // namespace cm
