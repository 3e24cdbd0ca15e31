/*
 * Finds the one changed span between two piece lists and records it in a journal. Each list is a
 * layout of runs that are either zeros or ranges of a source. diffPieces trims the common start
 * and end. StartingData indexes the starting layout's non-zero pieces by source and offset, so
 * that resolve can express a piece as copies from starting positions, zeros or literal bytes.
 * recordChange then writes the change.
 */
#include "recovery/core/hex_changes.h"

#include <algorithm>

namespace cm::journal {
namespace {

bool sameBytes(const HexPiece& a, qint64 aOffset, const HexPiece& b, qint64 bOffset) {
    // Zero runs match at any offset; other bytes match only when they come from the same source at
    // the same offset.
    return a.source == b.source && (a.source == HexSource::Zeros || aOffset == bOffset);
}

// Bytes both lists share from their start; the lists run backwards (from
// their ends, offsets counted back from each span's end) when reversed.
qint64 shared(const HexPieceList& a, const HexPieceList& b, bool reversed) {
    const std::size_t na = a.size(), nb = b.size();
    std::size_t i = 0, j = 0;
    qint64 inA = 0, inB = 0, n = 0;
    while (i < na && j < nb) {
        const HexPiece& x = a[reversed ? na - 1 - i : i];
        const HexPiece& y = b[reversed ? nb - 1 - j : j];
        // Reversed, the position is counted back from the piece's end: a piece at offset 10 with
        // length 5 and 2 bytes consumed gives 13, the boundary just past the next byte to compare.
        const qint64 xAt = reversed ? x.offset + x.length - inA : x.offset + inA;
        const qint64 yAt = reversed ? y.offset + y.length - inB : y.offset + inB;
        if (!sameBytes(x, xAt, y, yAt))
            break;
        // Advances by the smaller remainder. If x has 3 bytes left and y has 5, x moves to its
        // next piece and y stays 3 bytes in.
        const qint64 step = std::min(x.length - inA, y.length - inB);
        n += step;
        inA += step;
        inB += step;
        if (inA == x.length) {
            ++i;
            inA = 0;
        }
        if (inB == y.length) {
            ++j;
            inB = 0;
        }
    }
    return n;
}

// Returns the pieces that cover output bytes [from, from+length), clipped at both ends. A piece at
// position 0 with offset 100 and length 10, sliced from 4 for 3 bytes, becomes offset 104 with
// length 3; zero runs keep their offset.
HexPieceList slicePieces(const HexPieceList& list, qint64 from, qint64 length) {
    HexPieceList out;
    qint64 at = 0;
    const qint64 to = from + length;
    for (const HexPiece& p : list) {
        const qint64 end = at + p.length;
        if (end > from && at < to) {
            const qint64 a = std::max(at, from), b = std::min(end, to);
            HexPiece part = p;
            part.offset += p.source == HexSource::Zeros ? 0 : a - at;
            part.length = b - a;
            appendPiece(out, part);
        }
        at = end;
        if (at >= to)
            break;
    }
    return out;
}

} // namespace

std::optional<HexChange> diffPieces(const HexPieceList& before, const HexPieceList& after) {
    const qint64 oldSize = totalLength(before), newSize = totalLength(after);
    const qint64 head = shared(before, after, false);
    // Two lists that match in full give no change.
    if (head == oldSize && head == newSize)
        return std::nullopt;
    // The common end may not reach into the common start.
    const qint64 tail = std::min(shared(before, after, true), std::min(oldSize, newSize) - head);
    // Example: an old layout of 10 bytes and a new one of 11 with head 10 clamps the tail to
    // min(10, 11) - 10 = 0, giving pos 10, oldLength 0 and one new byte.
    HexChange c;
    c.pos = head;
    c.oldLength = oldSize - head - tail;
    c.with = slicePieces(after, head, newSize - head - tail);
    return c;
}

StartingData::StartingData(const HexPieceList& pieces) {
    // Each entry holds a non-zero piece's source, its source offset, its length, and at, its
    // position in the starting layout. Sorting by source and then offset allows the binary search
    // in resolve.
    qint64 at = 0;
    for (const HexPiece& p : pieces) {
        if (p.source != HexSource::Zeros)
            m_entries.push_back({p.source, p.offset, p.length, at});
        at += p.length;
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.source != b.source ? a.source < b.source : a.offset < b.offset;
    });
}

std::vector<StartingData::Part> StartingData::resolve(const HexPiece& p) const {
    std::vector<Part> parts;
    if (p.source == HexSource::Zeros) {
        parts.push_back({Part::Zeros, 0, p.length});
        return parts;
    }
    // Merges a part into the previous one of the same kind; copies merge only when their starting
    // positions are contiguous.
    auto add = [&parts](Part::Kind kind, qint64 offset, qint64 length) {
        if (!parts.empty() && parts.back().kind == kind &&
            (kind != Part::Copy || parts.back().offset + parts.back().length == offset)) {
            parts.back().length += length;
            return;
        }
        parts.push_back({kind, offset, length});
    };
    // True while an entry sorts before the key or is of the same source with offset at or before
    // it, so partition_point lands just past the last such entry.
    const auto before = [](const Entry& e, std::pair<HexSource, qint64> key) {
        return e.source != key.first ? e.source < key.first : e.offset <= key.second;
    };
    qint64 c = p.offset;
    const qint64 end = p.offset + p.length;
    while (c < end) {
        // The last entry starting at or before c, of the same source.
        auto it = std::partition_point(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return before(e, {p.source, c});
        });
        if (it != m_entries.begin()) {
            const Entry& e = *std::prev(it);
            if (e.source == p.source && c < e.offset + e.length) {
                const qint64 n = std::min(end, e.offset + e.length) - c;
                // Example: an entry of source S at offset 100, length 50 and at 0, with a piece of
                // S at offset 120 and length 40, gives a copy from 20 of length 30 and then 10
                // literal bytes.
                add(Part::Copy, e.at + (c - e.offset), n);
                c += n;
                continue;
            }
        }
        // Not in the starting data up to the next entry of this source.
        qint64 next = end;
        if (it != m_entries.end() && it->source == p.source)
            next = std::min(end, it->offset);
        add(Part::Bytes, 0, next - c);
        c = next;
    }
    return parts;
}

// bytesAt(pos, n) must return n bytes of the new content at pos. All pieces are resolved first so
// that an all-literal change of unchanged length can be written as overwrites, with no remove.
void recordChange(JournalWriter& w, const StartingData& start, const HexChange& change,
                  const std::function<QByteArray(qint64 pos, qint64 n)>& bytesAt) {
    // Bytes read at most this many at a time, so a rewritten tail never sits in memory whole.
    constexpr qint64 kChunk = qint64(4) << 20;
    const qint64 newLength = change.newLength();
    std::vector<std::pair<HexPiece, std::vector<StartingData::Part>>> resolved;
    bool allBytes = true;
    for (const HexPiece& p : change.with) {
        resolved.emplace_back(p, start.resolve(p));
        for (const StartingData::Part& part : resolved.back().second)
            allBytes = allBytes && part.kind == StartingData::Part::Bytes;
    }
    qint64 at = change.pos;
    // Each chunk moves at forward, and both the writer position and the bytesAt position use it.
    auto putBytes = [&](qint64 length, bool over) {
        for (qint64 done = 0; done < length;) {
            const qint64 n = std::min(kChunk, length - done);
            const QByteArray bytes = bytesAt(at, n);
            if (over)
                w.overwrite(at, bytes);
            else
                w.insert(at, bytes);
            at += n;
            done += n;
        }
    };
    if (allBytes && newLength == change.oldLength) {
        putBytes(newLength, true);
        return;
    }
    // Otherwise the old span is removed first, and the new parts are then written in order from
    // pos. Copy offsets point into the starting layout, not into the current content.
    if (change.oldLength > 0)
        w.remove(change.pos, change.oldLength);
    for (const auto& [piece, parts] : resolved) {
        for (const StartingData::Part& part : parts) {
            switch (part.kind) {
            case StartingData::Part::Copy:
                w.copy(at, part.offset, part.length);
                at += part.length;
                break;
            case StartingData::Part::Zeros:
                w.zeros(at, part.length);
                at += part.length;
                break;
            case StartingData::Part::Bytes:
                putBytes(part.length, false);
                break;
            }
        }
    }
}

} // namespace cm::journal
