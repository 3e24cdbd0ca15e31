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

uint32_t Crc32(const void* buffer, qsizetype length) {
    if (length <= 0 || !buffer)
        return 0;
    const auto* p = static_cast<const unsigned char*>(buffer);
    uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i)
        crc = kCrcTable[(p[i] ^ crc) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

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

uint32_t LineInterner::intern(const QString& line) {
    const QString key =
        (ignoreCase_ || ignoreBlanks_) ? NormaliseLine(line, ignoreCase_, ignoreBlanks_) : line;
    auto [it, inserted] = ids_.try_emplace(key, uint32_t(ids_.size()));
    return it->second;
}

std::vector<uint32_t> LineInterner::internAll(const QStringList& lines) {
    std::vector<uint32_t> out;
    out.reserve(size_t(lines.size()));
    ids_.reserve(ids_.size() + size_t(lines.size()));
    for (const QString& line : lines)
        out.push_back(intern(line));
    return out;
}

} // namespace cm
