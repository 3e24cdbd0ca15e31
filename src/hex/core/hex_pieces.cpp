/*
 * Implements the piece-list helpers and HexPieceTable's edits. replace uses splitAt to put span
 * boundaries at both ends of the range and removes the spans between, erasing whole middle blocks.
 * It then inserts the new spans into the first block, coalesces and rebalances it, and drops empty
 * blocks. coalesce also recomputes a block's length, which splitAt and forEach rely on to skip
 * whole blocks. Adjacent spans are merged wherever joins says one continues the other.
 */
#include "hex/core/hex_pieces.h"

namespace cm {
namespace {
// Blocks are split above this many spans; an edit copies at most one block.
constexpr std::size_t kMaxBlock = 512;

bool joins(const HexPiece& a, const HexPiece& b) {
    // Zeros spans always join; other spans must continue each other in the same file. Example:
    // Base 0/100 and Base 100/50 become Base 0/150.
    return a.source == b.source && (a.source == HexSource::Zeros || a.offset + a.length == b.offset);
}
} // namespace

void appendPiece(HexPieceList& list, const HexPiece& p) {
    // Empty spans are dropped, so a list never holds zero-length spans.
    if (p.length <= 0)
        return;
    if (!list.empty() && joins(list.back(), p))
        list.back().length += p.length;
    else
        list.push_back(p);
}

qint64 totalLength(const HexPieceList& list) {
    qint64 n = 0;
    for (const HexPiece& p : list)
        n += p.length;
    return n;
}

int HexPieceTable::pieceCount() const {
    std::size_t n = 0;
    for (const Block& b : m_blocks)
        n += b.pieces.size();
    return int(n);
}

void HexPieceTable::clear() {
    m_blocks.clear();
    m_size = 0;
}

HexPieceList HexPieceTable::slice(qint64 pos, qint64 len) const {
    HexPieceList out;
    forEach(pos, len, [&](const HexPiece& p, qint64) {
        appendPiece(out, p);
        return true;
    });
    return out;
}

HexPieceTable::Where HexPieceTable::splitAt(qint64 pos) {
    qint64 at = 0;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        Block& block = m_blocks[b];
        // Skips whole blocks ending at or before pos, but never the last one, so pos equal to the
        // size lands at the last block's end.
        if (at + block.length <= pos && b + 1 < m_blocks.size()) {
            at += block.length;
            continue;
        }
        for (std::size_t i = 0; i < block.pieces.size(); ++i) {
            HexPiece& p = block.pieces[i];
            // pos already starts a span, so nothing is split.
            if (pos == at)
                return {b, i};
            if (pos < at + p.length) {
                HexPiece tail = p;
                // Example: a span Base 1000/300 starting at 200, with pos 250, becomes Base
                // 1000/50 followed by Base 1050/250.
                const qint64 head = pos - at;
                p.length = head;
                tail.offset += tail.source == HexSource::Zeros ? 0 : head;
                tail.length -= head;
                block.pieces.insert(block.pieces.begin() + qsizetype(i) + 1, tail);
                return {b, i + 1};
            }
            at += p.length;
        }
        // pos is this block's end.
        return {b, block.pieces.size()};
    }
    // Reached only when there are no blocks.
    return {0, 0};
}

void HexPieceTable::coalesce(Block& b) {
    std::vector<HexPiece> out;
    out.reserve(b.pieces.size());
    b.length = 0;
    for (const HexPiece& p : b.pieces) {
        b.length += p.length;
        if (p.length <= 0)
            continue;
        if (!out.empty() && joins(out.back(), p))
            out.back().length += p.length;
        else
            out.push_back(p);
    }
    b.pieces.swap(out);
}

void HexPieceTable::rebalance(std::size_t block) {
    if (m_blocks[block].pieces.size() <= kMaxBlock)
        return;
    // A long list (an undo putting back many spans) becomes several blocks.
    std::vector<HexPiece> all = std::move(m_blocks[block].pieces);
    std::vector<Block> parts;
    // Slices of kMaxBlock / 2 spans each; coalesce gives each new block its length. Example: 600
    // spans become blocks of 256, 256 and 88.
    for (std::size_t i = 0; i < all.size(); i += kMaxBlock / 2) {
        Block part;
        part.pieces.assign(all.begin() + qsizetype(i), all.begin() + qsizetype(qMin(all.size(), i + kMaxBlock / 2)));
        coalesce(part);
        parts.push_back(std::move(part));
    }
    m_blocks.erase(m_blocks.begin() + qsizetype(block));
    m_blocks.insert(m_blocks.begin() + qsizetype(block), std::make_move_iterator(parts.begin()),
                    std::make_move_iterator(parts.end()));
}

void HexPieceTable::replace(qint64 pos, qint64 len, const HexPieceList& with) {
    Q_ASSERT(pos >= 0 && len >= 0 && pos + len <= m_size);
    // Gives splitAt a block to answer with on an empty table.
    if (m_blocks.empty())
        m_blocks.emplace_back();
    const Where s = splitAt(pos);
    // Splitting at the end inserts after s, so s stays valid.
    const Where e = splitAt(pos + len);
    Block& first = m_blocks[s.block];
    if (s.block == e.block) {
        // Same block: the spans between s and e go. The block's length is stale until target is
        // coalesced below.
        first.pieces.erase(first.pieces.begin() + qsizetype(s.piece), first.pieces.begin() + qsizetype(e.piece));
    } else {
        Block& last = m_blocks[e.block];
        // Different blocks: the last block keeps its spans from e on, the first keeps those before
        // s, and the blocks in between are removed whole.
        last.pieces.erase(last.pieces.begin(), last.pieces.begin() + qsizetype(e.piece));
        coalesce(last);
        first.pieces.erase(first.pieces.begin() + qsizetype(s.piece), first.pieces.end());
        m_blocks.erase(m_blocks.begin() + qsizetype(s.block) + 1, m_blocks.begin() + qsizetype(e.block));
    }
    Block& target = m_blocks[s.block];
    target.pieces.insert(target.pieces.begin() + qsizetype(s.piece), with.begin(), with.end());
    coalesce(target);
    // Size changes by the inserted length minus the removed one.
    m_size += totalLength(with) - len;
    rebalance(s.block);
    // Empty blocks would only lengthen every walk.
    std::erase_if(m_blocks, [](const Block& b) { return b.pieces.empty(); });
}

} // namespace cm
