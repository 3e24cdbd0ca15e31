// Data operations and typing of HexDocument.
#include "hex/core/hex_document.h"

#include "hex/core/hex_fileio.h"

namespace cm {
namespace {

// Returns the value of one hex digit in either case, or -1 for any other character, which callers
// skip or refuse.
int hexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

const char kHexDigits[] = "0123456789ABCDEF";

// Rewrites the data from byte p on as shift(in, n, hasNext, out, offset)
// makes of it, chunk by chunk (in holds one byte more when hasNext), into
// the added-bytes file, plus *extra when given; the new spans then replace
// the old tail at once, so a failure changes nothing.
template <typename Shift>
bool rewriteTail(HexStore& store, qint64 p, const uchar* extra, Shift shift, QString* why) {
    const qint64 size = store.size();
    HexPieceList spans;
    QByteArray in, out;
    for (qint64 i = p; i < size;) {
        const qint64 n = qMin(hexio::kChunk, size - i);
        in = store.read(i, qMin(n + 1, size - i), why);
        // A short read means the store failed, and why already holds its message.
        if (in.size() < n)
            return false;
        out.resize(n);
        shift(reinterpret_cast<const uchar*>(in.constData()), n, in.size() > n, reinterpret_cast<uchar*>(out.data()),
              i);
        // Shifted chunks are written as new spans one after another; the old tail is replaced only
        // once all of them are written.
        if (!store.addBytes(out.constData(), n, &spans, why))
            return false;
        i += n;
    }
    // extra is read only after every chunk was shifted, so a caller can fill it from state that
    // the shift leaves behind.
    if (extra && !store.addBytes(reinterpret_cast<const char*>(extra), 1, &spans, why))
        return false;
    store.replacePieces(p, size - p, spans);
    return true;
}

} // namespace

bool HexDocument::ChangeByte(qint64 pos, uchar value) {
    if (pos < 0 || pos >= DataSize())
        return false;
    // Writing the value already there succeeds without a record or a mark, so the document does
    // not become modified.
    if (m_store.byteAt(pos) == value)
        return true;
    // The record is taken before the write so that it captures the old byte's span.
    if (!addUndo(HexUndoKind::ByteChanged, pos, 0, 0, pos, 1))
        return false;
    QString why;
    const char c = char(value);
    if (!m_store.write(pos, &c, 1, &why)) {
        dropLastUndo();
        return fail(why);
    }
    // Change marks are kept only in overwrite mode.
    if (!insertMode())
        m_marks.set(pos);
    emit dataChanged();
    notify();
    return true;
}

bool HexDocument::InsertBuffer(const QByteArray& bytes, qint64 pos) {
    // pos may equal the size, which inserts at the end.
    if (bytes.isEmpty() || pos < 0 || pos > DataSize())
        return false;
    if (!addUndo(HexUndoKind::InsertBuffer, pos, bytes.size(), 0, 0, 0))
        return false;
    QString why;
    if (!m_store.insert(pos, bytes, &why)) {
        dropLastUndo();
        structureChanged();
        return fail(why);
    }
    m_marks.cutAt(pos);
    // Bytes inserted at the caret become the selection, with the caret left on their first byte.
    if (pos == GetCursorPos()) {
        m_selAnchor = m_selStart = pos;
        m_selEnd = pos + bytes.size() - 1;
    }
    structureChanged();
    return true;
}

bool HexDocument::AppendBuffer(const QByteArray& bytes) {
    const qint64 pos = DataSize();
    if (bytes.isEmpty() || !addUndo(HexUndoKind::AppendBuffer, pos, bytes.size(), 0, 0, 0))
        return false;
    QString why;
    if (!m_store.insert(pos, bytes, &why)) {
        dropLastUndo();
        structureChanged();
        return fail(why);
    }
    // The caret goes to the first appended byte at its high digit, and the appended bytes are
    // selected: appending 4 bytes to 10 selects bytes 10..13.
    m_caret = pos;
    m_nibble = 0;
    m_selAnchor = m_selStart = pos;
    m_selEnd = pos + bytes.size() - 1;
    structureChanged();
    return true;
}

bool HexDocument::ReplaceSelection(const QByteArray& bytes) {
    // Without a selection this is an insert at the caret, which addUndo refuses when NoSizeChange
    // is on.
    if (m_selStart < 0)
        return InsertBuffer(bytes, GetCursorPos());
    const qint64 lo = m_selStart;
    qint64 len = m_selEnd - m_selStart + 1;
    QByteArray data = bytes;
    // With NoSizeChange on, the new bytes are fitted to the selection: longer data is cut to the
    // selection's length, and shorter data replaces only as many bytes as it has. So 3 bytes over
    // an 8-byte selection replace its first 3 and keep the rest. Empty data is refused.
    if (m_noSizeChange) {
        if (data.isEmpty())
            return false;
        if (data.size() > len)
            data.truncate(len);
        else if (data.size() < len)
            len = data.size();
    }
    if (!addUndo(HexUndoKind::ReplaceSelection, lo, data.size(), len, lo, len))
        return false;
    QString why;
    bool ok;
    // Equal lengths are overwritten in place; otherwise the old bytes are removed and the new ones
    // inserted.
    if (data.size() == len)
        ok = m_store.write(lo, data.constData(), len, &why);
    else
        ok = m_store.remove(lo, len, &why) && m_store.insert(lo, data, &why);
    if (!ok) {
        dropLastUndo();
        structureChanged();
        return fail(why);
    }
    m_marks.cutAt(lo);
    // The new bytes stay selected when the caret is at their start and they are not empty.
    // Replacing everything with nothing leaves no data, so the selection is cleared and the caret
    // clamped.
    if (GetCursorPos() == lo && lo < DataSize() && !data.isEmpty()) {
        m_selAnchor = m_selStart = lo;
        m_selEnd = lo + data.size() - 1;
    } else {
        m_selAnchor = m_selStart = m_selEnd = -1;
        m_caret = clampPos(m_caret);
    }
    structureChanged();
    return true;
}

bool HexDocument::DeleteSelection() {
    if (DataSize() == 0)
        return false;
    // Without a selection, the byte under the caret is deleted.
    const qint64 lo = m_selStart >= 0 ? m_selStart : GetCursorPos();
    const qint64 hi = m_selStart >= 0 ? m_selEnd : lo;
    const qint64 n = hi - lo + 1;
    if (!addUndo(HexUndoKind::BytesRemoved, lo, n, 0, lo, n))
        return false;
    QString why;
    if (!m_store.remove(lo, n, &why)) {
        dropLastUndo();
        structureChanged();
        return fail(why);
    }
    m_marks.cutAt(lo);
    m_caret = clampPos(lo);
    // In the character area the digit resets; in the hex area the caret keeps its digit column.
    if (m_inChars)
        m_nibble = 0;
    m_selAnchor = m_selStart = m_selEnd = -1;
    structureChanged();
    return true;
}

// Inserts a zero digit at digit index d (two per byte, high first); the
// data grows by one byte whose low digit is 0.
bool HexDocument::shiftNibblesInsert(qint64 d) {
    // Every digit from d on moves one place right, and carry holds the previous byte's low digit
    // across chunks. At byte p with d odd the high digit stays and the low digit becomes 0; with d
    // even, the initial zero carry does it. AB CD with d 1 gives A0 BC plus the extra byte D0.
    const qint64 p = d / 2;
    uchar carry = 0, last = 0;
    QString why;
    const bool ok = rewriteTail(
        m_store, p, &last,
        [&](const uchar* in, qint64 n, bool, uchar* out, qint64 at) {
            for (qint64 k = 0; k < n; ++k) {
                out[k] = (at + k == p && d % 2) ? uchar(in[k] & 0xF0) : uchar((carry << 4) | (in[k] >> 4));
                carry = in[k] & 0x0F;
            }
            // last is the extra byte that rewriteTail adds after the final chunk: the final
            // carried digit in the high place.
            last = uchar(carry << 4);
        },
        &why);
    // Returns true on success; a failure records its message through fail and returns false.
    return ok || fail(why);
}

// Removes the digit at index d; later digits move back, the last byte's
// low digit becomes 0, and the length stays.
bool HexDocument::shiftNibblesDelete(qint64 d) {
    // Each output byte takes its own low digit as the new high digit and the next byte's high
    // digit as the new low digit; at byte p with d odd the high digit stays. AB CD with d 0 gives
    // BC D0, and with d 1 gives AC D0.
    const qint64 p = d / 2;
    QString why;
    const bool ok = rewriteTail(
        m_store, p, nullptr,
        [&](const uchar* in, qint64 n, bool hasNext, uchar* out, qint64 at) {
            for (qint64 k = 0; k < n; ++k) {
                // hasNext lets a chunk's last byte take the high digit of the next chunk's first
                // byte; only the data's last byte gets 0.
                const uchar next = (k + 1 < n || hasNext) ? in[k + 1] : 0;
                const uchar high = (at + k == p && d % 2) ? (in[k] & 0xF0) : uchar((in[k] & 0x0F) << 4);
                out[k] = uchar(high | (next >> 4));
            }
        },
        &why);
    return ok || fail(why);
}

bool HexDocument::InsertNibble(qint64 pos, bool atHigh) {
    // Empty data has no digit to shift, so a zero byte is appended instead.
    if (DataSize() == 0)
        return AppendBuffer(QByteArray(1, '\0'));
    if (pos < 0 || pos >= DataSize())
        return false;
    // Only byte pos is saved: Undo shifts back, then restores that byte and drops the added one.
    if (!addUndo(HexUndoKind::InsertNibble, pos, 0, 0, pos, 1))
        return false;
    if (!shiftNibblesInsert(2 * pos + (atHigh ? 0 : 1))) {
        dropLastUndo();
        structureChanged();
        return false;
    }
    // The history's span lists are passed to reclaim once the tail has been rewritten.
    m_store.reclaim(m_undo.pieceLists());
    m_marks.cutAt(pos);
    structureChanged();
    return true;
}

bool HexDocument::DeleteNibble(qint64 pos, bool atHigh) {
    if (pos < 0 || pos >= DataSize())
        return false;
    if (!addUndo(HexUndoKind::DeleteNibble, pos, 0, 0, pos, 1))
        return false;
    if (!shiftNibblesDelete(2 * pos + (atHigh ? 0 : 1))) {
        dropLastUndo();
        structureChanged();
        return false;
    }
    m_store.reclaim(m_undo.pieceLists());
    m_marks.cutAt(pos);
    structureChanged();
    return true;
}

bool HexDocument::ConvertRange(qint64 start, qint64 end, TTranslationType to, TTranslationType from) {
    // Refuses empty or reversed ranges, ranges past the data, and a conversion to the same
    // charset.
    if (end < start || to == from || end >= DataSize() || start < 0)
        return false;
    const qint64 count = end - start + 1;
    // Converts in place by way of ANSI: from the source charset to ANSI, then from ANSI to the
    // target.
    const auto convert = [&](QByteArray& bytes) {
        auto* p = reinterpret_cast<uchar*>(bytes.data());
        TranslateToAnsi(from, p, p, bytes.size());
        TranslateFromAnsi(to, p, p, bytes.size());
        return bytes.constData();
    };
    if (!addUndo(HexUndoKind::Convert, start, count, 0, start, count))
        return false;
    QString why;
    QByteArray buf;
    HexPieceList spans;
    for (qint64 i = start; i <= end;) {
        const qint64 n = qMin(hexio::kChunk, end + 1 - i);
        buf = m_store.read(i, n, &why);
        // Converted chunks go in as new spans and replace the range only after all of them were
        // written; a short read or a failed write drops the record.
        if (buf.size() != n || !m_store.addBytes(convert(buf), n, &spans, &why)) {
            dropLastUndo();
            return fail(why);
        }
        i += n;
    }
    m_store.replacePieces(start, count, spans);
    structureChanged();
    return true;
}

bool HexDocument::BufferFromFile(qint64 pos, qint64 count, QByteArray* out) const {
    out->clear();
    if (pos < 0 || pos >= DataSize())
        return false; // "Invalid BufferFromFile argument"
    // The count is cut to what remains: with 10 bytes, pos 8 and count 5 read 2 bytes.
    count = qMin(count, DataSize() - pos);
    *out = m_store.read(pos, count);
    return out->size() == count;
}

bool HexDocument::AsText(QByteArray* out, QString* error) const {
    out->clear();
    // Refused above 512 MiB, so a huge file is never pulled into memory whole.
    if (DataSize() > kMaxInMemory) {
        if (error)
            *error = QStringLiteral("The data is too large to be handled as text.");
        return false;
    }
    *out = m_store.read(0, DataSize(), error);
    return out->size() == DataSize();
}

QByteArray HexDocument::AsText() const {
    QByteArray out;
    // The message is discarded; callers see only the returned bytes.
    AsText(&out, nullptr);
    return out;
}

void HexDocument::setAsTextBytes(const QByteArray& ansi) {
    QByteArray data(ansi.size(), Qt::Uninitialized);
    // The text is converted from ANSI into the document's charset and then replaces all the data
    // as one ReplaceSelection, so one Undo restores the old data. On empty data nothing can be
    // selected and it becomes an insert; with NoSizeChange on it is fitted to the old length.
    TranslateFromAnsi(m_translation, reinterpret_cast<const uchar*>(ansi.constData()),
                      reinterpret_cast<uchar*>(data.data()), ansi.size());
    selectAll();
    ReplaceSelection(data);
}

void HexDocument::setAsText(const QString& text) {
    setAsTextBytes(unicodeToAnsiBytes(text));
}

QString HexDocument::AsHex() const {
    // Built from AsText, so data above the in-memory limit yields an empty string.
    const QByteArray bytes = AsText();
    QString out(bytes.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        // With SwapNibbles the low digit is written first, so byte 1F becomes F1.
        const uchar first = m_swapNibbles ? (b & 0x0F) : (b >> 4);
        const uchar second = m_swapNibbles ? (b >> 4) : (b & 0x0F);
        out[2 * i] = QLatin1Char(kHexDigits[first]);
        out[2 * i + 1] = QLatin1Char(kHexDigits[second]);
    }
    return out;
}

void HexDocument::setAsHex(const QString& hex) {
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    int first = -1;
    // Characters other than hex digits are skipped, and digits are paired in order. A lone last
    // digit is dropped, so "1 2f" gives the single byte 12, or 21 with SwapNibbles.
    for (QChar c : hex) {
        const int v = hexValue(c);
        if (v < 0)
            continue;
        if (first < 0) {
            first = v;
            continue;
        }
        bytes.append(char(m_swapNibbles ? (v << 4) | first : (first << 4) | v));
        first = -1;
    }
    selectAll();
    ReplaceSelection(bytes);
}

bool HexDocument::selectionAsHex(QString* out, QString* error) const {
    out->clear();
    if (m_selStart < 0)
        return false;
    const qint64 n = m_selEnd - m_selStart + 1;
    // Each byte takes two characters, so the selection is limited to half the in-memory limit; the
    // digits are uppercase and ignore SwapNibbles.
    if (n > kMaxInMemory / 2) {
        if (error)
            *error = QStringLiteral("The selection is too large for the clipboard.");
        return false;
    }
    const QByteArray bytes = m_store.read(m_selStart, n, error);
    if (bytes.size() != n)
        return false;
    *out = QString::fromLatin1(bytes.toHex().toUpper());
    return true;
}

// ---------------------------------------------------------------- typing

bool HexDocument::typeChar(char32_t ch) {
    if (m_readOnlyView)
        return false;
    const qint64 p = GetCursorPos();
    // GetCursorPos is clamped, so this refuses only typing into empty data outside insert mode.
    if (!(p < DataSize() || insertMode()))
        return false;
    // A character with no byte in the current charset is refused.
    const int v = typedCharToByte(m_translation, ch);
    if (v < 0)
        return false;
    const QByteArray one(1, char(v));
    bool ok;
    // Overwrite mode replaces the byte under the caret. Insert mode replaces a selection with the
    // typed byte, or inserts the byte before the caret.
    if (!insertMode()) {
        dropSelection();
        ok = ChangeByte(p, uchar(v));
    } else if (hasSelection()) {
        ok = ReplaceSelection(one);
    } else {
        ok = InsertBuffer(one, p);
    }
    if (ok)
        moveRight(false);
    return ok;
}

bool HexDocument::typeHexDigit(QChar digit) {
    const int d = hexValue(digit);
    if (m_readOnlyView || d < 0)
        return false;
    const qint64 p = GetCursorPos();
    const qint64 size = DataSize();
    const bool ins = insertMode();
    if (!(p < size || ins))
        return false;
    if (!ins)
        dropSelection();
    const uchar old = p < size ? m_store.byteAt(p) : 0;
    // k is the displayed digit column; with SwapNibbles column 1 shows the high digit, which high
    // accounts for.
    const int k = m_nibble;
    const bool sel = hasSelection();
    const bool high = k == (m_swapNibbles ? 1 : 0);
    // nv puts the typed digit into the digit it lands on and keeps the other one: typing A into 3C
    // gives AC at the high digit and 3A at the low digit.
    const uchar nv = (high || sel) ? uchar((d << 4) | (old & 0x0F)) : uchar((old & 0xF0) | d);
    // Overwrite typing, and the second column in insert mode without a selection, change the
    // existing byte; in insert mode that byte was created by the first digit.
    if (!ins || (k == 1 && !sel)) {
        if (!ChangeByte(p, nv))
            return false;
        if (ins && k == 1 && p == size - 1) {
            // The typed byte is complete: a fresh zero byte (selected, so the
            // next digit replaces it) takes the caret.
            AppendBuffer(QByteArray(1, '\0'));
        } else {
            moveRight(false);
        }
        return true;
    }
    // The first digit in insert mode creates a new byte holding the typed digit and 0 in the other
    // digit: without SwapNibbles, typing 7 inserts 70.
    const QByteArray one(1, char(m_swapNibbles ? (nv & 0x0F) : (nv & 0xF0)));
    bool ok;
    if (size == 0)
        ok = AppendBuffer(one);
    else if (sel)
        ok = ReplaceSelection(one);
    else
        ok = InsertBuffer(one, p);
    if (ok)
        moveRight(false);
    return ok;
}

bool HexDocument::backspace() {
    // Outside insert mode, or in a read-only view, Backspace only moves the caret left and reports
    // no edit.
    if (!insertMode() || m_readOnlyView) {
        moveLeft(false);
        return false;
    }
    if (hasSelection())
        return DeleteSelection();
    const qint64 p = GetCursorPos();
    // At the first byte there is nothing before the caret to remove.
    if (p == 0)
        return false;
    if (!addUndo(HexUndoKind::BytesRemoved, p - 1, 1, 0, p - 1, 1))
        return false;
    QString why;
    if (!m_store.remove(p - 1, 1, &why)) {
        dropLastUndo();
        structureChanged();
        return fail(why);
    }
    m_marks.cutAt(p - 1);
    // The caret takes the removed byte's offset: with the caret on 5, byte 4 goes and the caret
    // lands on 4.
    m_caret = clampPos(p - 1);
    structureChanged();
    return true;
}

bool HexDocument::deleteKey(bool ctrl) {
    if (m_readOnlyView)
        return false;
    // Ctrl+Delete deletes in either mode. In insert mode, Delete removes the selection or the byte
    // under the caret; in overwrite mode, plain Delete does nothing.
    if (ctrl || (insertMode() && hasSelection()))
        return DeleteSelection();
    if (insertMode() && DataSize() > 0)
        return DeleteSelection();
    return false;
}

} // namespace cm
