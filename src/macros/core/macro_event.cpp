/*
 * Builds macro events and converts their text payloads between QString and bytes. basic fills
 * command and count, and the other factories build on it, adding text or a position. character
 * falls back to a string event for anything without a single ANSI byte. encodeMacroString chooses
 * the byte form that decodeMacroString will recognise when it reads the bytes back.
 */
#include "macros/core/macro_event.h"

#include "platform/editor/editor_commands.h"
#include "platform/text/charsets.h"
#include "platform/text/text_codec.h"

namespace cm {

MacroEventKind macroEventKind(int command) {
    if (command == ec::Char)
        return MacroEventKind::Character;
    if (command == ec::String)
        return MacroEventKind::String;
    if (isPositionCommand(command))
        return MacroEventKind::Position;
    return MacroEventKind::Basic;
}

MacroEvent MacroEvent::basic(int command, int count) {
    MacroEvent e;
    e.command = quint16(command);
    // The count is narrowed to 8 bits, so values above 255 wrap: 300 is stored as 44.
    e.count = quint8(count);
    return e;
}

MacroEvent MacroEvent::character(const QString& ch, int count) {
    if (!isAnsiCharacter(ch))
        return string(ch, count);
    MacroEvent e = basic(ec::Char, count);
    e.text = ch;
    return e;
}

MacroEvent MacroEvent::string(const QString& text, int count) {
    MacroEvent e = basic(ec::String, count);
    e.text = text;
    return e;
}

MacroEvent MacroEvent::position(int command, int column, int line, int count) {
    MacroEvent e = basic(command, count);
    e.column = column;
    e.line = line;
    return e;
}

bool isAnsiCharacter(const QString& ch, uchar* byte) {
    // Counting code points rather than QChars makes a surrogate pair one character for the size
    // check.
    const QList<uint> points = ch.toUcs4();
    uchar b = 0;
    if (points.size() != 1 || !unicodeToAnsi(char32_t(points.front()), &b))
        return false;
    if (byte)
        *byte = b;
    return true;
}

static QByteArray toAnsi(const QString& text, bool* ok) {
    QByteArray out;
    // One byte per code point, and there are never more code points than QChars, so this reserve
    // is enough.
    out.reserve(text.size());
    for (const uint point : text.toUcs4()) {
        uchar b = 0;
        if (!unicodeToAnsi(char32_t(point), &b)) {
            *ok = false;
            return {};
        }
        out.append(char(b));
    }
    *ok = true;
    return out;
}

static bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

QByteArray encodeMacroString(const QString& text) {
    // ANSI bytes that also form valid UTF-8 would read back as other text.
    bool ok = false;
    const QByteArray ansi = toAnsi(text, &ok);
    // Pure ASCII reads the same either way; other ANSI bytes are kept only when they fail as
    // UTF-8, and any character without an ANSI byte sends the text to UTF-8.
    if (ok && (isAscii(ansi) || !isValidUtf8(ansi)))
        return ansi;
    return text.toUtf8();
}

QString decodeMacroString(const QByteArray& bytes) {
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString out;
    out.reserve(bytes.size());
    // Every byte maps through the ANSI table one to one, so this branch always produces text.
    for (const char c : bytes)
        out.append(ansiToUnicode(uchar(c)));
    return out;
}

} // namespace cm
