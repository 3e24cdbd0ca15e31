/*
 * Finds a pattern in a UTF-8 byte range three ways: case-sensitive forward with memmem, caseless
 * ASCII with a Boyer–Moore–Horspool skip loop over bytes folded through a 256-entry table, and
 * caseless non-ASCII by turning each line into a QString and using Qt's case-insensitive search.
 * The constructor folds the pattern and builds the forward and backward shift tables once.
 * Case-sensitive backward search reuses the skip loop with an identity fold table. matchLength()
 * gives a hit's byte length, which differs from the pattern's only on the Unicode path.
 */
#include "platform/editor/text_matcher.h"

#include <cstring>

namespace cm {

namespace {

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// UTF-16 units of the UTF-8 character starting at p, and its byte length.
int charUnits(const char* p, qint64 avail, int* bytes) {
    const auto c = static_cast<unsigned char>(p[0]);
    // The lead byte decides the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // else four, clipped to avail so a truncated character never reads past the end.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (n > avail)
        n = int(avail);
    *bytes = n;
    // Four-byte sequences lie outside the BMP and take a surrogate pair.
    return c >= 0xF0 ? 2 : 1;
}

} // namespace

TextMatcher::TextMatcher(const QString& pattern, bool matchCase) : m_matchCase(matchCase) {
    m_pattern = pattern.toUtf8();
    // Byte folding is used only when every pattern byte is ASCII; other caseless patterns go the
    // QString way.
    m_asciiFold = !matchCase && isAscii(m_pattern);
    // The identity table lets case-sensitive backward search use the same loop unchanged.
    for (int i = 0; i < 256; ++i)
        m_fold[i] = static_cast<unsigned char>(i);
    if (m_asciiFold) {
        for (int c = 'A'; c <= 'Z'; ++c)
            m_fold[c] = static_cast<unsigned char>(c + ('a' - 'A'));
        for (char& c : m_pattern)
            c = char(m_fold[static_cast<unsigned char>(c)]);
    }
    if (!matchCase && !m_asciiFold)
        m_unicodePattern = pattern;
    const qint64 m = m_pattern.size();
    m_shift.fill(m);
    m_backShift.fill(m);
    // Shift keyed on the byte at the window end: its distance from its last place before the
    // pattern's final byte, or m if absent. For "abca": a 3, b 2, c 1, any other byte 4.
    for (qint64 j = 0; j + 1 < m; ++j)
        m_shift[static_cast<unsigned char>(m_pattern[j])] = m - 1 - j;
    // Mirror table keyed on the byte at the window start; j descends so the smallest index wins.
    // For "abca": b 1, c 2, a 3, others 4.
    for (qint64 j = m - 1; j >= 1; --j)
        m_backShift[static_cast<unsigned char>(m_pattern[j])] = j;
}

qint64 TextMatcher::findForward(const char* data, qint64 from, qint64 end) const {
    const qint64 m = m_pattern.size();
    // A range shorter than the pattern, or an unmatchable pattern, returns before any byte is
    // read.
    if (!canMatch() || end - from < m)
        return -1;
    if (!m_matchCase && !m_asciiFold)
        return findUnicodeCaseless(data, from, end, false);
    if (m_matchCase) {
        const void* hit = memmem(data + from, size_t(end - from), m_pattern.constData(), size_t(m));
        return hit ? static_cast<const char*>(hit) - data : -1;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    const auto* pat = reinterpret_cast<const unsigned char*>(m_pattern.constData());
    const unsigned char last = pat[m - 1];
    for (qint64 i = from; i + m <= end;) {
        // The window's last byte is compared first; either way the shift for that byte never jumps
        // over a possible match.
        const unsigned char c = m_fold[text[i + m - 1]];
        if (c == last) {
            qint64 j = m - 2;
            while (j >= 0 && m_fold[text[i + j]] == pat[j])
                --j;
            if (j < 0)
                return i;
        }
        i += m_shift[c];
    }
    return -1;
}

qint64 TextMatcher::findBackward(const char* data, qint64 begin, qint64 end) const {
    const qint64 m = m_pattern.size();
    if (!canMatch() || end - begin < m)
        return -1;
    if (!m_matchCase && !m_asciiFold)
        return findUnicodeCaseless(data, begin, end, true);
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    const auto* pat = reinterpret_cast<const unsigned char*>(m_pattern.constData());
    const unsigned char first = pat[0];
    // i is the window start, moving right to left from the last window that fits.
    for (qint64 i = end - m; i >= begin;) {
        const unsigned char c = m_fold[text[i]];
        if (c == first) {
            qint64 j = 1;
            while (j < m && m_fold[text[i + j]] == pat[j])
                ++j;
            if (j == m)
                return i;
        }
        i -= m_backShift[c];
    }
    return -1;
}

qint64 TextMatcher::matchLength(const char* data, qint64 pos, qint64 end) const {
    // Byte paths match exactly the pattern's bytes.
    if (m_matchCase || m_asciiFold)
        return m_pattern.size();
    // Same number of UTF-16 units as the pattern; the bytes may differ.
    qint64 units = m_unicodePattern.size();
    qint64 p = pos;
    // Counts as many UTF-16 units of text as the pattern has: pattern "é" (1 unit) against "É"
    // gives 2 bytes.
    while (units > 0 && p < end) {
        int bytes = 1;
        units -= charUnits(data + p, end - p, &bytes);
        p += bytes;
    }
    return p - pos;
}

qint64 TextMatcher::findUnicodeCaseless(const char* data, qint64 from, qint64 end, bool backwards) const {
    // Line by line through QString: only for caseless patterns beyond ASCII.
    auto searchLine = [&](qint64 lineStart, qint64 lineEnd) -> qint64 {
        const QString line = QString::fromUtf8(data + lineStart, lineEnd - lineStart);
        const qsizetype at = backwards ? line.lastIndexOf(m_unicodePattern, -1, Qt::CaseInsensitive)
                                       : line.indexOf(m_unicodePattern, 0, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        // The UTF-16 index is turned back into a byte offset by re-encoding the line's prefix.
        return lineStart + line.left(at).toUtf8().size();
    };
    if (!backwards) {
        qint64 start = from;
        while (start < end) {
            const void* nl = memchr(data + start, '\n', size_t(end - start));
            const qint64 lineEnd = nl ? static_cast<const char*>(nl) - data : end;
            const qint64 hit = searchLine(start, lineEnd);
            if (hit >= 0)
                return hit;
            // The next line starts past the '\n'.
            start = lineEnd + 1;
        }
        return -1;
    }
    qint64 lineEnd = end;
    while (lineEnd >= from) {
        qint64 start = lineEnd;
        // Scans back to the line's start, or to from.
        while (start > from && data[start - 1] != '\n')
            --start;
        const qint64 hit = searchLine(start, lineEnd);
        if (hit >= 0)
            return hit;
        if (start == from)
            break;
        // Steps over the '\n' ending the previous line.
        lineEnd = start - 1;
    }
    return -1;
}

} // namespace cm
