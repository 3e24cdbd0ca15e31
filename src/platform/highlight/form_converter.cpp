/*
 * Converts a binary form stream into its text notation. convertBinaryFormToText strips an optional
 * resource header and checks the signature, then hands the bytes to a Reader, which bounds-checks
 * every read. Converter walks the object tree recursively and appends indented text to its own
 * buffer; the type byte in front of each value decides how that value is decoded. Any overrun,
 * unknown tag, excess nesting or excess value count throws Failed, which is caught only at the
 * top, so a partly built text is thrown away.
 */
#include "platform/highlight/form_converter.h"
#include "platform/text/charsets.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace cm {

namespace {

// Each enumerator's position is the type tag byte that precedes a value in the stream, so the
// order must not change.
enum ValueType {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble
};

struct Failed {};

// Keeps a position into a byte array. Every read goes through need() first, so reading past the
// end throws Failed instead of touching memory outside the array.
class Reader {
public:
    explicit Reader(const QByteArray& d) : m_d(d) {}
    int pos() const { return m_pos; }
    // A negative count also fails. This catches length fields that were read as signed 32-bit
    // values and came out negative.
    void need(qint64 n) const {
        if (n < 0 || m_pos + n > m_d.size())
            throw Failed{};
    }
    quint8 byte() {
        need(1);
        return static_cast<quint8>(m_d[m_pos++]);
    }
    quint8 peek() const {
        need(1);
        return static_cast<quint8>(m_d[m_pos]);
    }
    // The returned pointer points into the array itself and stays valid only while that array
    // lives.
    const char* take(qint64 n) {
        need(n);
        const char* p = m_d.constData() + m_pos;
        m_pos += int(n);
        return p;
    }
    qint16 i16() { return qFromLittleEndian<qint16>(take(2)); }
    qint32 i32() { return qFromLittleEndian<qint32>(take(4)); }
    qint64 i64() { return qFromLittleEndian<qint64>(take(8)); }
    // Produces one character per byte, mapped by ansiToUnicode, so n bytes give a string of length
    // n.
    QString ansi(qint64 n) {
        const char* p = take(n);
        QString s;
        s.reserve(int(n));
        for (qint64 i = 0; i < n; ++i)
            s += ansiToUnicode(static_cast<uchar>(p[i]));
        return s;
    }
    // The length is a single byte, so a short string holds at most 255 characters.
    QString shortString() { return ansi(byte()); }

private:
    // This is only a reference, so the array must outlive the Reader. convertBinaryFormToText
    // keeps its local copy alive for the whole conversion.
    const QByteArray& m_d;
    int m_pos = 0;
};

// For example, "it's" followed by a line feed gives 'it''s'#10. A quote inside a run is doubled,
// and an empty string gives ''.
QString quoted(const QString& s) {
    // Printable runs in quotes, other characters as #code.
    QString out;
    bool inQuote = false;
    for (QChar c : s) {
        if (c.unicode() >= 32 && c.unicode() != 127) {
            if (!inQuote) {
                out += u'\'';
                inQuote = true;
            }
            out += c;
            if (c == u'\'')
                out += u'\'';
        } else {
            if (inQuote) {
                out += u'\'';
                inQuote = false;
            }
            out += u'#' + QString::number(c.unicode());
        }
    }
    if (inQuote)
        out += u'\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// Uses 17 significant digits so the text reads back as the same double. A plain integer result
// gets ".0", so 3 gives "3.0", while "1e+20", "inf" and "nan" are left as they are.
QString number(double v) {
    QString s = QString::number(v, 'g', 17);
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u"inf") && !s.contains(u"nan"))
        s += QStringLiteral(".0");
    return s;
}

class Converter {
public:
    explicit Converter(Reader& r) : m_r(r) {}

    // An object is an optional prefix byte, a class name and an object name, then its properties
    // up to a zero byte, then its child objects up to another zero byte.
    void object(int indent) {
        Depth guard(m_depth);
        QString pad(indent, u' ');
        QString kind = QStringLiteral("object");
        QString order;
        quint8 flags = m_r.peek();
        // A byte whose high nibble is all ones is a prefix and not the first length byte of the
        // class name. Bit 1 marks "inherited", bit 4 marks "inline", and bit 2 means a typed
        // integer follows as the order index.
        if ((flags & 0xF0) == 0xF0) {
            m_r.byte();
            if (flags & 1)
                kind = QStringLiteral("inherited");
            else if (flags & 4)
                kind = QStringLiteral("inline");
            if (flags & 2)
                order = QStringLiteral(" [%1]").arg(integer(m_r.byte()));
        }
        QString cls = m_r.shortString();
        QString name = m_r.shortString();
        // For example, "object Form1: TForm1". When the object name is empty, only the class is
        // written: "object TForm1".
        m_out += pad + kind + u' ' + (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + cls + order + u'\n';
        properties(indent + 2);
        while (m_r.peek() != 0)
            object(indent + 2);
        // Consumes the zero byte that ends the child list.
        m_r.byte();
        m_out += pad + QStringLiteral("end\n");
    }

private:
    // The caller must already have read the type byte. Narrow values are sign-extended, so an int8
    // byte 0xFF gives -1.
    qint64 integer(quint8 type) {
        switch (type) {
        case vaInt8:
            return static_cast<qint8>(m_r.byte());
        case vaInt16:
            return m_r.i16();
        case vaInt32:
            return m_r.i32();
        case vaInt64:
            return m_r.i64();
        default:
            throw Failed{};
        }
    }

    // Each property is a short-string name followed by a typed value. The zero byte that ends the
    // list is consumed at the end.
    void properties(int indent) {
        QString pad(indent, u' ');
        while (m_r.peek() != 0) {
            QString name = m_r.shortString();
            m_out += pad + name + QStringLiteral(" = ");
            value(indent);
            m_out += u'\n';
        }
        m_r.byte();
    }

    // Decodes the 10-byte x87 extended format: a 64-bit mantissa with an explicit integer bit,
    // then 15 exponent bits biased by 16383 and a sign bit. For 1.0 the mantissa is 2^63 and the
    // exponent is 16383, and ldexp(2^63, -63) gives 1.
    double extended() {
        const char* p = m_r.take(10);
        quint64 mant = qFromLittleEndian<quint64>(p);
        quint16 se = qFromLittleEndian<quint16>(p + 8);
        int exp = se & 0x7FFF;
        double sign = (se & 0x8000) ? -1.0 : 1.0;
        if (exp == 0 && mant == 0)
            return 0.0 * sign;
        // With the top exponent, the integer bit is shifted out. Any fraction bit left means NaN,
        // and none means infinity.
        if (exp == 0x7FFF)
            return mant << 1 ? NAN : sign * INFINITY;
        return sign * std::ldexp(double(mant), exp - 16383 - 63);
    }

    // Reads one type byte and writes the value in text form. Suffixes mark the type: "s" for
    // single, "d" for date and "c" for currency.
    void value(int indent) {
        Depth guard(m_depth);
        quint8 type = m_r.byte();
        QString pad(indent, u' ');
        switch (type) {
        case vaList:
            m_out += u'(';
            while (m_r.peek() != 0) {
                m_out += u'\n' + pad + QStringLiteral("  ");
                value(indent + 2);
            }
            m_r.byte();
            m_out += u')';
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            m_out += QString::number(integer(type));
            break;
        case vaExtended:
            m_out += number(extended());
            break;
        case vaSingle: {
            float f;
            std::memcpy(&f, m_r.take(4), 4);
            m_out += number(double(f)) + u's';
            break;
        }
        case vaDouble:
        case vaDate: {
            double d;
            std::memcpy(&d, m_r.take(8), 8);
            m_out += number(d) + (type == vaDate ? QStringLiteral("d") : QString());
            break;
        }
        case vaCurrency:
            // Currency is a 64-bit integer scaled by 10000, so 12345 gives "1.2345c".
            m_out += number(double(m_r.i64()) / 10000.0) + u'c';
            break;
        case vaString:
            m_out += quoted(m_r.shortString());
            break;
        case vaLString:
            m_out += quoted(m_r.ansi(m_r.i32()));
            break;
        case vaWString: {
            qint32 n = m_r.i32();
            m_r.need(qint64(n) * 2);
            const char* p = m_r.take(qint64(n) * 2);
            QString s;
            for (qint32 i = 0; i < n; ++i)
                s += QChar(qFromLittleEndian<quint16>(p + 2 * i));
            m_out += quoted(s);
            break;
        }
        case vaUTF8String: {
            qint32 n = m_r.i32();
            m_out += quoted(QString::fromUtf8(m_r.take(n), n));
            break;
        }
        case vaIdent:
            m_out += m_r.shortString();
            break;
        case vaFalse:
            m_out += QStringLiteral("False");
            break;
        case vaTrue:
            m_out += QStringLiteral("True");
            break;
        case vaNil:
            m_out += QStringLiteral("nil");
            break;
        case vaNull:
            m_out += QStringLiteral("Null");
            break;
        case vaSet: {
            QStringList items;
            // The set ends at the first empty name.
            for (QString s = m_r.shortString(); !s.isEmpty(); s = m_r.shortString())
                items << s;
            m_out += u'[' + items.join(QStringLiteral(", ")) + u']';
            break;
        }
        case vaBinary: {
            qint32 n = m_r.i32();
            // Writes the bytes as uppercase hex, 64 hex digits (32 bytes) per indented line,
            // between braces.
            QByteArray hex = QByteArray(m_r.take(n), n).toHex().toUpper();
            m_out += u'{';
            for (int i = 0; i < hex.size(); i += 64)
                m_out += u'\n' + pad + QStringLiteral("  ") + QString::fromLatin1(hex.mid(i, 64));
            m_out += u'}';
            break;
        }
        // Each item may have a typed integer index, followed by a list tag and that item's
        // properties. The collection ends with a zero byte.
        case vaCollection: {
            m_out += u'<';
            while (m_r.peek() != 0) {
                m_out += u'\n' + pad + QStringLiteral("  item");
                quint8 t = m_r.peek();
                if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                    m_out += QStringLiteral(" [%1]").arg(integer(m_r.byte()));
                m_out += u'\n';
                if (m_r.byte() != vaList) // each item's properties form a list
                    throw Failed{};
                properties(indent + 4);
                m_out += pad + QStringLiteral("  end");
            }
            m_r.byte();
            m_out += u'>';
            break;
        }
        default:
            throw Failed{};
        }
        // Caps the total number of values, so a damaged stream can't grow the output without
        // limit.
        if (++m_values > 50000000)
            throw Failed{};
    }

    // Damaged files must not nest without end.
    struct Depth {
        // Counts the nesting level on entry and lowers it again in the destructor. The level stays
        // right even when Failed unwinds through several levels. More than 256 levels throws.
        explicit Depth(int& d) : d(d) {
            if (++d > 256)
                throw Failed{};
        }
        ~Depth() { --d; }
        int& d;
    };

    Reader& m_r;
    QString m_out;
    long m_values = 0;
    int m_depth = 0;

public:
    // Holds the full text only after object(0) has returned normally.
    QString result() const { return m_out; }
};

} // namespace

// Works on a copy, so the header can be cut off without changing the caller's data.
bool convertBinaryFormToText(const QByteArray& in, QString* out) {
    QByteArray data = in;
    // The bytes FF 0A 00 start a resource header. The name begins at byte 3 and ends with a NUL.
    // After the NUL come two flag bytes, then a 32-bit size, then the data.
    if (data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0x0A && quint8(data[2]) == 0x00) {
        // Resource header: type, a NUL-terminated name, flags, size.
        int nameEnd = data.indexOf('\0', 3);
        if (nameEnd < 0 || nameEnd + 7 > data.size())
            return false;
        qint32 size = qFromLittleEndian<qint32>(data.constData() + nameEnd + 3);
        int start = nameEnd + 7;
        // The size must cover at least the four signature bytes and must lie inside the input.
        if (size < 4 || qint64(start) + size > data.size())
            return false;
        data = data.mid(start, size);
    }
    if (!data.startsWith("TPF0"))
        return false;
    try {
        Reader r(data);
        // Skips the "TPF0" signature, which was already checked above.
        r.take(4);
        Converter c(r);
        c.object(0);
        *out = c.result();
        return true;
    } catch (const Failed&) {
        return false;
    }
}

} // namespace cm
