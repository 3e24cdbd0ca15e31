/*
 * Finds a byte string in a buffer, exactly or with ASCII letters caseless. The constructor folds
 * the needle to lower case when caseless, picks the two offsets whose bytes rank least common, and
 * records those bytes with a 0x20 mask for letters. find hands a one-byte exact needle to memchr,
 * and otherwise runs the AVX2 scan when the CPU has it or the SSE2 scan. Both block scans keep
 * positions where both chosen bytes match and confirm each with equalAt; the AVX2 scan leaves its
 * tail to findSse2, which ends with a plain byte loop.
 */
#include "search/core/literal_finder.h"

#include <cstring>
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace cm {

namespace {

unsigned char asciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool isAsciiLetter(unsigned char c) {
    // Setting bit 5 maps "A" to "Z" onto "a" to "z", so one range test covers both cases.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// How common a byte is in source code and prose: higher is more common.
int commonness(unsigned char c) {
    // A byte's rank falls with its place in the table, from 255 for the first entry; unlisted
    // ASCII ranks 100 and bytes from 0x80 up rank 20, so they count as rarer than anything listed.
    static const char order[] = " etaoinsrlhdcu\n\tmpfgy_,.;()bw=v*-k>/\"0x1:{}#2'[]<E&S!T+A3|C@I";
    const char* at = c ? static_cast<const char*>(std::memchr(order, c, sizeof order - 1)) : nullptr;
    if (at)
        return 255 - int(at - order);
    if (c >= 0x80)
        return 20;
    return 100; // other ASCII
}

#ifdef __x86_64__
bool hasAvx2() {
    // Static, so the CPU is queried once per process.
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

} // namespace

LiteralFinder::LiteralFinder(const QByteArray& needle, bool asciiCaseless)
    : m_needle(needle), m_caseless(asciiCaseless) {
    if (m_caseless)
        for (char& c : m_needle)
            c = char(asciiLower(static_cast<unsigned char>(c)));
    const qint64 m = m_needle.size();
    // Ranked after lowering, so "E" and "e" count alike.
    auto rank = [&](qint64 i) { return commonness(asciiLower(static_cast<unsigned char>(m_needle[i]))); };
    // Lowest rank wins and ties keep the earliest offset; in "ab", "b" stands later in the table
    // than "a", so m_rare1 becomes 1.
    for (qint64 i = 1; i < m; ++i)
        if (rank(i) < rank(m_rare1))
            m_rare1 = i;
    // m_rare2 starts at an offset other than m_rare1; with a one-byte needle both stay 0.
    m_rare2 = m_rare1 == 0 && m > 1 ? 1 : 0;
    for (qint64 i = 0; i < m; ++i)
        if (i != m_rare1 && rank(i) < rank(m_rare2))
            m_rare2 = i;
    if (m > 0) {
        m_byte1 = static_cast<unsigned char>(m_needle[m_rare1]);
        m_byte2 = static_cast<unsigned char>(m_needle[m_rare2]);
        // Caseless: letters are compared with bit 5 set (a superset; equalAt decides).
        m_mask1 = m_caseless && isAsciiLetter(m_byte1) ? 0x20 : 0;
        m_mask2 = m_caseless && isAsciiLetter(m_byte2) ? 0x20 : 0;
    }
}

// Reads m bytes from p; the callers check that they lie within the buffer.
bool LiteralFinder::equalAt(const unsigned char* p) const {
    const auto* n = reinterpret_cast<const unsigned char*>(m_needle.constData());
    const qint64 m = m_needle.size();
    if (!m_caseless)
        return std::memcmp(p, n, size_t(m)) == 0;
    for (qint64 j = 0; j < m; ++j)
        if (asciiLower(p[j]) != n[j])
            return false;
    return true;
}

qint64 LiteralFinder::find(const char* data, qint64 from, qint64 size) const {
    const qint64 m = m_needle.size();
    // An empty needle, or fewer than m bytes left after from (from past size included), finds
    // nothing.
    if (m == 0 || size - from < m)
        return -1;
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    // A caseless letter needs its mask, so even a one-byte needle of that kind takes the block
    // scans.
    if (m == 1 && !m_mask1) {
        const void* hit = std::memchr(text + from, m_byte1, size_t(size - from));
        return hit ? static_cast<const unsigned char*>(hit) - text : -1;
    }
#ifdef __x86_64__
    if (hasAvx2())
        return findAvx2(text, from, size);
#endif
    return findSse2(text, from, size);
}

// Position i is a candidate when text[i + rare1] and text[i + rare2] are the
// needle's bytes there; the tail after the last full block is compared plainly.
qint64 LiteralFinder::findSse2(const unsigned char* text, qint64 i, qint64 size) const {
    const qint64 m = m_needle.size();
#ifdef __x86_64__
    const __m128i b1 = _mm_set1_epi8(char(m_byte1)), b2 = _mm_set1_epi8(char(m_byte2));
    const __m128i k1 = _mm_set1_epi8(char(m_mask1)), k2 = _mm_set1_epi8(char(m_mask2));
    // Each rare offset is below m, so this bound keeps both 16-byte loads at i + rare inside size.
    for (; i + m + 15 <= size; i += 16) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m_rare1)), k1);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m_rare2)), k2);
        // Bit k is set when both filter bytes match for the needle starting at i + k.
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, b1), _mm_cmpeq_epi8(b, b2))));
        while (bits) {
            // The lowest bit is tried first, so the earliest occurrence in the block is returned;
            // bits &= bits - 1 then clears it.
            const int k = __builtin_ctz(bits);
            if (equalAt(text + i + k))
                return i + k;
            bits &= bits - 1;
        }
    }
#endif
    // The tail, or the whole buffer off x86-64, checks only the first filter byte before the full
    // comparison.
    for (; i + m <= size; ++i)
        if (((text[i + m_rare1] | m_mask1) == m_byte1) && equalAt(text + i))
            return i;
    return -1;
}

#ifdef __x86_64__
// Compiled for AVX2 in this function alone; find calls it only after hasAvx2.
__attribute__((target("avx2"))) qint64 LiteralFinder::findAvx2(const unsigned char* text, qint64 i, qint64 size) const {
    const qint64 m = m_needle.size();
    const __m256i b1 = _mm256_set1_epi8(char(m_byte1)), b2 = _mm256_set1_epi8(char(m_byte2));
    const __m256i k1 = _mm256_set1_epi8(char(m_mask1)), k2 = _mm256_set1_epi8(char(m_mask2));
    // The same bound as the SSE2 loop, for 32-byte loads.
    for (; i + m + 31 <= size; i += 32) {
        const __m256i a = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + m_rare1)), k1);
        const __m256i b = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + m_rare2)), k2);
        unsigned bits =
            unsigned(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, b1), _mm256_cmpeq_epi8(b, b2))));
        while (bits) {
            const int k = __builtin_ctz(bits);
            if (equalAt(text + i + k))
                return i + k;
            bits &= bits - 1;
        }
    }
    // The remainder, under 32 positions plus the needle, goes on in findSse2 from i.
    return findSse2(text, i, size);
}
#else
qint64 LiteralFinder::findAvx2(const unsigned char* text, qint64 i, qint64 size) const {
    return findSse2(text, i, size);
}
#endif

} // namespace cm
