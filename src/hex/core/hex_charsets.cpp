/*
 * Holds the hex editor's single-byte character set conversions. Each set converts to and from
 * ANSI: Mac and EBCDIC through tables built here, OEM through Unicode lookups from the shared
 * charset code. All six tables are built once, on first use, and then only read. The remaining
 * functions build on them: byte-buffer translation, the character shown for a byte, the byte for a
 * typed character, and conversion between Unicode text and ANSI bytes.
 */
#include "hex/core/hex_charsets.h"

#include "platform/text/charsets.h"

#include <QList>

#include <array>

namespace cm {
namespace {

// Mac OS Roman 0x80..0xFF as Unicode.
const char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// The Mac codes whose character is not in ISO 8859-1, with their ANSI byte.
const uchar kMacSpecial[48][2] = {
    {0xA0, 0xDD}, {0xA5, 0x80}, {0xAA, 0x81}, {0xAD, 0x82}, {0xB0, 0x83}, {0xB2, 0xBE}, {0xB3, 0x84}, {0xB6, 0x8F},
    {0xB7, 0x85}, {0xB8, 0xBD}, {0xB9, 0xBC}, {0xBA, 0x86}, {0xBD, 0x87}, {0xC3, 0x88}, {0xC4, 0x9F}, {0xC5, 0x89},
    {0xC6, 0x90}, {0xC9, 0x8A}, {0xCE, 0x91}, {0xCF, 0xA6}, {0xD0, 0xAD}, {0xD1, 0x8B}, {0xD2, 0xB3}, {0xD3, 0xB2},
    {0xD4, 0x8C}, {0xD5, 0xB9}, {0xD7, 0xD7}, {0xD9, 0x8D}, {0xDA, 0x8E}, {0xDB, 0xA4}, {0xDC, 0xD0}, {0xDD, 0xF0},
    {0xDE, 0xDE}, {0xDF, 0xFE}, {0xE0, 0xFD}, {0xE2, 0x92}, {0xE3, 0x93}, {0xE4, 0x94}, {0xF0, 0x95}, {0xF5, 0x9E},
    {0xF6, 0x96}, {0xF7, 0x97}, {0xF9, 0x98}, {0xFA, 0x99}, {0xFB, 0x9A}, {0xFD, 0x9B}, {0xFE, 0x9C}, {0xFF, 0x9D},
};

struct Tables {
    // Each array is indexed by the source byte; entries never written stay 0.
    std::array<uchar, 256> macToAnsi{}, ansiToMac{}, ebcdicToAnsi{}, ansiToEbcdic{};
    std::array<uchar, 256> oemToAnsi{}, ansiToOem{};
};

// Writes the string's characters to consecutive codes starting at code; codes no run covers keep
// 0.
void ebcdicRun(Tables& t, int code, const char* chars) {
    for (; *chars; ++chars, ++code)
        t.ebcdicToAnsi[code] = uchar(*chars);
}

Tables build() {
    Tables t;
    // Starts from identity, so bytes below 0x80 map to themselves.
    for (int b = 0; b < 256; ++b)
        t.macToAnsi[b] = uchar(b);
    for (int i = 0; i < 128; ++i)
        t.macToAnsi[0x80 + i] = uchar(kMacRoman[i]); // the Latin-1 ones; the rest is overwritten
    for (const auto& m : kMacSpecial)
        t.macToAnsi[m[0]] = m[1];
    // Inverting by an upward loop means that if two Mac codes share an ANSI byte, the higher code
    // is kept; ANSI bytes no code reaches stay 0.
    for (int b = 0; b < 256; ++b)
        t.ansiToMac[t.macToAnsi[b]] = uchar(b);

    ebcdicRun(t, 0x40, " ");
    ebcdicRun(t, 0x4B, ".<(+\xFE");
    // Two '&' entries make 0x50 and 0x51 both read as '&'.
    ebcdicRun(t, 0x50, "&&");
    ebcdicRun(t, 0x5A, "!$*);");
    ebcdicRun(t, 0x60, "-/");
    ebcdicRun(t, 0x6A, "|,%_>?");
    ebcdicRun(t, 0x79, "`:#@'=\"");
    ebcdicRun(t, 0x81, "abcdefghi");
    ebcdicRun(t, 0x91, "jklmnopqr");
    ebcdicRun(t, 0xA1, "~stuvwxyz");
    ebcdicRun(t, 0xC1, "ABCDEFGHI");
    ebcdicRun(t, 0xD1, "JKLMNOPQR");
    ebcdicRun(t, 0xE0, "\\");
    ebcdicRun(t, 0xE2, "STUVWXYZ");
    ebcdicRun(t, 0xF0, "0123456789");
    // Walk downwards so the lowest code wins (& is 0x50, not 0x51).
    for (int code = 255; code > 0; --code)
        if (t.ebcdicToAnsi[code])
            t.ansiToEbcdic[t.ebcdicToAnsi[code]] = uchar(code);

    // OEM and ANSI convert through Unicode; a character the target lacks becomes kNoImageByte.
    for (int b = 0; b < 256; ++b) {
        uchar out = kNoImageByte;
        t.oemToAnsi[b] = unicodeToAnsi(oemToUnicode(uchar(b)).unicode(), &out) ? out : kNoImageByte;
        // Reset so a failed second lookup cannot keep the first one's result.
        out = kNoImageByte;
        t.ansiToOem[b] = unicodeToOem(ansiToUnicode(uchar(b)).unicode(), &out) ? out : kNoImageByte;
    }
    return t;
}

const Tables& tables() {
    // A function-local static is initialised exactly once, on the first call, even with several
    // threads.
    static const Tables t = build();
    return t;
}

} // namespace

QString translationDialogText(TTranslationType t) {
    switch (t) {
    case ttAnsi:
        return QStringLiteral("ANSI");
    case ttDos8:
        return QStringLiteral("OEM Codepage 850");
    case ttASCII:
        return QStringLiteral("ASCII 7 Bit");
    case ttMac:
        return QStringLiteral("MAC");
    case ttEBCDIC:
        return QStringLiteral("EBCDIC CP 038");
    }
    // Reached only for values outside the enum; they get an empty string.
    return {};
}

QString translationMenuText(TTranslationType t) {
    switch (t) {
    case ttAnsi:
        return QStringLiteral("&ANSI");
    case ttDos8:
        return QStringLiteral("DOS &8 bit");
    case ttASCII:
        return QStringLiteral("ASCII &7 bit");
    case ttMac:
        return QStringLiteral("&Mac");
    case ttEBCDIC:
        return QStringLiteral("&IBM EBCDIC CP 38");
    }
    return {};
}

uchar macToAnsi(uchar b) {
    return tables().macToAnsi[b];
}
uchar ansiToMac(uchar b) {
    return tables().ansiToMac[b];
}
uchar ebcdicToAnsi(uchar b) {
    return tables().ebcdicToAnsi[b];
}
uchar ansiToEbcdic(uchar b) {
    return tables().ansiToEbcdic[b];
}
uchar oemToAnsi(uchar b) {
    return tables().oemToAnsi[b];
}
uchar ansiToOem(uchar b) {
    return tables().ansiToOem[b];
}

uchar translateCharToAnsi(TTranslationType set, uchar b) {
    switch (set) {
    case ttAnsi:
        return b;
    case ttDos8:
    // ASCII shares the OEM table; translation does not restrict it to 7 bits.
    case ttASCII:
        return oemToAnsi(b);
    case ttMac:
        return macToAnsi(b);
    case ttEBCDIC:
        return ebcdicToAnsi(b);
    }
    // Values outside the enum pass through unchanged.
    return b;
}

uchar translateCharFromAnsi(TTranslationType set, uchar b) {
    switch (set) {
    case ttAnsi:
        return b;
    case ttDos8:
    case ttASCII:
        return ansiToOem(b);
    case ttMac:
        return ansiToMac(b);
    case ttEBCDIC:
        return ansiToEbcdic(b);
    }
    return b;
}

// Each byte is read before its own slot is written, so source and dest may be the same buffer.
void TranslateToAnsi(TTranslationType set, const uchar* source, uchar* dest, qint64 count) {
    for (qint64 i = 0; i < count; ++i)
        dest[i] = translateCharToAnsi(set, source[i]);
}

void TranslateFromAnsi(TTranslationType set, const uchar* source, uchar* dest, qint64 count) {
    for (qint64 i = 0; i < count; ++i)
        dest[i] = translateCharFromAnsi(set, source[i]);
}

QChar displayChar(TTranslationType set, uchar b, bool maskWhiteSpaces, QChar maskChar) {
    QChar c;
    switch (set) {
    case ttAnsi:
        c = ansiToUnicode(b);
        break;
    // The OEM glyph itself, also where ANSI has no image (box drawing).
    case ttDos8:
        c = oemToUnicode(b);
        break;
    case ttASCII:
        // Bytes above 127 are not ASCII and show as the mask character.
        c = b > 127 ? maskChar : oemToUnicode(b);
        break;
    case ttMac:
        c = ansiToUnicode(macToAnsi(b));
        break;
    case ttEBCDIC: {
        const uchar a = ebcdicToAnsi(b);
        // EBCDIC codes the table leaves out, which ebcdicToAnsi returns as 0, show as the mask
        // character.
        c = a == 0 ? maskChar : ansiToUnicode(a);
        break;
    }
    }
    // The C1 controls that stand in for ANSI's unassigned bytes print nothing.
    if (maskWhiteSpaces && (c.unicode() < 32 || (c.unicode() >= 0x80 && c.unicode() < 0xA0)))
        return maskChar;
    return c;
}

// The character is mapped to ANSI first and then into the target set; any set without a byte for
// it gives -1.
int typedCharToByte(TTranslationType set, char32_t ch) {
    uchar b = 0;
    switch (set) {
    case ttAnsi:
        if (!unicodeToAnsi(ch, &b))
            return -1;
        break;
    case ttDos8:
        // Control characters are refused before the OEM lookup.
        if (ch < 32 || !unicodeToOem(ch, &b))
            return -1;
        break;
    case ttASCII:
        if (ch < 32 || ch > 127)
            return -1;
        b = uchar(ch);
        break;
    case ttMac:
        if (!unicodeToAnsi(ch, &b))
            return -1;
        b = ansiToMac(b);
        break;
    case ttEBCDIC:
        if (!unicodeToAnsi(ch, &b))
            return -1;
        b = ansiToEbcdic(b);
        // 0 is the "no EBCDIC code" result. This branch returns directly, so the final
        // control-byte check does not apply.
        if (b == 0)
            return -1;
        return b;
    }
    // Any byte below 32 is refused, so control characters cannot be typed.
    return b < 32 ? -1 : b;
}

QByteArray unicodeToAnsiBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Iterates code points, so a surrogate pair yields one byte; the output can be shorter than
    // text.size().
    for (char32_t ch : text.toUcs4()) {
        uchar b = kNoImageByte;
        if (!unicodeToAnsi(ch, &b))
            b = kNoImageByte;
        out.append(char(b));
    }
    return out;
}

// One character per byte, so the result has exactly bytes.size() characters.
QString ansiBytesToUnicode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(ansiToUnicode(uchar(c)));
    return out;
}

} // namespace cm
