/*
 * Serializes macro events to the .clm byte layout and parses it back. Writer appends little-endian
 * fields to a buffer. Reader walks a borrowed byte array with bounds checks, and readEvent uses
 * the command code it reads first to pick the fields that follow. The writer and readEvent must
 * keep the same field order per kind: position writes count, column, line; character writes its
 * byte, then count; string writes length, bytes, zero, then count. Reader keeps a reference, so
 * the data must outlive it.
 */
#include "macros/core/macro_file.h"

#include "platform/editor/editor_commands.h"
#include "platform/text/charsets.h"

#include <QtEndian>

namespace cm {

namespace {

class Writer {
public:
    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        m_out.append(b, 2);
    }
    void i32(qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        m_out.append(b, 4);
    }
    void bytes(const QByteArray& b) { m_out.append(b); }
    // Moves the buffer out; meant to be called once, after the last field.
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
};

// Every read checks what is left first, so a bad length never reads or
// allocates beyond the data.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data) {}
    qsizetype left() const { return m_data.size() - m_pos; }
    bool atEnd() const { return left() == 0; }
    bool u8(quint8* v) {
        if (left() < 1)
            return false;
        *v = quint8(m_data[m_pos++]);
        return true;
    }
    bool u16(quint16* v) {
        if (left() < 2)
            return false;
        *v = qFromLittleEndian<quint16>(m_data.constData() + m_pos);
        m_pos += 2;
        return true;
    }
    bool i32(qint32* v) {
        if (left() < 4)
            return false;
        *v = qFromLittleEndian<qint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool bytes(qsizetype n, QByteArray* out) {
        if (n < 0 || left() < n)
            return false;
        *out = m_data.mid(m_pos, n);
        m_pos += n;
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

bool readEvent(Reader& in, MacroEvent* e) {
    if (!in.u16(&e->command))
        return false;
    switch (e->kind()) {
    case MacroEventKind::Basic:
        return in.u8(&e->count);
    case MacroEventKind::Position:
        return in.u8(&e->count) && in.i32(&e->column) && in.i32(&e->line);
    case MacroEventKind::Character: {
        quint8 ch = 0;
        // The character byte comes before the count, in the same order the writer uses.
        if (!in.u8(&ch) || !in.u8(&e->count))
            return false;
        e->text = QString(ansiToUnicode(ch));
        return true;
    }
    case MacroEventKind::String: {
        qint32 length = 0;
        QByteArray bytes;
        // The length counts the closing zero byte.
        if (!in.i32(&length) || length < 1 || !in.bytes(length, &bytes) || !in.u8(&e->count))
            return false;
        // Drops the stored terminator; an earlier zero byte also ends the text, as in a C string.
        bytes.chop(1);
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        e->text = decodeMacroString(bytes);
        return true;
    }
    }
    return false;
}

} // namespace

QByteArray writeMacroEvents(const MacroEvents& events) {
    Writer out;
    out.i32(qint32(events.size()));
    for (const MacroEvent& e : events) {
        out.u16(e.command);
        switch (e.kind()) {
        case MacroEventKind::Basic:
            out.u8(e.count);
            break;
        case MacroEventKind::Position:
            out.u8(e.count);
            out.i32(e.column);
            out.i32(e.line);
            break;
        case MacroEventKind::Character: {
            // Text with no ANSI byte is written as a space; character() prevents that, but the
            // fields can be set directly.
            uchar b = ' ';
            isAnsiCharacter(e.text, &b);
            out.u8(b);
            out.u8(e.count);
            break;
        }
        case MacroEventKind::String: {
            const QByteArray bytes = encodeMacroString(e.text);
            // The length includes the closing zero: "abc" becomes length 4, bytes a b c, a zero
            // byte, then the count.
            out.i32(qint32(bytes.size() + 1));
            out.bytes(bytes);
            out.u8(0);
            out.u8(e.count);
            break;
        }
        }
    }
    return out.take();
}

MacroReadResult readMacroEvents(const QByteArray& data) {
    MacroReadResult result;
    Reader in(data);
    qint32 count = 0;
    if (!in.i32(&count)) {
        // With no count field, empty data is a complete empty macro, while one to three bytes
        // count as incomplete.
        result.complete = data.isEmpty();
        return result;
    }
    // A negative count reads nothing; data ending before count events does not clear complete.
    for (qint32 i = 0; i < count && !in.atEnd(); ++i) {
        MacroEvent e;
        if (!readEvent(in, &e)) {
            result.complete = false;
            break;
        }
        result.events.append(e);
    }
    return result;
}

} // namespace cm
