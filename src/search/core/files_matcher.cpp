/*
 * Chooses, once in the constructor, how plain text or a regular expression is matched: a ByteRegex
 * for expressions, a TextMatcher for caseless text with non-ASCII characters, a byte LiteralFinder
 * otherwise. It also builds a prefilter of ASCII bytes that lets callers skip data quickly. Every
 * accepted match passes acceptWord, which decodes the neighbouring characters as UTF-8, or as the
 * ANSI set when ansi is set or the bytes are not valid UTF-8. Counting and replacing work one line
 * at a time, and a replacement writes output only when it replaced something.
 */
#include "search/core/files_matcher.h"

#include "platform/editor/search_engine.h"
#include "platform/editor/text_matcher.h"
#include "platform/text/charsets.h"
#include "search/core/regex_literal.h"

namespace cm {

namespace {

bool isAsciiText(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// 0 for continuation bytes, C0, C1 and F5 and above; E2 gives 3.
int utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
}

// The replacement of a regular expression: \0-\9 are groups, \\ is a backslash.
void expandReplacement(const QByteArray& replace, const char* line, const ByteRegex::Match& match, QByteArray* out) {
    for (qsizetype i = 0; i < replace.size(); ++i) {
        const char c = replace[i];
        // A trailing backslash, or one before any other character, is copied as it is; \N of an
        // unset or absent group adds nothing.
        if (c == '\\' && i + 1 < replace.size()) {
            const char n = replace[i + 1];
            if (n >= '0' && n <= '9') {
                const qint64 start = match.start(n - '0');
                if (start >= 0)
                    out->append(line + start, match.end(n - '0') - start);
                ++i;
                continue;
            }
            if (n == '\\') {
                out->append('\\');
                ++i;
                continue;
            }
        }
        out->append(c);
    }
}

// The start of the character after the one at pos: a restart never lands
// inside a UTF-8 sequence.
qint64 nextChar(const char* data, qint64 size, qint64 pos) {
    ++pos;
    while (pos < size && (static_cast<unsigned char>(data[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

// The longest run of ASCII characters of a plain text beyond ASCII.
QByteArray asciiRun(const QString& text, bool caseless) {
    QByteArray best, run;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char16_t lower = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        // Caseless k and s end the run because their case folding reaches non-ASCII letters
        // (Kelvin sign, long s). Example: caseless "Straße" gives runs "", "tra", "e", so "tra".
        if (u >= 0x80 || (caseless && (lower == u'k' || lower == u's'))) {
            if (run.size() > best.size())
                best = run;
            run.clear();
        } else {
            run += char(u);
        }
    }
    // The last run is compared here; a tie keeps the earlier run.
    return run.size() > best.size() ? run : best;
}

char32_t ansiChar(const char* data, qint64 pos) {
    return ansiToUnicode(static_cast<uchar>(data[pos])).unicode();
}

} // namespace

// The mask keeps the lead byte's payload bits (n = 2 gives 0x1F). For C3 A9: 0x03, then (0x03 <<
// 6) | 0x29 = 0xE9. A short or broken sequence falls back to the lead byte read as ANSI.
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

// Steps back over at most three continuation bytes, not before index 0, and accepts only when the
// lead's length ends exactly at pos; pos passed as size keeps decoding before pos. Otherwise the
// single byte before pos is read as ANSI.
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
    const bool caseless = !options.matchCase;
    m_replaceUtf8 = options.replaceText.toUtf8();
    if (m_regexMode) {
        m_regex = std::make_unique<ByteRegex>(options.text, caseless);
        // Empty expression text is no error here, but canMatch refuses it.
        if (!options.text.isEmpty() && !m_regex->isValid())
            m_error = m_regex->errorText();
        // With an empty prefilter, findCandidate returns from itself.
        m_prefilter = LiteralFinder(requiredLiteral(options.text, caseless), caseless);
        return;
    }
    // Only caseless text with non-ASCII characters goes to TextMatcher; every other plain text is
    // searched as its UTF-8 bytes.
    if (caseless && !m_asciiText)
        m_plain = std::make_unique<TextMatcher>(options.text, false);
    else
        m_bytes = LiteralFinder(options.text.toUtf8(), caseless);
    // ASCII text serves as its own prefilter; otherwise the longest ASCII run ("café" gives
    // "caf").
    m_prefilter = m_asciiText ? m_bytes : LiteralFinder(asciiRun(options.text, caseless), caseless);
}

FilesMatcher::~FilesMatcher() = default;

bool FilesMatcher::canMatch() const {
    if (m_options.text.isEmpty())
        return false;
    if (m_regexMode)
        return isValid();
    // Lines are searched one at a time, so a text holding a break can never match.
    return !m_options.text.contains(u'\n') && !m_options.text.contains(u'\r');
}

bool FilesMatcher::acceptWord(const char* data, qint64 size, qint64 pos, qint64 length, bool ansi) const {
    if (!m_options.wholeWords)
        return true;
    // In ANSI each byte is a character, so the neighbours are single bytes.
    if (ansi)
        return (pos == 0 || !isSearchWordChar(ansiChar(data, pos - 1))) &&
               (pos + length >= size || !isSearchWordChar(ansiChar(data, pos + length)));
    if (pos > 0 && isSearchWordChar(charBeforeUtf8OrAnsi(data, pos)))
        return false;
    return pos + length >= size || !isSearchWordChar(charAtUtf8OrAnsi(data, size, pos + length));
}

qint64 FilesMatcher::findPlain(const char* data, qint64 size, qint64 from, qint64* length, bool ansi) const {
    if (m_regexMode || !canMatch())
        return -1;
    // A rejected hit retries one character on: whole-word "ab" in "abab ab" rejects 0 and 2, then
    // accepts 5.
    for (qint64 at = from; at < size;) {
        const qint64 hit = m_plain ? m_plain->findForward(data, at, size) : m_bytes.find(data, at, size);
        if (hit < 0)
            return -1;
        // A TextMatcher match's byte length may differ from the search text's.
        const qint64 len = m_plain ? m_plain->matchLength(data, hit, size) : m_bytes.size();
        if (acceptWord(data, size, hit, len, ansi)) {
            *length = len;
            return hit;
        }
        at = ansi ? hit + 1 : nextChar(data, size, hit);
    }
    return -1;
}

qint64 FilesMatcher::findCandidate(const char* data, qint64 size, qint64 from, bool ansi) const {
    if (!m_regexMode) {
        qint64 len = 0;
        return findPlain(data, size, from, &len, ansi);
    }
    if (!canMatch() || from >= size)
        return -1;
    // In regex mode this only marks where a line may hold a match; the caller still runs the
    // expression.
    return m_prefilter.isEmpty() ? from : m_prefilter.find(data, from, size);
}

quint64 FilesMatcher::countInLine(const char* line, qint64 size, bool overlapping, bool ansi) const {
    if (!canMatch())
        return 0;
    if (m_regexMode)
        return regexCount(line, size);
    quint64 n = 0;
    qint64 len = 0;
    for (qint64 at = 0; (at = findPlain(line, size, at, &len, ansi)) >= 0;) {
        ++n;
        // "aa" in "aaa": overlapping steps one character and counts 0 and 1, so 2; otherwise it
        // jumps past the match and counts 1.
        at = overlapping ? (ansi ? at + 1 : nextChar(line, size, at)) : at + len;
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
    // ansi is left false here, so whole words are always judged as UTF-8; stepping by len keeps
    // replacements from overlapping.
    for (qint64 at = 0; (at = findPlain(line, size, at, &len)) >= 0; at += len) {
        // Reserving on the first hit only leaves lines without a match unallocated.
        if (n == 0)
            out->reserve(size + m_replaceUtf8.size());
        out->append(line + copied, at - copied);
        out->append(m_replaceUtf8);
        copied = at + len;
        ++n;
    }
    // With no replacement out stays empty and the count is 0.
    if (n)
        out->append(line + copied, size - copied);
    return n;
}

quint64 FilesMatcher::regexCount(const char* line, qint64 size) const {
    quint64 n = 0;
    m_regex->forEachMatch(line, size, [&](const ByteRegex::Match& m) {
        // An empty match is no occurrence.
        if (m.end() > m.start() && acceptWord(line, size, m.start(), m.end() - m.start(), false))
            ++n;
        return true;
    });
    return n;
}

quint64 FilesMatcher::regexReplace(const char* line, qint64 size, QByteArray* out) const {
    quint64 n = 0;
    qint64 copied = 0;
    m_regex->forEachMatch(line, size, [&](const ByteRegex::Match& m) {
        // Empty matches and rejected whole words are neither counted nor replaced; their bytes are
        // copied with the rest.
        if (m.end() == m.start() || !acceptWord(line, size, m.start(), m.end() - m.start(), false))
            return true;
        out->append(line + copied, m.start() - copied);
        expandReplacement(m_replaceUtf8, line, m, out);
        copied = m.end();
        ++n;
        return true;
    });
    if (n)
        out->append(line + copied, size - copied);
    return n;
}

} // namespace cm
