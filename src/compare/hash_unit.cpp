/*
 * Gives the CRC-32 and normalisation helpers and a LineInterner whose intern does the whole lookup
 * inline. Keys are hashed with Qt's qHash. The table uses linear probing, its size is a power of
 * two, and grow keeps it at most half full, so each probe ends at either a match or an empty slot.
 * Ids are dense and given in first-seen order, and grow never changes them.
 */
#include "compare/hash_unit.h"

#include <array>

namespace cm {

namespace {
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

// Returns 0 for a null buffer or a non-positive length. Otherwise the register starts as all ones,
// takes one table lookup per byte, and is complemented at the end.
uint32_t Crc32(const void* buffer, qsizetype length) {
    if (length <= 0 || !buffer)
        return 0;
    const auto* p = static_cast<const unsigned char*>(buffer);
    uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i)
        crc = kCrcTable[(p[i] ^ crc) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Only TAB and SPACE are removed. Lowercasing happens after removal, on what is left.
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

void LineInterner::grow() {
    std::vector<Slot> old = std::move(slots_);
    // The size is at least 1024 and otherwise doubles. Each used slot is re-placed by its stored
    // hash, and its id is kept.
    slots_.assign(std::max<size_t>(1024, old.size() * 2), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.idPlusOne)
            continue;
        size_t i = s.hash & mask;
        while (slots_[i].idPlusOne)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

uint32_t LineInterner::intern(const QString& line) {
    const QString key =
        (ignoreCase_ || ignoreBlanks_) ? NormaliseLine(line, ignoreCase_, ignoreBlanks_) : line;
    // Checks the load before inserting. The first call grows the table from zero slots to 1024.
    if ((keys_.size() + 1) * 2 > slots_.size())
        grow();
    // qHash's result is cut to 32 bits and kept whole in the slot, so key texts are compared only
    // when both hashes agree.
    const uint32_t hash = uint32_t(qHash(key));
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].idPlusOne) {
        const Slot& s = slots_[i];
        if (s.hash == hash && keys_[s.idPlusOne - 1] == key)
            return s.idPlusOne - 1;
        i = (i + 1) & mask;
    }
    // Stores id + 1 so that a zeroed slot reads as empty.
    const uint32_t id = uint32_t(keys_.size());
    keys_.push_back(key);
    slots_[i] = {hash, id + 1};
    return id;
}

std::vector<uint32_t> LineInterner::internAll(const QStringList& lines) {
    std::vector<uint32_t> out;
    out.reserve(size_t(lines.size()));
    // Reserving keys_ only saves reallocations; intern still grows the table as needed.
    keys_.reserve(keys_.size() + size_t(lines.size()));
    for (const QString& line : lines)
        out.push_back(intern(line));
    return out;
}

} // namespace cm
