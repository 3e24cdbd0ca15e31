/*
 * Converts text between file bytes and UTF-8 for UTF-8 with or without BOM, UTF-16 in either byte
 * order, and ANSI. decodeText tries the encoding the BOM suggests, then plain UTF-8, and finally
 * ANSI, which maps every byte, so decoding always produces text; it also counts line endings.
 * encodeText goes back from UTF-8 and either fails at the first unencodable spot, reporting its
 * offset, or substitutes '?'. In the UTF-8 case it keeps damaged bytes as they are instead. A
 * strict UTF-8 parser and a fast ASCII skip serve validation and both directions.
 */
#include "platform/text/text_codec.h"

#include "platform/text/charsets.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace cm {
namespace {

using uchar8 = unsigned char;

// Length of the well-formed UTF-8 sequence at p (0 when damaged); its code
// point goes to cp.
int nextCodePoint(const uchar8* p, const uchar8* end, char32_t* cp) {
    const uchar8 c = p[0];
    if (c < 0x80) {
        *cp = c;
        return 1;
    }
    int len;
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF are rejected outright. These are continuation bytes,
    // overlong two-byte leads, and leads that would go past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4;
    else
        return 0;
    // A sequence cut short by the end of the buffer counts as damaged.
    if (end - p < len)
        return 0;
    const uchar8 c1 = p[1];
    if ((c1 & 0xC0) != 0x80)
        return 0;
    if (len == 2) {
        *cp = (char32_t(c & 0x1F) << 6) | (c1 & 0x3F);
        return 2;
    }
    if ((p[2] & 0xC0) != 0x80)
        return 0;
    if (len == 3) {
        // E0 needs a second byte of at least A0, which rules out overlong forms. ED needs at most
        // 9F, which rules out UTF-16 surrogates: ED A0 80 would be U+D800 and is refused.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) // overlong, surrogate
            return 0;
        *cp = (char32_t(c & 0x0F) << 12) | (char32_t(c1 & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    // F0 needs a second byte of at least 90, or the form is overlong. F4 needs at most 8F, which
    // keeps the result at or below U+10FFFF.
    if ((p[3] & 0xC0) != 0x80 || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
        return 0;
    *cp = (char32_t(c & 0x07) << 18) | (char32_t(c1 & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
}

// Writes cp as one to four UTF-8 bytes and returns the position after them, so the caller must
// leave room for four. U+00E9 gives C3 A9. There is no range check; the callers' inputs decide
// what is valid.
char* putUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Skips a run of ASCII 32 bytes at a time, then eight.
const uchar8* skipAscii(const uchar8* p, const uchar8* end) {
    while (end - p >= 32) {
        std::uint64_t w[4];
        // memcpy into integers reads the block without alignment requirements. Any set high bit in
        // the 32 bytes ends the wide step, and the narrower loops below find the exact byte.
        std::memcpy(w, p, 32);
        if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL)
            break;
        p += 32;
    }
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// ansiToUnicode yields one 16-bit unit, so each ANSI byte needs at most three UTF-8 bytes.
struct AnsiUtf8 {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<uchar8, 256> length{};
    AnsiUtf8() {
        for (int b = 0; b < 256; ++b) {
            char buf[4];
            length[b] = uchar8(putUtf8(buf, ansiToUnicode(uchar(b)).unicode()) - buf);
            std::memcpy(bytes[b].data(), buf, length[b]);
        }
    }
};

QByteArray decodeAnsi(const QByteArray& in) {
    // The table is built on the first call. A sizing pass comes before the copy so the output is
    // allocated once. Bytes 41 E9 take 1 + 2 = 3 bytes, with E9 as é.
    static const AnsiUtf8 table;
    const auto* p = reinterpret_cast<const uchar8*>(in.constData());
    const qsizetype n = in.size();
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i)
        size += table.length[p[i]];
    QByteArray out(size, Qt::Uninitialized);
    char* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar8 b = p[i];
        if (b < 0x80) {
            *o++ = char(b);
        } else {
            std::memcpy(o, table.bytes[b].data(), table.length[b]);
            o += table.length[b];
        }
    }
    return out;
}

bool decodeUtf16(const char* data, qsizetype n, bool little, QByteArray* utf8) {
    // An odd byte count cannot be UTF-16 and fails.
    if (n % 2)
        return false;
    const auto* p = reinterpret_cast<const uchar8*>(data);
    auto unit = [p, little](qsizetype i) -> char32_t {
        return little ? char32_t(p[i] | (p[i + 1] << 8)) : char32_t((p[i] << 8) | p[i + 1]);
    };
    // Each unit yields at most three UTF-8 bytes, and a surrogate pair's two units yield four. So
    // n/2*3 always suffices: a single pair reserves 6 bytes and uses 4.
    QByteArray out(n / 2 * 3, Qt::Uninitialized);
    char* o = out.data();
    for (qsizetype i = 0; i < n; i += 2) {
        char32_t u = unit(i);
        // A high surrogate must be followed by a low one; a lone low surrogate, or a high one in
        // the last unit, fails. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 2 >= n)
                return false;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
        o = putUtf8(o, u);
    }
    out.truncate(o - out.constData());
    *utf8 = out;
    return true;
}

bool hasPrefix(const QByteArray& bytes, const char* prefix, int len) {
    return bytes.size() >= len && std::memcmp(bytes.constData(), prefix, size_t(len)) == 0;
}

} // namespace

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 BOM");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Ansi:
        return QStringLiteral("ANSI");
    }
    return {};
}

QString lineEndingName(LineEnding ending) {
    switch (ending) {
    case LineEnding::LF:
        return QStringLiteral("LF");
    case LineEnding::CRLF:
        return QStringLiteral("CRLF");
    case LineEnding::CR:
        return QStringLiteral("CR");
    case LineEnding::Mixed:
        return QStringLiteral("Mixed");
    }
    return {};
}

QByteArray lineBreakBytes(LineEnding ending) {
    switch (ending) {
    case LineEnding::CRLF:
        return QByteArrayLiteral("\r\n");
    case LineEnding::CR:
        return QByteArrayLiteral("\r");
    // Mixed and LF both write LF.
    default:
        return QByteArrayLiteral("\n");
    }
}

bool isValidUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const uchar8*>(data);
    const uchar8* end = p + size;
    // Alternates between skipping an ASCII run and parsing one multi-byte sequence. An empty
    // buffer is valid.
    for (;;) {
        p = skipAscii(p, end);
        if (p == end)
            return true;
        char32_t cp;
        const int len = nextCodePoint(p, end, &cp);
        if (len == 0)
            return false;
        p += len;
    }
}

bool decodeTextAs(const QByteArray& bytes, TextEncoding encoding, QByteArray* utf8) {
    switch (encoding) {
    case TextEncoding::Utf8:
        if (!isValidUtf8(bytes))
            return false;
        *utf8 = bytes;
        return true;
    case TextEncoding::Utf8Bom:
        // The BOM is required and stripped, and the bytes after it must be valid UTF-8.
        if (!hasPrefix(bytes, "\xEF\xBB\xBF", 3) || !isValidUtf8(bytes.constData() + 3, bytes.size() - 3))
            return false;
        *utf8 = bytes.mid(3);
        return true;
    case TextEncoding::Utf16LE:
        // UTF-16 also requires its BOM. Without it, or on any decoding failure, this returns false
        // and leaves utf8 as it was.
        return hasPrefix(bytes, "\xFF\xFE", 2) && decodeUtf16(bytes.constData() + 2, bytes.size() - 2, true, utf8);
    case TextEncoding::Utf16BE:
        return hasPrefix(bytes, "\xFE\xFF", 2) && decodeUtf16(bytes.constData() + 2, bytes.size() - 2, false, utf8);
    case TextEncoding::Ansi:
        *utf8 = decodeAnsi(bytes);
        return true;
    }
    return false;
}

QByteArray decodeText(const QByteArray& bytes, TextFormat* format) {
    // The first try uses the encoding the BOM suggests, the second plain UTF-8. With no BOM both
    // slots are UTF-8, so the second try repeats the first. FF FE 41 fails UTF-16 LE (odd length
    // after the BOM) and fails UTF-8 (FF never starts a sequence), so it is read as ANSI.
    TextEncoding order[2] = {TextEncoding::Utf8, TextEncoding::Utf8};
    if (hasPrefix(bytes, "\xEF\xBB\xBF", 3))
        order[0] = TextEncoding::Utf8Bom;
    else if (hasPrefix(bytes, "\xFF\xFE", 2))
        order[0] = TextEncoding::Utf16LE;
    else if (hasPrefix(bytes, "\xFE\xFF", 2))
        order[0] = TextEncoding::Utf16BE;
    QByteArray utf8;
    TextEncoding found = TextEncoding::Ansi;
    for (TextEncoding candidate : order) {
        if (decodeTextAs(bytes, candidate, &utf8)) {
            found = candidate;
            break;
        }
    }
    // found stays Ansi only when both tries failed, and utf8 is then built from the original
    // bytes.
    if (found == TextEncoding::Ansi)
        utf8 = decodeAnsi(bytes);
    if (format) {
        TextFormat result;
        result.encoding = found;
        detectLineEndings(utf8, &result);
        *format = result;
    }
    return utf8;
}

void detectLineEndings(const QByteArray& utf8, TextFormat* format) {
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    qsizetype lf = 0, crlf = 0, cr = 0;
    // The first pass counts each LF, as CR LF when a CR precedes it. The second pass counts CRs
    // not followed by LF. "a\r\nb\nc\r" gives crlf 1, lf 1, cr 1.
    for (const char* q = begin; q < end; ++q) {
        q = static_cast<const char*>(std::memchr(q, '\n', size_t(end - q)));
        if (!q)
            break;
        if (q > begin && q[-1] == '\r')
            ++crlf;
        else
            ++lf;
    }
    for (const char* q = begin; q < end; ++q) {
        q = static_cast<const char*>(std::memchr(q, '\r', size_t(end - q)));
        if (!q)
            break;
        if (q + 1 == end || q[1] != '\n')
            ++cr;
    }
    // newLine is the most frequent kind, with ties going to LF and then to CR LF over CR.
    // lineEnding is Mixed when more than one kind appears. Text with no breaks gets LF for both;
    // crlf 2 with lf 2 gives LF and Mixed.
    const int kinds = (lf > 0) + (crlf > 0) + (cr > 0);
    LineEnding most = LineEnding::LF;
    if (crlf > lf && crlf >= cr)
        most = LineEnding::CRLF;
    else if (cr > lf && cr > crlf)
        most = LineEnding::CR;
    format->newLine = most;
    format->lineEnding = kinds > 1 ? LineEnding::Mixed : most;
}

bool encodeText(const QByteArray& utf8, TextEncoding encoding, QByteArray* bytes, qsizetype* badOffset,
                bool substitute) {
    const auto* begin = reinterpret_cast<const uchar8*>(utf8.constData());
    const uchar8* end = begin + utf8.size();
    // Records the damaged position as a byte offset into the UTF-8 input.
    auto fail = [&](const uchar8* at) {
        if (badOffset)
            *badOffset = at - begin;
        return false;
    };
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom: {
        if (!isValidUtf8(utf8)) {
            // Locate the damage for the caller; the bytes are still written
            // as they are, since that is exactly what the document holds.
            const uchar8* p = begin;
            char32_t cp;
            while (p < end) {
                p = skipAscii(p, end);
                if (p == end)
                    break;
                const int len = nextCodePoint(p, end, &cp);
                if (!len)
                    break;
                p += len;
            }
            if (!substitute)
                return fail(p);
        }
        *bytes = encoding == TextEncoding::Utf8 ? utf8 : QByteArrayLiteral("\xEF\xBB\xBF") + utf8;
        return true;
    }
    case TextEncoding::Ansi: {
        // Each ANSI byte comes from at least one UTF-8 byte, so the input size bounds the output.
        QByteArray out(utf8.size(), Qt::Uninitialized);
        char* o = out.data();
        for (const uchar8* p = begin; p < end;) {
            const uchar8* ascii = skipAscii(p, end);
            std::memcpy(o, p, size_t(ascii - p));
            o += ascii - p;
            p = ascii;
            if (p == end)
                break;
            char32_t cp;
            int len = nextCodePoint(p, end, &cp);
            uchar b;
            // A damaged sequence, or a character with no ANSI byte, fails unless substitute is
            // set; then it becomes one '?'. A valid unmappable character is skipped whole, while a
            // damaged spot skips one byte and parsing resumes there.
            if (len == 0 || !unicodeToAnsi(cp, &b)) {
                if (!substitute)
                    return fail(p);
                b = '?';
                len = len ? len : 1;
            }
            *o++ = char(b);
            p += len;
        }
        out.truncate(o - out.constData());
        *bytes = out;
        return true;
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding == TextEncoding::Utf16LE;
        // Room for the BOM plus two bytes per input byte. Each UTF-8 byte yields at most one
        // 16-bit unit, and a four-byte sequence yields two units, exactly its own size doubled.
        QByteArray out(2 + 2 * utf8.size(), Qt::Uninitialized);
        char* o = out.data();
        auto put = [&o, little](char32_t u) {
            *o++ = char(little ? (u & 0xFF) : (u >> 8));
            *o++ = char(little ? (u >> 8) : (u & 0xFF));
        };
        // The BOM is written in the chosen byte order, FF FE for LE or FE FF for BE, which is the
        // prefix decodeTextAs requires on reading.
        put(0xFEFF);
        for (const uchar8* p = begin; p < end;) {
            char32_t cp;
            int len = nextCodePoint(p, end, &cp);
            if (len == 0) {
                if (!substitute)
                    return fail(p);
                cp = u'?';
                len = 1;
            }
            // Code points above U+FFFF become a surrogate pair: U+1F600 gives D83D DE00.
            if (cp >= 0x10000) {
                put(0xD800 + ((cp - 0x10000) >> 10));
                put(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                put(cp);
            }
            p += len;
        }
        out.truncate(o - out.constData());
        *bytes = out;
        return true;
    }
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace cm
