/*
 * Computes line checksums and numbers distinct lines for the comparison. Crc32 and NormaliseLine
 * give LineHash, which is the CRC of the normalised UTF-8 text. TableHash mixes raw bytes eight at
 * a time for lookups. LineInterner maps each distinct key to a dense id through an open-addressed
 * table. Both intern and internAll hash the key's UTF-16 units with TableHash and finish in
 * internKey. grow keeps the table a power of two and at most half full, so a probe always reaches
 * either a match or an empty slot.
 */
#include "compare/core/hash_unit.h"

#include <array>
#include <cstring>

namespace cm {

namespace {
// Builds the byte-at-a-time lookup table at compile time. Each entry is its index run through
// eight shift-and-xor bit steps.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();
} // namespace

uint32_t Crc32(const void* buffer, qsizetype length) {
    // A null buffer or a length of zero or less returns 0 without reading anything.
    if (length <= 0 || !buffer)
        return 0;
    const auto* p = static_cast<const unsigned char*>(buffer);
    // The register starts as all ones and is complemented on return. Each byte costs one table
    // lookup and a shift.
    uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i)
        crc = kCrcTable[(p[i] ^ crc) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// With both flags set, " A\tb" becomes "ab": tabs and spaces are dropped first, then the rest is
// lowercased.
QString NormaliseLine(QStringView line, bool ignoreCase, bool ignoreBlanks) {
    QString s;
    if (ignoreBlanks) {
        s.reserve(line.size());
        for (QChar c : line)
            if (c != QLatin1Char('\t') && c != QLatin1Char(' '))
                s.append(c);
    } else {
        s = line.toString();
    }
    return ignoreCase ? s.toLower() : s;
}

uint32_t LineHash(QStringView line, bool ignoreCase, bool ignoreBlanks) {
    const QByteArray bytes = NormaliseLine(line, ignoreCase, ignoreBlanks).toUtf8();
    return Crc32(bytes.constData(), bytes.size());
}

uint32_t TableHash(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t n = size;
    // The length is folded into the seed because the tail is zero-padded. Without it, "ab" and
    // "ab\0" would mix the same words and hash alike.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t v;
        // memcpy reads the eight bytes whatever the pointer's alignment.
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (n) {
        uint64_t v = 0;
        // The remaining one to seven bytes fill the low end of a zeroed word.
        std::memcpy(&v, p, n);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    }
    // A final mix, so that the low bits (the slot index) depend on every byte.
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    // Only the low 32 bits are kept. internKey masks these to choose the slot.
    return uint32_t(h);
}

namespace {
uint32_t textHash(const QChar* text, qsizetype length) {
    // Hashes the raw UTF-16 code units, two bytes per QChar. Both intern paths use it, so a line
    // gets the same hash whichever path interns it.
    return TableHash(text, size_t(length) * sizeof(QChar));
}
} // namespace

void LineInterner::grow() {
    // The new size is at least 1024 and otherwise double the old one, so it stays a power of two
    // and mask works as a modulus.
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.idPlusOne)
            continue;
        // Entries are re-placed by their stored hash without touching the text. Their ids are
        // unchanged, so ids already handed out stay valid.
        size_t i = s.hash & mask;
        while (slots_[i].idPlusOne)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

uint32_t LineInterner::internKey(const QString& key, uint32_t hash) {
    const size_t mask = slots_.size() - 1;
    // This relies on the table having an empty slot; otherwise the probe would never stop.
    size_t i = hash & mask;
    while (slots_[i].idPlusOne) {
        const Slot& s = slots_[i];
        if (s.hash == hash && keys_[s.idPlusOne - 1] == key)
            return s.idPlusOne - 1;
        i = (i + 1) & mask;
    }
    const uint32_t id = uint32_t(keys_.size());
    keys_.push_back(key);
    // Storing id + 1 lets 0 mean empty. The first key gets id 0, stored as 1, and ids run densely
    // in first-seen order.
    slots_[i] = {hash, id + 1};
    return id;
}

uint32_t LineInterner::intern(const QString& line) {
    const QString key = (ignoreCase_ || ignoreBlanks_) ? NormaliseLine(line, ignoreCase_, ignoreBlanks_) : line;
    // Growing before the insert keeps the table at most half full. The first call grows it from 0
    // to 1024 slots.
    if ((keys_.size() + 1) * 2 > slots_.size())
        grow();
    return internKey(key, textHash(key.constData(), key.size()));
}

std::vector<uint32_t> LineInterner::internAll(const QStringList& lines) {
    const size_t count = size_t(lines.size());
    std::vector<uint32_t> out;
    // Normalised lines are interned one at a time, because their keys must be built first.
    if (ignoreCase_ || ignoreBlanks_) {
        out.reserve(count);
        for (const QString& line : lines)
            out.push_back(intern(line));
        return out;
    }
    // The table is sized for every line up front, and the slot of a line
    // a few places ahead is fetched early: on big files the lookups are
    // memory-bound, not hash-bound.
    while ((keys_.size() + count) * 2 > slots_.size())
        grow();
    keys_.reserve(keys_.size() + count);
    out.resize(count);
    // out holds each line's hash for now; the second loop overwrites it with the line's id.
    for (size_t i = 0; i < count; ++i)
        out[i] = textHash(lines[qsizetype(i)].constData(), lines[qsizetype(i)].size());
    const size_t mask = slots_.size() - 1;
    constexpr size_t ahead = 16;
    for (size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(&slots_[out[i + ahead] & mask]);
        out[i] = internKey(lines[qsizetype(i)], out[i]);
    }
    return out;
}

} // namespace cm
