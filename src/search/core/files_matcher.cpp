#include "search/core/files_matcher.h"

#include "platform/editor/search_engine.h"
#include "platform/editor/text_matcher.h"
#include "platform/text/charsets.h"

#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cm {

namespace {

bool isAsciiText(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

int utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
}

// The replacement of a regular expression: \0-\9 are groups, \\ is a backslash.
QString expandReplacement(const QString& replace, const QRegularExpressionMatch& match) {
    QString out;
    out.reserve(replace.size());
    for (qsizetype i = 0; i < replace.size(); ++i) {
        const QChar c = replace[i];
        if (c == u'\\' && i + 1 < replace.size()) {
            const QChar n = replace[i + 1];
            if (n.isDigit() && n.unicode() < 0x80) {
                out += match.captured(n.unicode() - u'0');
                ++i;
                continue;
            }
            if (n == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool wordChar(QStringView s, qsizetype pos, bool before) {
    if (before) {
        if (pos <= 0)
            return false;
        char32_t ch = s[pos - 1].unicode();
        if (s[pos - 1].isLowSurrogate() && pos >= 2 && s[pos - 2].isHighSurrogate())
            ch = QChar::surrogateToUcs4(s[pos - 2], s[pos - 1]);
        return isSearchWordChar(ch);
    }
    if (pos >= s.size())
        return false;
    char32_t ch = s[pos].unicode();
    if (s[pos].isHighSurrogate() && pos + 1 < s.size() && s[pos + 1].isLowSurrogate())
        ch = QChar::surrogateToUcs4(s[pos], s[pos + 1]);
    return isSearchWordChar(ch);
}

// The start of the character after the one at pos: a restart never lands
// inside a UTF-8 sequence.
qint64 nextChar(const char* data, qint64 size, qint64 pos) {
    ++pos;
    while (pos < size && (static_cast<unsigned char>(data[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

unsigned char asciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool isAsciiLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

bool equalFolded(const unsigned char* text, const unsigned char* lowerPattern, qint64 m) {
    for (qint64 j = 0; j < m; ++j)
        if (asciiLower(text[j]) != lowerPattern[j])
            return false;
    return true;
}

} // namespace

// Caseless ASCII search: 16 positions at a time are filtered on the first
// and last pattern bytes (letters folded by setting bit 5, a superset that
// the full comparison then checks).
qint64 FilesMatcher::findAsciiCaseless(const char* data, qint64 from, qint64 size) const {
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    const auto* pat = reinterpret_cast<const unsigned char*>(m_lowerText.constData());
    const qint64 m = m_lowerText.size();
    qint64 i = from;
#ifdef __SSE2__
    const unsigned char first = pat[0], last = pat[m - 1];
    const __m128i firstMask = _mm_set1_epi8(char(isAsciiLetter(first) ? 0x20 : 0));
    const __m128i lastMask = _mm_set1_epi8(char(isAsciiLetter(last) ? 0x20 : 0));
    const __m128i firstV = _mm_set1_epi8(char(first));
    const __m128i lastV = _mm_set1_epi8(char(last));
    for (; i + m - 1 + 16 <= size; i += 16) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), firstMask);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + m - 1)), lastMask);
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstV), _mm_cmpeq_epi8(b, lastV))));
        while (bits) {
            const int k = __builtin_ctz(bits);
            if (equalFolded(text + i + k, pat, m))
                return i + k;
            bits &= bits - 1;
        }
    }
#endif
    for (; i + m <= size; ++i)
        if (equalFolded(text + i, pat, m))
            return i;
    return -1;
}

char32_t charAtUtf8OrAnsi(const char* data, qint64 size, qint64 pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const int n = utf8Length(p[pos]);
    if (n == 1)
        return p[pos];
    if (n > 1 && pos + n <= size) {
        char32_t ch = p[pos] & (0xFF >> (n + 1));
        int i = 1;
        for (; i < n && (p[pos + i] & 0xC0) == 0x80; ++i)
            ch = (ch << 6) | (p[pos + i] & 0x3F);
        if (i == n)
            return ch;
    }
    return ansiToUnicode(p[pos]).unicode();
}

char32_t charBeforeUtf8OrAnsi(const char* data, qint64 pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qint64 start = pos - 1;
    for (int i = 0; i < 3 && start > 0 && (p[start] & 0xC0) == 0x80; ++i)
        --start;
    if (utf8Length(p[start]) == pos - start)
        return charAtUtf8OrAnsi(data, pos, start);
    return ansiToUnicode(p[pos - 1]).unicode();
}

FilesMatcher::FilesMatcher(const FilesSearchOptions& options)
    : m_options(options), m_regexMode(options.regex), m_asciiText(isAsciiText(options.text)) {
    if (m_regexMode) {
        QRegularExpression::PatternOptions po = QRegularExpression::NoPatternOption;
        if (!options.matchCase)
            po |= QRegularExpression::CaseInsensitiveOption;
        m_regex = QRegularExpression(options.text, po);
        if (!options.text.isEmpty() && !m_regex.isValid())
            m_error = m_regex.errorString();
        else
            m_regex.optimize();
    } else {
        m_plain = new TextMatcher(options.text, options.matchCase);
        if (!options.matchCase && m_asciiText)
            m_lowerText = options.text.toLatin1().toLower();
        m_replaceUtf8 = options.replaceText.toUtf8();
    }
}

FilesMatcher::~FilesMatcher() {
    delete m_plain;
}

bool FilesMatcher::canMatch() const {
    if (m_regexMode)
        return !m_options.text.isEmpty() && isValid();
    return m_plain->canMatch();
}

bool FilesMatcher::acceptWord(const char* data, qint64 size, qint64 pos, qint64 length) const {
    if (!m_options.wholeWords)
        return true;
    if (pos > 0 && isSearchWordChar(charBeforeUtf8OrAnsi(data, pos)))
        return false;
    return pos + length >= size || !isSearchWordChar(charAtUtf8OrAnsi(data, size, pos + length));
}

qint64 FilesMatcher::findPlain(const char* data, qint64 size, qint64 from, qint64* length) const {
    if (!m_plain || !m_plain->canMatch())
        return -1;
    for (qint64 at = from; at < size;) {
        const qint64 hit =
            m_lowerText.isEmpty() ? m_plain->findForward(data, at, size) : findAsciiCaseless(data, at, size);
        if (hit < 0)
            return -1;
        const qint64 len = m_lowerText.isEmpty() ? m_plain->matchLength(data, hit, size) : m_lowerText.size();
        if (acceptWord(data, size, hit, len)) {
            *length = len;
            return hit;
        }
        at = nextChar(data, size, hit);
    }
    return -1;
}

quint64 FilesMatcher::countInLine(const char* line, qint64 size, bool overlapping) const {
    if (!canMatch())
        return 0;
    if (m_regexMode)
        return regexCount(line, size);
    quint64 n = 0;
    qint64 len = 0;
    for (qint64 at = 0; (at = findPlain(line, size, at, &len)) >= 0;) {
        ++n;
        at = overlapping ? nextChar(line, size, at) : at + len;
    }
    return n;
}

quint64 FilesMatcher::replaceInLine(const char* line, qint64 size, QByteArray* out) const {
    out->clear();
    if (!canMatch())
        return 0;
    if (m_regexMode)
        return regexReplace(line, size, out);
    quint64 n = 0;
    qint64 copied = 0, len = 0;
    for (qint64 at = 0; (at = findPlain(line, size, at, &len)) >= 0; at += len) {
        if (n == 0)
            out->reserve(size + m_replaceUtf8.size());
        out->append(line + copied, at - copied);
        out->append(m_replaceUtf8);
        copied = at + len;
        ++n;
    }
    if (n)
        out->append(line + copied, size - copied);
    return n;
}

quint64 FilesMatcher::regexCount(const char* line, qint64 size) const {
    const QString text = QString::fromUtf8(line, size);
    quint64 n = 0;
    for (auto it = m_regex.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength() == 0)
            continue; // an empty match is no occurrence
        if (m_options.wholeWords && (wordChar(text, m.capturedStart(), true) || wordChar(text, m.capturedEnd(), false)))
            continue;
        ++n;
    }
    return n;
}

quint64 FilesMatcher::regexReplace(const char* line, qint64 size, QByteArray* out) const {
    const QString text = QString::fromUtf8(line, size);
    QString result;
    quint64 n = 0;
    qsizetype copied = 0;
    for (auto it = m_regex.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength() == 0)
            continue;
        if (m_options.wholeWords && (wordChar(text, m.capturedStart(), true) || wordChar(text, m.capturedEnd(), false)))
            continue;
        result += QStringView(text).mid(copied, m.capturedStart() - copied);
        result += expandReplacement(m_options.replaceText, m);
        copied = m.capturedEnd();
        ++n;
    }
    if (n) {
        result += QStringView(text).mid(copied);
        *out = result.toUtf8();
    }
    return n;
}

} // namespace cm
