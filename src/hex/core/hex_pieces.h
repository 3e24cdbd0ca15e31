#pragma once
// The hex data as a piece table: a list of spans, each pointing into the
// unchanging copy of the loaded file, into the append-only file of added
// bytes, or at zeros. An edit replaces a few spans and moves no data, so an
// insert at the start of a gigabyte costs as much as one at the end.
// Spans live in blocks of a few hundred, each knowing its length, so
// finding an offset walks the blocks and one block (thousands of edits
// stay fast) and no edit copies more than one block.
#include <QtGlobal>

#include <vector>

namespace cm {

enum class HexSource : quint8 { Base, Added, Zeros };

struct HexPiece {
    HexSource source = HexSource::Base;
    qint64 offset = 0; // in the source (unused for zeros)
    qint64 length = 0;

    bool operator==(const HexPiece&) const = default;
};

using HexPieceList = std::vector<HexPiece>;

// Appends p to list, joining it to the last span when they are contiguous.
void appendPiece(HexPieceList& list, const HexPiece& p);
qint64 totalLength(const HexPieceList& list);

class HexPieceTable {
public:
    qint64 size() const { return m_size; }
    int pieceCount() const;
    void clear();

    // The spans covering [pos, pos + len), cut to that range.
    HexPieceList slice(qint64 pos, qint64 len) const;
    // Puts with in place of [pos, pos + len) (which must exist).
    void replace(qint64 pos, qint64 len, const HexPieceList& with);

    // Calls f(piece, offsetInData) for the spans of [pos, pos + len), cut
    // to the range, in order; stops early when f returns false.
    template <typename F>
    bool forEach(qint64 pos, qint64 len, F f) const {
        if (len <= 0)
            return true;
        const qint64 end = pos + len;
        qint64 at = 0;
        for (const Block& b : m_blocks) {
            if (at + b.length <= pos) {
                at += b.length;
                continue;
            }
            for (const HexPiece& p : b.pieces) {
                const qint64 pEnd = at + p.length;
                if (pEnd > pos) {
                    const qint64 from = qMax(pos, at), to = qMin(end, pEnd);
                    HexPiece part = p;
                    part.offset += from - at;
                    part.length = to - from;
                    if (!f(part, from))
                        return false;
                }
                at = pEnd;
                if (at >= end)
                    return true;
            }
        }
        return true;
    }

private:
    struct Block {
        std::vector<HexPiece> pieces;
        qint64 length = 0;
    };
    struct Where {
        std::size_t block;
        std::size_t piece; // may equal the block's size: the block's end
    };

    // Makes a span start exactly at pos (splitting one) and says where.
    Where splitAt(qint64 pos);
    void coalesce(Block& b);
    void rebalance(std::size_t block);

    std::vector<Block> m_blocks;
    qint64 m_size = 0;
};

} // namespace cm
