/*
 * Counts and locates line breaks in a byte buffer without copying it. The constructor scans once
 * for CR: with none, count uses countByte's SSE2 path and lineEnd needs a single memchr. With a
 * CR, count walks byte by byte so a CR LF pair counts once and a lone CR counts alone. lineEnd
 * gives a line's break position and nextLine steps over its one or two break bytes, so callers
 * alternate the two.
 */
#include "search/core/files_lines.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cm {

qint64 countByte(const char* data, qint64 size, char byte) {
    qint64 n = 0, i = 0;
#ifdef __SSE2__
    // Each lane counts down by one per hit for at most 255 blocks, then the
    // lanes are summed.
    const __m128i needle = _mm_set1_epi8(byte);
    const __m128i zero = _mm_setzero_si128();
    // A lane gains at most one per 16-byte block, so after 255 blocks it still fits in a byte;
    // _mm_sad_epu8 against zero then sums each half's eight lanes into a 64-bit value.
    while (i + 16 <= size) {
        __m128i acc = zero;
        for (int k = 0; k < 255 && i + 16 <= size; ++k, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            acc = _mm_sub_epi8(acc, _mm_cmpeq_epi8(v, needle));
        }
        const __m128i sums = _mm_sad_epu8(acc, zero);
        n += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    // The tail under 16 bytes, or the whole buffer without SSE2.
    for (; i < size; ++i)
        n += data[i] == byte;
    return n;
}

LineBreaks::LineBreaks(const char* data, qint64 size)
    : m_data(data), m_size(size), m_hasCR(memchr(data, '\r', size_t(size)) != nullptr) {}

qint64 LineBreaks::count(qint64 from, qint64 to) const {
    if (!m_hasCR)
        return countByte(m_data + from, to - from, '\n');
    qint64 n = 0;
    for (qint64 i = from; i < to; ++i) {
        const char c = m_data[i];
        if (c == '\n')
            ++n;
        else if (c == '\r' && (i + 1 >= m_size || m_data[i + 1] != '\n'))
            ++n;
    }
    return n;
}

// Returns the index just past the nearest break before pos; after a CR LF that is the byte after
// the LF.
qint64 LineBreaks::lineStart(qint64 from, qint64 pos) const {
    for (qint64 i = pos; i > from; --i) {
        const char c = m_data[i - 1];
        if (c == '\n' || c == '\r')
            return i;
    }
    return from;
}

// The first LF, then any earlier CR in front of it: "ab\r\ncd" from 0 finds LF at 3, then CR at 2,
// so the end is 2.
qint64 LineBreaks::lineEnd(qint64 pos) const {
    const void* lf = memchr(m_data + pos, '\n', size_t(m_size - pos));
    qint64 end = lf ? static_cast<const char*>(lf) - m_data : m_size;
    if (m_hasCR) {
        const void* cr = memchr(m_data + pos, '\r', size_t(end - pos));
        if (cr)
            end = static_cast<const char*>(cr) - m_data;
    }
    return end;
}

qint64 LineBreaks::nextLine(qint64 end) const {
    if (end >= m_size)
        return m_size;
    // In "ab\r\ncd", end 2 gives 4; a lone CR or LF gives end + 1. Returning m_size at the end
    // lets callers' loops stop.
    if (m_data[end] == '\r' && end + 1 < m_size && m_data[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

} // namespace cm
