/*
 * Cuts TrueType and CFF font programs down to a set of glyph ids without renumbering them, and
 * reads the facts a PDF font descriptor needs. Small big-endian helpers read 0 past the end of a
 * buffer, so truncated data yields zeros and the size checks that follow decide whether to give up
 * with an empty result. subsetTrueType marks the requested glyphs plus glyph 0 and every composite
 * component, rebuilds glyf and loca with long offsets, and hands the tables to fontFile. fontFile
 * writes the sfnt directory and patches head's checksum adjustment last. subsetCff parses the
 * header, INDEXes and top DICT, rewrites the top DICT with five-byte offsets, and moves the
 * charstrings INDEX to the end with unused glyphs reduced to one byte.
 */
#include "printing/core/font_subset.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace cm {

namespace {

// Big-endian reads that give 0 past the end.
quint32 u8(const QByteArray& b, qsizetype at) {
    // A negative or too large position reads as 0 rather than failing, so a truncated table reads
    // as trailing zeros.
    return at >= 0 && at < b.size() ? quint32(quint8(b[at])) : 0;
}
quint32 u16(const QByteArray& b, qsizetype at) {
    return (u8(b, at) << 8) | u8(b, at + 1);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    // Built from two u16 reads, for example bytes 00 01 00 00 give 0x00010000.
    return (u16(b, at) << 16) | u16(b, at + 2);
}
qint16 s16(const QByteArray& b, qsizetype at) {
    return qint16(u16(b, at));
}
void put16(QByteArray& b, qsizetype at, quint32 v) {
    // Unlike the reads, writes are not bounds-checked: at and at + 1 must already lie inside b.
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xFFFF);
}
void append16(QByteArray& b, quint32 v) {
    b += char(v >> 8);
    b += char(v);
}
void append32(QByteArray& b, quint32 v) {
    append16(b, v >> 16);
    append16(b, v & 0xFFFF);
}

// Sums the table as big-endian 32-bit words with wraparound; a trailing partial word is read with
// zeros after it, as its padding would be.
quint32 tableChecksum(const QByteArray& t) {
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4)
        sum += u32(t, i);
    return sum;
}

} // namespace

// Sorted by tag, as readers expect.
QByteArray fontFile(const std::map<QByteArray, QByteArray>& tables) {
    // power becomes the largest power of two not above count and log2 its exponent; for 6 tables
    // that is 4 and 2, giving searchRange 64 and rangeShift 96 - 64 = 32.
    const quint32 count = quint32(tables.size());
    quint32 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, tables.count("CFF ") ? 0x4F54544F : 0x00010000); // "OTTO" for CFF outlines
    append16(out, count);
    append16(out, power * 16);
    append16(out, log2);
    append16(out, count * 16 - power * 16);
    // Table data starts after the 12-byte header and one 16-byte directory record per table.
    quint32 offset = 12 + 16 * count;
    QByteArray data;
    qsizetype headAt = -1;
    // Iterating the std::map gives that tag order; each record's offset is the data written so far
    // plus the directory size.
    for (const auto& [tag, table] : tables) {
        out += tag;
        append32(out, tableChecksum(table));
        append32(out, offset + quint32(data.size()));
        append32(out, quint32(table.size()));
        // Remembered so head's checksum adjustment can be patched once the whole file, padding
        // included, exists.
        if (tag == "head")
            headAt = offset + data.size();
        data += table;
        // Each table starts on a four-byte boundary, while the directory keeps the unpadded
        // length.
        while (data.size() % 4)
            data += '\0';
    }
    out += data;
    // The field at offset 8 of head must be zero in the input, as subsetTrueType leaves it;
    // subtracting the file's sum from the sfnt constant then makes the whole file sum to that
    // constant.
    if (headAt >= 0)
        put32(out, headAt + 8, 0xB1B0AFBA - tableChecksum(out));
    return out;
}

// Returns empty when head, maxp or glyf is missing or short, when loca cannot hold count + 1
// offsets, or when hhea or hmtx is missing.
QByteArray subsetTrueType(const FontTableReader& tables, const std::set<quint32>& glyphs) {
    QByteArray head = tables("head");
    const QByteArray maxp = tables("maxp"), loca = tables("loca"), glyf = tables("glyf");
    if (head.size() < 54 || maxp.size() < 6 || glyf.isEmpty())
        return {};
    const quint32 count = u16(maxp, 4);
    // indexToLocFormat at head offset 50: 1 means 32-bit loca entries; otherwise 16-bit entries
    // hold half the byte offset, hence the doubling in offset.
    const bool longLoca = s16(head, 50) == 1;
    if (loca.size() < qsizetype(count + 1) * (longLoca ? 4 : 2))
        return {};
    auto offset = [&](quint32 g) { return longLoca ? u32(loca, 4 * g) : 2 * u16(loca, 2 * g); };
    // A glyph whose next offset is not past its own, or whose end lies beyond glyf, yields no data
    // and is written with zero length.
    auto glyphData = [&](quint32 g) -> QByteArray {
        const quint32 from = offset(g), to = offset(g + 1);
        if (to <= from || to > quint32(glyf.size()))
            return {};
        return glyf.mid(from, to - from);
    };

    // The glyphs, glyph 0 and every part of a composite, however deep.
    std::vector<bool> keep(count, false);
    // Depth-first worklist; keep doubles as the visited set, so shared or repeated components are
    // handled once and ids at or above count are dropped.
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    pending.push_back(0);
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        if (g >= count || keep[g])
            continue;
        keep[g] = true;
        const QByteArray data = glyphData(g);
        // A negative contour count marks a composite; its component records start after the
        // 10-byte glyph header.
        if (data.size() < 10 || s16(data, 0) >= 0)
            continue;
        qsizetype at = 10;
        // Each component holds flags, a glyph index, two arguments of one or two words (flag 1),
        // then one, two or four F2Dot14 transform values (flags 8, 0x40, 0x80); flag 0x20 says
        // another follows, and starting flags at 0x20 enters the loop once.
        for (quint32 flags = 0x20; (flags & 0x20) && at + 4 <= data.size();) {
            flags = u16(data, at);
            pending.push_back(u16(data, at + 2));
            at += 4 + ((flags & 1) ? 4 : 2);
            at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        }
    }

    // Every glyph keeps its slot: a dropped glyph gets a loca entry equal to the next one, so ids
    // need no renumbering. Keeping glyphs 0 and 2 of 3, with glyph 0 of 12 bytes, gives loca 0,
    // 12, 12, then 12 plus glyph 2's padded size.
    QByteArray newGlyf, newLoca;
    for (quint32 g = 0; g < count; ++g) {
        append32(newLoca, quint32(newGlyf.size()));
        if (keep[g]) {
            newGlyf += glyphData(g);
            while (newGlyf.size() % 4)
                newGlyf += '\0';
        }
    }
    append32(newLoca, quint32(newGlyf.size()));
    // The rebuilt loca always has 32-bit entries, and the adjustment must be zero when fontFile
    // sums the file.
    put16(head, 50, 1); // long offsets
    put32(head, 8, 0);  // set again over the whole file
    // maxp is copied unchanged, so its glyph count still covers every slot of the new loca.
    std::map<QByteArray, QByteArray> out{{"glyf", newGlyf}, {"loca", newLoca}, {"head", head}, {"maxp", maxp}};
    // Metrics and hinting tables are copied whole when present; no other tables are carried over.
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        const QByteArray t = tables(tag);
        if (!t.isEmpty())
            out[QByteArray(tag)] = t;
    }
    if (!out.count("hhea") || !out.count("hmtx"))
        return {};
    return fontFile(out);
}

namespace {

// A CFF INDEX: where its items lie and where it ends.
struct CffIndex {
    // start is the position of the count field; end is one past the last item's data.
    qsizetype start = 0, end = 0;
    std::vector<qsizetype> offsets; // absolute, count + 1 of them
    bool ok = false;
    // i + 1 must be below offsets.size(); item does no check of its own.
    QByteArray item(const QByteArray& b, size_t i) const { return b.mid(offsets[i], offsets[i + 1] - offsets[i]); }
};

// Reads a two-byte count, offSize, then count + 1 offsets of offSize bytes each, relative to the
// byte before the data. With count 2 and offSize 1 at position 10, dataStart is 10 + 3 + 3 - 1 =
// 15, so an offset of 1 lands on 16, the first data byte. ok is set only when the offsets never
// decrease and the last lies within b.
CffIndex readIndex(const QByteArray& b, qsizetype at) {
    CffIndex index;
    index.start = at;
    const quint32 count = u16(b, at);
    if (at + 2 > b.size())
        return index;
    // An empty INDEX is the count alone, with no offSize and no offsets.
    if (count == 0) {
        index.end = at + 2;
        index.ok = true;
        return index;
    }
    const quint32 offSize = u8(b, at + 2);
    if (offSize < 1 || offSize > 4)
        return index;
    const qsizetype dataStart = at + 3 + qsizetype(count + 1) * offSize - 1;
    for (quint32 i = 0; i <= count; ++i) {
        quint32 v = 0;
        for (quint32 k = 0; k < offSize; ++k)
            v = (v << 8) | u8(b, at + 3 + qsizetype(i) * offSize + k);
        index.offsets.push_back(dataStart + v);
    }
    index.end = index.offsets.back();
    index.ok = index.end <= b.size() && std::is_sorted(index.offsets.begin(), index.offsets.end());
    return index;
}

// Always uses four-byte offsets, so the result's size depends only on the items' sizes, which
// subsetCff relies on when it sizes the top DICT INDEX; an empty list is the two-byte count alone.
QByteArray writeIndex(const std::vector<QByteArray>& items) {
    QByteArray out;
    append16(out, quint32(items.size()));
    if (items.empty())
        return out;
    out += char(4);
    // Offsets start at 1, and each following one is the previous plus that item's size.
    quint32 offset = 1;
    append32(out, offset);
    for (const QByteArray& item : items)
        append32(out, offset += quint32(item.size()));
    for (const QByteArray& item : items)
        out += item;
    return out;
}

// One DICT entry: the operator (12 x as 1200 + x), its operands' bytes and
// their integer values.
struct DictEntry {
    int op = 0;
    QByteArray raw;
    std::vector<qint64> values;
};

// Operands accumulate until an operator byte (0 to 21) closes the entry; raw keeps their exact
// bytes so unchanged entries can be copied. Real numbers (byte 30) are skipped and recorded as 0.
// Fails on a reserved byte, on an operand running past the end, and when operands trail without an
// operator.
bool readDict(const QByteArray& d, std::vector<DictEntry>* entries) {
    DictEntry entry;
    for (qsizetype i = 0; i < d.size();) {
        const quint32 b0 = u8(d, i);
        const qsizetype from = i;
        if (b0 <= 21) {
            entry.op = b0 == 12 ? int(1200 + u8(d, i + 1)) : int(b0);
            i += b0 == 12 ? 2 : 1;
            entries->push_back(entry);
            entry = {};
            continue;
        }
        qint64 v = 0;
        if (b0 == 28) {
            v = s16(d, i + 1);
            i += 3;
        } else if (b0 == 29) {
            v = qint32(u32(d, i + 1));
            i += 5;
        } else if (b0 == 30) {
            ++i;
            // The real number ends at the byte with 0xF in either nibble; the following increment
            // steps past it.
            while (i < d.size() && (u8(d, i) & 0x0F) != 0x0F && (u8(d, i) >> 4) != 0x0F)
                ++i;
            ++i;
        } else if (b0 >= 32 && b0 <= 246) {
            v = qint64(b0) - 139;
            i += 1;
        } else if (b0 >= 247 && b0 <= 250) {
            // Two-byte forms: 247 0 gives 108 and 250 255 gives 3 * 256 + 255 + 108 = 1131; bytes
            // 251 to 254 give the same magnitudes negated.
            v = (qint64(b0) - 247) * 256 + u8(d, i + 1) + 108;
            i += 2;
        } else if (b0 >= 251 && b0 <= 254) {
            v = -(qint64(b0) - 251) * 256 - u8(d, i + 1) - 108;
            i += 2;
        } else {
            return false;
        }
        // An operand cut off by the end of d fails here, although the reads would have supplied
        // zeros.
        if (i > d.size())
            return false;
        entry.raw += d.mid(from, i - from);
        entry.values.push_back(v);
    }
    return entry.raw.isEmpty();
}

const DictEntry* findOp(const std::vector<DictEntry>& entries, int op) {
    for (const DictEntry& e : entries)
        if (e.op == op)
            return &e;
    return nullptr;
}

// Operator byte 29 with a 32-bit big-endian value: always five bytes, whatever v is.
void appendInt5(QByteArray& out, qint64 v) {
    out += char(29);
    append32(out, quint32(qint32(v)));
}

} // namespace

// Returns empty for layouts it cannot rewrite: a header under 4 bytes, other than one font in the
// Top DICT INDEX, a CID-keyed font, a missing or malformed CharStrings or Private entry,
// charstrings before the end of the global subroutines, or local subroutines on the other side of
// the charstrings from their Private DICT.
QByteArray subsetCff(const QByteArray& cff, const std::set<quint32>& glyphs) {
    // The header's third byte is its size; the Name, Top DICT, String and Global Subr INDEXes
    // follow in that order, each starting where the previous ends.
    const qsizetype headerSize = qsizetype(u8(cff, 2));
    const CffIndex names = readIndex(cff, headerSize);
    const CffIndex tops = names.ok ? readIndex(cff, names.end) : CffIndex{};
    const CffIndex strings = tops.ok ? readIndex(cff, tops.end) : CffIndex{};
    const CffIndex globalSubrs = strings.ok ? readIndex(cff, strings.end) : CffIndex{};
    if (headerSize < 4 || !globalSubrs.ok || tops.offsets.size() != 2)
        return {};
    std::vector<DictEntry> top;
    if (!readDict(tops.item(cff, 0), &top) || findOp(top, 1230)) // CID-keyed fonts are kept whole
        return {};
    // Operator 17 holds the offset of the charstrings INDEX from the start of the table.
    const DictEntry* charStringsOp = findOp(top, 17);
    if (!charStringsOp || charStringsOp->values.size() != 1)
        return {};
    const CffIndex charStrings = readIndex(cff, qsizetype(charStringsOp->values[0]));
    const qsizetype tailFrom = globalSubrs.end;
    if (!charStrings.ok || charStrings.start < tailFrom || charStrings.offsets.size() < 2)
        return {};

    // Everything after the global subroutines moves as it is, less the
    // charstrings, which go to the end with the unused ones emptied.
    const qsizetype removed = charStrings.end - charStrings.start;
    // Classifies an offset as 0 before the charstrings, 1 after them and -1 inside them; data
    // after them moves back by removed bytes once they leave their place.
    auto piece = [&](qint64 offset) { return offset < charStrings.start ? 0 : offset >= charStrings.end ? 1 : -1; };
    const DictEntry* privateOp = findOp(top, 18);
    if (privateOp) {
        if (privateOp->values.size() != 2)
            return {};
        // Operator 18's operands are the Private DICT's size, then its offset.
        const qint64 size = privateOp->values[0], at = privateOp->values[1];
        std::vector<DictEntry> priv;
        if (at < tailFrom || piece(at) < 0 || !readDict(cff.mid(at, size), &priv))
            return {};
        // The Subrs offset is relative to the Private DICT and is not rewritten, so both must fall
        // on the same side of the charstrings to move by the same amount.
        const DictEntry* subrs = findOp(priv, 19);
        if (subrs && (subrs->values.size() != 1 || piece(at + subrs->values[0]) != piece(at)))
            return {};
    }
    std::vector<DictEntry> newTopEntries = top;
    QByteArray newTop;
    qsizetype tailStart = 0;
    // Offsets are written in five bytes, so the DICT's size does not depend on them.
    auto encodeTop = [&](qsizetype shift) {
        // With shift 20, an offset of 500 lying after 300 bytes of charstrings becomes 500 + 20 -
        // 300 = 220.
        auto moved = [&](qint64 offset) { return offset + shift - (piece(offset) == 1 ? removed : 0); };
        newTop.clear();
        for (const DictEntry& e : newTopEntries) {
            if (e.op == 17) {
                // The charstrings go last, after the tail bytes before them (charStrings.start -
                // tailFrom) and after them (cff.size() - charStrings.end).
                appendInt5(newTop, tailStart + (charStrings.start - tailFrom) + (cff.size() - charStrings.end));
            } else if ((e.op == 15 && e.values.size() == 1 && e.values[0] > 2) ||
                       (e.op == 16 && e.values.size() == 1 && e.values[0] > 1)) {
                // Operators 15 and 16 are offsets only above their predefined values (0 to 2 and 0
                // to 1); those small values are copied as they were.
                appendInt5(newTop, moved(e.values[0]));
            } else if (e.op == 18) {
                // The Private DICT keeps its size; only its offset moves.
                appendInt5(newTop, e.values[0]);
                appendInt5(newTop, moved(e.values[1]));
            } else {
                // Other entries keep their original operand bytes, in whatever encoding they had.
                newTop += e.raw;
            }
            if (e.op >= 1200) {
                newTop += char(12);
                newTop += char(e.op - 1200);
            } else {
                newTop += char(e.op);
            }
        }
    };
    // This first pass only fixes newTop's size, so tailStart can be computed; its offsets are not
    // yet right.
    encodeTop(0);
    const QByteArray front = cff.left(headerSize) + cff.mid(names.start, names.end - names.start);
    const QByteArray middle = cff.mid(strings.start, globalSubrs.end - strings.start);
    tailStart = front.size() + writeIndex({newTop}).size() + middle.size();
    // tailStart is where the bytes from tailFrom land in the output, so every offset from tailFrom
    // on shifts by tailStart - tailFrom.
    encodeTop(tailStart - tailFrom);

    std::vector<QByteArray> charStringItems;
    // Every glyph keeps its slot; glyph 0 and the requested glyphs keep their charstrings and all
    // others get a single endchar.
    const size_t glyphCount = charStrings.offsets.size() - 1;
    for (size_t g = 0; g < glyphCount; ++g)
        charStringItems.push_back(g == 0 || glyphs.count(quint32(g)) ? charStrings.item(cff, g)
                                                                     : QByteArray(1, char(14))); // endchar
    // The order must match what encodeTop assumed: header and Name INDEX, new Top DICT INDEX,
    // String and Global Subr INDEXes, the tail without charstrings, then the new charstrings
    // INDEX.
    QByteArray out = front + writeIndex({newTop}) + middle;
    out += cff.mid(tailFrom, charStrings.start - tailFrom);
    out += cff.mid(charStrings.end);
    out += writeIndex(charStringItems);
    return out;
}

// Each field keeps its default when its table is missing or short; unitsPerEm is raised to at
// least 16. The PostScript name comes from the first name record with name id 6 that leaves any
// characters after filtering.
FontFacts fontFacts(const FontTableReader& tables) {
    FontFacts facts;
    const QByteArray head = tables("head");
    if (head.size() >= 54) {
        facts.unitsPerEm = std::max<int>(16, int(u16(head, 18)));
        for (int i = 0; i < 4; ++i)
            facts.bbox[i] = s16(head, 36 + 2 * i);
    }
    const QByteArray post = tables("post");
    if (post.size() >= 16) {
        // A 16.16 fixed-point value: 0xFFF10000 read as qint32 gives -15.0.
        facts.italicAngle = double(qint32(u32(post, 4))) / 65536.0;
        facts.fixedPitch = u32(post, 12) != 0;
    }
    const QByteArray name = tables("name");
    // Without a name table count reads as 0 and the loop does nothing.
    const quint32 count = u16(name, 2), strings = u16(name, 4);
    for (quint32 i = 0; i < count && facts.postScriptName.isEmpty(); ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        // Records are 12 bytes after a 6-byte header, with the name id at record offset 6, the
        // length at 8 and the offset into string storage at 10.
        if (record + 12 > name.size() || u16(name, record + 6) != 6)
            continue;
        const quint32 platform = u16(name, record);
        const QByteArray raw = name.mid(strings + u16(name, record + 10), u16(name, record + 8));
        QByteArray ps;
        // Platforms 0 and 3 store UTF-16BE, so only each low byte is kept, starting at k = 1.
        const int step = platform == 3 || platform == 0 ? 2 : 1;
        for (qsizetype k = step - 1; k < raw.size(); k += step) {
            const char c = raw[k];
            // What a PDF name may hold without escapes.
            if (c > 32 && c < 127 && !QByteArray("[](){}<>/%#").contains(c))
                ps += c;
        }
        facts.postScriptName = ps;
    }
    return facts;
}

} // namespace cm
